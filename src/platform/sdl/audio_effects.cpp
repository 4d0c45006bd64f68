/*
 * Turns JSON sound definitions into 16-bit stereo samples and sets up the FluidSynth instances
 * that effects and music play on. renderEffects walks a directory and hands the definitions to one
 * EffectRenderer, which plays notes and drums through its synthesiser, mixes oscillator and noise
 * tones on top, then fades and scales the result. The renderer keeps its synthesiser and a count
 * of produced frames between effects, so render first brings that shared state back to a known
 * point. A bad definition throws inside render and costs only its own effect. The music functions
 * create, free and set the level of a separate synthesiser.
 */
#include "platform/sdl/audio_effects.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <mutex>
#include <numbers>
#include <random>
#include <stdexcept>

#include <fluidsynth.h>
#include <nlohmann/json.hpp>

#include "platform/services.hpp"

namespace vako::platform::sdl {
namespace {

using nlohmann::json;

constexpr int kDrumChannel = 9;
// Frames per synthesiser call, equal to FluidSynth's internal block of 64; the alignment in render
// depends on the two matching.
constexpr int kBlock = 64;

// Rounds to the nearest frame: at 44100 Hz, 2 ms is 88.2 frames and gives 88.
int framesOf(double ms) {
    return static_cast<int>(std::lround(ms * kEffectRate / 1000.0));
}

// A missing key gives the fallback, but a value of another type, null included, throws, so a slip
// in a definition is reported instead of silently defaulted.
double num(const json& j, const char* key, double fallback) {
    const auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number()) throw std::runtime_error(std::string("'") + key + "' is not a number");
    return it->get<double>();
}

struct NoteEvent {
    int frame;
    bool on;
    int channel;
    int key;
    int velocity;
};

// A synthesised voice: an oscillator or filtered noise with a pitch glide and an
// attack / exponential-decay envelope.
void addTone(const json& t, std::vector<float>& left, std::vector<float>& right, std::mt19937& rng) {
    const int start = framesOf(num(t, "at", 0));
    const int length = framesOf(num(t, "ms", 100));
    const double hz0 = num(t, "hz", 880);
    const double hz1 = num(t, "hz_end", hz0);
    const double amp = num(t, "vel", 0.5);
    // At least one frame, because the envelope divides by it.
    const int attack = std::max(1, framesOf(num(t, "attack", 2)));
    // A time constant in frames: the level falls to about 37% over each one. The default is a
    // third of the length, so a 100 ms tone uses 33.3 ms, or 1470 frames.
    const double decay = std::max(1.0, num(t, "decay", num(t, "ms", 100) / 3) * kEffectRate / 1000.0);
    const double pan = std::clamp(num(t, "pan", 0), -1.0, 1.0);
    const double q = std::max(0.5, num(t, "q", 2));
    const std::string wave = t.value("wave", "sine");
    if (wave != "sine" && wave != "triangle" && wave != "noise")
        throw std::runtime_error("unknown wave " + wave);
    // Equal-power panning: the centre gives each side 0.707, and -1 gives the left 1 and the right
    // 0.
    const double gl = std::cos((pan + 1) * std::numbers::pi / 4);
    const double gr = std::sin((pan + 1) * std::numbers::pi / 4);
    const int release = std::min(length, framesOf(4));
    std::uniform_real_distribution<double> white(-1.0, 1.0);
    double phase = 0;
    double low = 0, band = 0; // state-variable filter for noise
    for (int i = 0; i < length; ++i) {
        const std::size_t at = static_cast<std::size_t>(start + i);
        // The buffers are as long as the whole effect, so a tone that runs past the end is cut
        // there.
        if (at >= left.size()) break;
        const double frac = length > 1 ? static_cast<double>(i) / (length - 1) : 0.0;
        // The glide is geometric, even in musical pitch: from 880 to 440 Hz the midpoint is about
        // 622 Hz, not 660.
        const double hz = hz0 * std::pow(hz1 / hz0, frac);
        double v = 0;
        if (wave == "noise") {
            // The cap at a sixth of the sample rate, 7350 Hz, keeps f at 1 or below.
            const double f = 2 * std::sin(std::numbers::pi * std::min(hz, kEffectRate / 6.0) / kEffectRate);
            const double high = white(rng) - low - band / q;
            band += f * high;
            low += f * band;
            v = band;
        } else {
            // Accumulating the phase, rather than computing it from i, keeps the wave continuous
            // while hz changes.
            phase += hz / kEffectRate;
            phase -= std::floor(phase);
            // The triangle runs from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, then back down.
            v = wave == "sine" ? std::sin(2 * std::numbers::pi * phase) : 1 - 4 * std::abs(phase - 0.5);
        }
        double env = i < attack ? static_cast<double>(i) / attack : std::exp(-(i - attack) / decay);
        // Ramps the last 4 ms down, since the exponential never reaches zero by itself and would
        // stop with a click.
        if (i >= length - release) env *= static_cast<double>(length - i) / release;
        left[at] += static_cast<float>(v * env * amp * gl);
        right[at] += static_cast<float>(v * env * amp * gr);
    }
}

void quietLog(int, const char*, void*) {}

} // namespace

// Can be called repeatedly and from several threads: one caller does the work and concurrent ones
// wait for it. Error messages keep the library's own logging.
void prepareFluidSynth() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, quietLog, nullptr);
        // The first synthesiser runs the library's set-up; it is never used.
        fluid_settings_t* settings = new_fluid_settings();
        if (!settings) return;
        fluid_settings_setint(settings, "synth.polyphony", 1);
        if (fluid_synth_t* synth = new_fluid_synth(settings)) delete_fluid_synth(synth);
        delete_fluid_settings(settings);
    });
}

// Returns null if the settings, the synthesiser or the soundfont fails, with whatever was made
// already released. Otherwise the caller owns the result and must release it with freeMusicSynth,
// which frees the settings too.
fluid_synth_t* makeMusicSynth() {
    fluid_settings_t* settings = new_fluid_settings();
    if (!settings) return nullptr;
    fluid_settings_setnum(settings, "synth.sample-rate", kEffectRate);
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (synth && fluid_synth_sfload(synth, kSoundFontPath, 1) != FLUID_FAILED) return synth;
    if (synth) delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return nullptr;
}

void freeMusicSynth(fluid_synth_t* synth) {
    if (!synth) return;
    // Fetched first, as the synthesiser cannot be asked once deleted; the settings must outlive
    // it.
    fluid_settings_t* settings = fluid_synth_get_settings(synth);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
}

// Rounds the gain to 128 steps before scaling: 0.5 becomes step 64 and gives 0.6, anything above 1
// gives 1.2, and a positive gain below 1/256 gives silence.
float musicSynthGain(double gain) {
    constexpr float kAtFullVolume = 1.2f;
    constexpr int kVolumeSteps = 128;
    const long steps = std::lround(std::min(gain, 1.0) * kVolumeSteps);
    return kAtFullVolume * static_cast<float>(steps) / kVolumeSteps;
}

struct EffectRenderer::Impl {
    Impl(LogSink& l, std::filesystem::path font) : log(l), fontPath(std::move(font)) {}

    // The soundfont is loaded when the first effect needs it.
    bool loadSoundFont() {
        // One attempt only: a failure is remembered, so later effects neither retry the load nor
        // log it again.
        if (tried) return soundFont;
        tried = true;
        settings = new_fluid_settings();
        fluid_settings_setnum(settings, "synth.sample-rate", kEffectRate);
        fluid_settings_setint(settings, "synth.chorus.active", 0);
        fluid_settings_setint(settings, "synth.reverb.active", 1);
        fluid_settings_setnum(settings, "synth.gain", 0.5);
        fluid_settings_setint(settings, "synth.polyphony", 128);
        synth = new_fluid_synth(settings);
        soundFont = synth && fluid_synth_sfload(synth, fontPath.c_str(), 1) != FLUID_FAILED;
        if (!soundFont)
            log.line("audio: soundfont " + fontPath.string() +
                     " not loaded; effects use synthesised voices only");
        return soundFont;
    }

    LogSink& log;
    std::filesystem::path fontPath;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    bool tried = false;
    bool soundFont = false;
    // Must grow with every write to the synthesiser, or render can no longer tell where its blocks
    // begin.
    long rendered = 0; ///< frames the synthesiser has produced so far
};

EffectRenderer::EffectRenderer(const std::filesystem::path& soundFont, LogSink& log)
    : m_impl(std::make_unique<Impl>(log, soundFont)) {
    prepareFluidSynth();
}

EffectRenderer::~EffectRenderer() {
    if (m_impl->synth) delete_fluid_synth(m_impl->synth);
    if (m_impl->settings) delete_fluid_settings(m_impl->settings);
}

bool EffectRenderer::hasSoundFont() {
    return m_impl->loadSoundFont();
}

// Steps run in a fixed order: collect events, size the buffers, play the synthesiser, add tones,
// fade, normalise. Throws on a malformed or silent definition.
EffectPcm EffectRenderer::render(const json& def) {
    if (!def.is_object()) throw std::runtime_error("definition is not an object");
    const double peak = num(def, "peak", 0.5);
    if (peak <= 0 || peak > 1) throw std::runtime_error("peak must be in (0, 1]");
    const int reverb = static_cast<int>(num(def, "reverb", 24));

    // Soundfont notes, one channel per (program, pan); drums on the GM percussion channel.
    std::vector<NoteEvent> events;
    std::map<std::pair<int, int>, int> channels;
    double endMs = 0;
    auto collect = [&](const json& list, bool drum) {
        for (const json& n : list) {
            const double at = num(n, "at", 0);
            const double ms = num(n, "ms", drum ? 120 : 200);
            const int key = static_cast<int>(num(n, "key", 60));
            // At least 1, because MIDI treats a note-on with velocity 0 as a note-off.
            const int vel = std::clamp(static_cast<int>(num(n, "vel", 90)), 1, 127);
            const int pan = std::clamp(static_cast<int>(std::lround(64 + 63 * num(n, "pan", 0))), 0, 127);
            int channel = kDrumChannel;
            if (!drum) {
                // Program and pan are channel-wide settings, so notes share a channel only when
                // both agree.
                const std::pair<int, int> group{static_cast<int>(num(n, "program", 0)), pan};
                auto it = channels.find(group);
                if (it == channels.end()) {
                    int next = static_cast<int>(channels.size());
                    // Steps over the drum channel: the tenth group gets 10, the fifteenth gets 15,
                    // and a sixteenth is refused.
                    if (next >= kDrumChannel) ++next;
                    if (next > 15) throw std::runtime_error("too many instrument groups");
                    it = channels.emplace(group, next).first;
                }
                channel = it->second;
            }
            events.push_back({framesOf(at), true, channel, key, vel});
            events.push_back({framesOf(at + ms), false, channel, key, 0});
            endMs = std::max(endMs, at + ms);
        }
    };
    if (def.contains("notes")) collect(def.at("notes"), false);
    if (def.contains("drums")) collect(def.at("drums"), true);
    if (def.contains("tones")) {
        for (const json& t : def.at("tones"))
            endMs = std::max(endMs, num(t, "at", 0) + num(t, "ms", 100));
    }
    // By default 400 ms are left for the tail: a last note at 100 ms lasting 200 ms gives 700 ms,
    // or 30870 frames.
    const int total = framesOf(num(def, "ms", endMs + 400));
    if (total <= 0) throw std::runtime_error("empty effect");
    // At equal frames note-offs go first. When a key ends at 200 ms and is struck again at 200 ms,
    // the reverse order would release the new note at once.
    std::stable_sort(events.begin(), events.end(), [](const NoteEvent& a, const NoteEvent& b) {
        return a.frame != b.frame ? a.frame < b.frame : (!a.on && b.on);
    });

    std::vector<float> left(static_cast<std::size_t>(total)), right(static_cast<std::size_t>(total));
    // Without the soundfont notes and drums are skipped, so an effect made only of them ends up
    // silent and throws below.
    if (!events.empty() && m_impl->loadSoundFont()) {
        fluid_synth_t* synth = m_impl->synth;
        fluid_synth_system_reset(synth);
        // Let the reverb of the effect before die away, and start on one of the synthesiser's
        // own blocks, so that an effect renders the same whatever came before it.
        std::vector<float> scratch(kBlock * 2);
        constexpr int kSettle = kEffectRate * 3 / 10;
        // Settling time plus padding up to the next block boundary. With rendered at 0, 13230
        // leaves 46 over 64, so 18 are added and flush is 13248, or 207 blocks.
        const int flush =
            kSettle + static_cast<int>((kBlock - (m_impl->rendered + kSettle) % kBlock) % kBlock);
        for (int i = 0; i < flush; i += kBlock) {
            const int count = std::min(kBlock, flush - i);
            fluid_synth_write_float(synth, count, scratch.data(), 0, 1, scratch.data() + kBlock, 0, 1);
        }
        m_impl->rendered += flush;
        // Has to follow the system reset, which clears programs and controllers. Controller 10 is
        // pan.
        for (const auto& [group, channel] : channels) {
            fluid_synth_program_change(synth, channel, group.first);
            fluid_synth_cc(synth, channel, 10, group.second);
        }
        for (int c = 0; c < 16; ++c) {
            fluid_synth_cc(synth, c, 91, std::clamp(reverb, 0, 127));
            fluid_synth_cc(synth, c, 7, 127);
        }
        // Events take effect at the start of the block they fall in (1.5 ms at most early).
        std::size_t next = 0;
        for (int frame = 0; frame < total; frame += kBlock) {
            while (next < events.size() && events[next].frame < frame + kBlock) {
                const NoteEvent& e = events[next++];
                if (e.on)
                    fluid_synth_noteon(synth, e.channel, e.key, e.velocity);
                else
                    fluid_synth_noteoff(synth, e.channel, e.key);
            }
            const int count = std::min(kBlock, total - frame);
            // Overwrites the buffers, whereas addTone adds to them, so the synthesiser must run
            // before the tones.
            fluid_synth_write_float(synth, count, left.data(), frame, 1, right.data(), frame, 1);
            m_impl->rendered += count;
        }
        fluid_synth_all_sounds_off(synth, -1);
    }
    if (def.contains("tones")) {
        // One generator serves all tones of the effect in turn, so inserting a noise tone changes
        // the noise of those after it.
        std::mt19937 rng(12345); // the same noise at every start
        for (const json& t : def.at("tones"))
            addTone(t, left, right, rng);
    }

    // A short fade so that a cut tail never clicks, then normalise to the peak.
    const int fade = std::min(total, framesOf(8));
    // Runs backwards from the last frame, which becomes exactly 0. It precedes the loudness scan
    // so that the peak is measured on what is kept.
    for (int i = 0; i < fade; ++i) {
        const float k = static_cast<float>(i) / fade;
        left[static_cast<std::size_t>(total - 1 - i)] *= k;
        right[static_cast<std::size_t>(total - 1 - i)] *= k;
    }
    float loudest = 0;
    for (std::size_t i = 0; i < left.size(); ++i)
        loudest = std::max({loudest, std::abs(left[i]), std::abs(right[i])});
    // Also guards the division below.
    if (loudest <= 0) throw std::runtime_error("effect is silent");
    // A peak of 0.5 brings the loudest sample to about 16384; quiet and loud definitions thus end
    // at the level they ask for.
    const double scale = peak * 32767.0 / loudest;
    EffectPcm pcm;
    pcm.peak = peak;
    pcm.samples.resize(left.size() * 2);
    for (std::size_t i = 0; i < left.size(); ++i) {
        // Samples are interleaved, left then right.
        pcm.samples[2 * i] =
            static_cast<std::int16_t>(std::lround(std::clamp(left[i] * scale, -32768.0, 32767.0)));
        pcm.samples[2 * i + 1] =
            static_cast<std::int16_t>(std::lround(std::clamp(right[i] * scale, -32768.0, 32767.0)));
    }
    return pcm;
}

// Results are keyed by file name without extension. The cancel flag may be null; it is read
// between files, so an effect under way is finished and those already rendered are returned.
std::map<std::string, EffectPcm> renderEffects(const std::filesystem::path& dir, LogSink& log,
                                               const std::atomic<bool>* cancel) {
    std::map<std::string, EffectPcm> out;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        log.line("audio: no sound definitions in " + dir.string());
        return out;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    if (files.empty()) return out;
    // Shared by all files so that the soundfont is loaded at most once.
    EffectRenderer renderer(kSoundFontPath, log);
    for (const auto& file : files) {
        if (cancel && cancel->load()) break;
        try {
            std::ifstream in(file);
            out.emplace(file.stem().string(), renderer.render(json::parse(in)));
        } catch (const std::exception& e) {
            // Also reached for unreadable files and invalid JSON, as the parser throws on both;
            // the loop then goes on with the next file.
            log.line("audio: sound " + file.filename().string() + " left out: " + e.what());
        }
    }
    return out;
}

} // namespace vako::platform::sdl
