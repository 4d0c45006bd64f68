// Renders every sound effect and background tune of the assets to WAV files and measures
// them: peak and RMS, clipping at gain 1.0, tune length, that every track of a tune ends on
// its loop point, and that two passes of a tune join without a jump.
// Usage: soundcheck [ASSETS_DIR] [OUT_DIR]; exits 1 when a check fails.
#include "platform/sdl/asset_dir.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fluidsynth.h>

#include "platform/sdl/audio_effects.hpp"
#include "platform/sdl/audio_midi.hpp"
#include "platform/services.hpp"

namespace fs = std::filesystem;
using vako::platform::sdl::kEffectRate;

namespace {

// Messages from the effect renderer go to stderr, so the tables on stdout stay free of them.
class Log final : public vako::platform::LogSink {
  public:
    void line(const std::string& text) override { std::cerr << text << '\n'; }
};

// The gain each effect is played with in the game (its volume preset).
const std::map<std::string, double> kPresetGain = {
    {"ClickSound", 1.0},    {"CoinSound", 1.5},      {"ZouchikuSound", 0.5}, {"ReformSound", 1.0},
    {"StartDaySound", 0.7}, {"EndDaySound", 0.7},    {"HanasuSound", 1.0},   {"KiraSound", 1.0},
    {"PauseSound", 1.0},    {"RestartSound", 1.0},   {"StarSound", 0.7},     {"BellSound", 1.0},
    {"SpeedUpSound", 1.0},  {"SpeedDownSound", 1.0}, {"BuySound", 1.0},      {"VipDaySound", 1.0},
    {"VipCoinSound", 2.5},  {"StepSound", 1.0},      {"KinenSound", 1.5},    {"E1Sound", 1.0},
};
// The music plays at the preset 0.7.
constexpr double kMusicPreset = 0.7;

// Writes interleaved 16-bit stereo samples behind a 44-byte PCM header; the fixed sizes below hold
// only for two channels of two bytes, four bytes a frame.
void writeWav(const fs::path& path, const std::vector<std::int16_t>& samples) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 88200 samples make 176400 data bytes and
    // 176436 here.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(2);
    u32(kEffectRate);
    u32(kEffectRate * 4);
    u16(4);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

struct Level {
    double peak = 0; ///< of full scale
    double rms = 0;
    int clipped = 0; ///< samples at full scale
};

// Left and right are measured together as one stream; from and to count samples, not frames, and
// to is cut back to the end of the vector.
Level measure(const std::vector<std::int16_t>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    Level l;
    double sum = 0;
    to = std::min(to, s.size());
    for (std::size_t i = from; i < to; ++i) {
        // Widened to int first, because the absolute value of -32768 does not fit 16 bits. That
        // value gives a peak of exactly 1.0, and both 32767 and -32768 count as clipped.
        const int v = std::abs(static_cast<int>(s[i]));
        l.peak = std::max(l.peak, v / 32768.0);
        sum += static_cast<double>(s[i]) * s[i];
        if (v >= 32767) ++l.clipped;
    }
    // An empty range gives 0 instead of dividing by zero.
    l.rms = to > from ? std::sqrt(sum / static_cast<double>(to - from)) / 32768.0 : 0;
    return l;
}

// Converts a level relative to full scale, so 0.5 gives about -6.0; silence becomes -999 because
// the logarithm of zero has no finite value.
double db(double v) {
    return v > 0 ? 20 * std::log10(v) : -999;
}

// Passes of the tune through the synthesiser and player as the game sets them up.
std::vector<std::int16_t> renderTune(const fs::path& mid, int passes) {
    fluid_synth_t* synth = vako::platform::sdl::makeMusicSynth();
    // Without a synthesiser no tune can be checked, so the whole run ends here; the effects have
    // been measured and written by then.
    if (!synth) {
        std::fprintf(stderr, "soundcheck: no soundfont at %s\n", vako::platform::sdl::kSoundFontPath);
        std::exit(1);
    }
    fluid_synth_set_gain(synth, vako::platform::sdl::musicSynthGain(kMusicPreset));
    fluid_player_t* player = new_fluid_player(synth);
    fluid_player_add(player, mid.c_str());
    fluid_player_set_loop(player, passes);
    fluid_player_play(player);
    std::vector<std::int16_t> out;
    std::vector<std::int16_t> block(64 * 2);
    // The size limit is 400 seconds of stereo at 44100 frames a second, so a player that never
    // finishes cannot loop forever. Two passes of the longest accepted tune, 150 seconds each,
    // still fit.
    while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING && out.size() < 44100u * 2 * 400) {
        // Both channels share one buffer: left starts at offset 0 and right at 1, each advancing
        // by 2, which gives the interleaved order the other functions expect.
        fluid_synth_write_s16(synth, 64, block.data(), 0, 2, block.data(), 1, 2);
        out.insert(out.end(), block.begin(), block.end());
    }
    // The player was created on this synthesiser, so it has to go first.
    delete_fluid_player(player);
    vako::platform::sdl::freeMusicSynth(synth);
    return out;
}

// The biggest step between neighbouring samples near `frame`, against the 99.9th percentile of
// the steps over the whole rendering: a cut note shows up as a jump well above the music's own.
double seamJump(const std::vector<std::int16_t>& s, std::size_t frame) {
    std::vector<int> steps;
    // steps[k] holds the change from frame k to k + 1, the larger of the two channels.
    for (std::size_t i = 2; i < s.size(); i += 2)
        steps.push_back(std::max(std::abs(s[i] - s[i - 2]), std::abs(s[i + 1] - s[i - 1])));
    if (steps.empty()) return 0;
    int near = 0;
    // The window reaches 220 frames either way, about 5 ms at 44100 frames a second. It starts at
    // 1 or later because the loop reads steps[i - 1]; a frame beyond the end leaves it empty and
    // the result 0.
    const std::size_t lo = frame > 220 ? frame - 220 : 1, hi = std::min(steps.size(), frame + 220);
    for (std::size_t i = lo; i < hi; ++i)
        near = std::max(near, steps[i - 1]);
    // This reorders steps, so the scan around the seam must come before it.
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 999 / 1000),
                     steps.end());
    // At least 1, so that a silent rendering does not divide by zero. A step of 900 near the seam
    // against a typical 600 gives 1.5, the highest ratio main accepts.
    const int typical = std::max(1, steps[steps.size() * 999 / 1000]);
    return static_cast<double>(near) / typical;
}

// Where the second pass really starts: the frame near `expected` from which the rendering
// repeats its own opening (the player resets the synthesiser at the loop, so the two agree).
std::size_t secondPassStart(const std::vector<std::int16_t>& s, std::size_t expected) {
    // Both are in frames: 4096 are compared at each candidate, and candidates lie up to 2000
    // either side of the expected start.
    constexpr std::size_t kSpan = 4096, kSearch = 2000;
    std::size_t best = 0;
    double bestDiff = -1;
    const std::size_t frames = s.size() / 2;
    for (std::size_t k = expected > kSearch ? expected - kSearch : 0; k < expected + kSearch; ++k) {
        // Stops before the comparison would read past the end. If no candidate fits at all, the
        // result stays 0, which main then reports as a bad length.
        if (k + kSpan >= frames) break;
        double diff = 0;
        for (std::size_t i = 0; i < kSpan * 2; ++i) {
            const double d = s[k * 2 + i] - s[i];
            diff += d * d;
        }
        // The smallest sum of squared differences wins, and a tie keeps the earlier frame; the
        // negative start value means nothing has been compared yet.
        if (bestDiff < 0 || diff < bestDiff) {
            bestDiff = diff;
            best = k;
        }
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    const fs::path assets = argc > 1 ? fs::path(argv[1]) : vako::platform::sdl::findAssetsDir();
    const fs::path outDir = argc > 2 ? fs::path(argv[2]) : fs::path("soundcheck");
    fs::create_directories(outDir);
    Log log;
    bool ok = true;
    // Silences the library's warnings and information messages; its error messages are left as
    // they were.
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);

    std::printf("%-16s %7s %9s %9s %6s %9s\n", "effect", "ms", "peak dB", "rms dB", "gain", "at gain");
    const auto effects = vako::platform::sdl::renderEffects(assets / "sounds", log);
    for (const auto& [name, pcm] : effects) {
        const Level l = measure(pcm.samples);
        // An effect missing from the preset table is still measured, at gain 1.0.
        const auto preset = kPresetGain.find(name);
        const double gain = preset == kPresetGain.end() ? 1.0 : preset->second;
        std::printf("%-16s %7.0f %9.1f %9.1f %6.1f %9.2f%s\n", name.c_str(),
                    pcm.frames() * 1000.0 / kEffectRate, db(l.peak), db(l.rms), gain, l.peak * gain,
                    l.clipped ? "  CLIPS" : "");
        // Judged on the samples as rendered; the "at gain" column is only printed, so a peak of
        // 0.5 at gain 2.5 shows 1.25 without failing here.
        if (l.clipped || pcm.frames() == 0) ok = false;
        writeWav(outDir / (name + ".wav"), pcm.samples);
    }
    // The opposite check: each name in the preset table must have been rendered.
    for (const auto& [name, gain] : kPresetGain) {
        if (!effects.contains(name)) {
            std::printf("%-16s missing\n", name.c_str());
            ok = false;
        }
    }

    std::printf("\n%-12s %7s %7s %9s %9s %8s %s\n", "tune", "loop s", "pass 2", "peak dB", "rms dB", "seam",
                "tracks");
    std::vector<fs::path> tunes;
    for (const auto& e : fs::directory_iterator(assets / "music"))
        if (e.path().extension() == ".mid") tunes.push_back(e.path());
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(tunes.begin(), tunes.end());
    for (const auto& mid : tunes) {
        const auto facts = vako::platform::sdl::readMidiFacts(mid);
        // An unreadable tune fails the run but the others are still checked; the empty test also
        // protects front() below.
        if (!facts || facts->trackEnds.empty()) {
            std::printf("%-12s not a readable MIDI file\n", mid.stem().c_str());
            ok = false;
            continue;
        }
        // The first track's end, in ticks, serves as the loop point the others must match.
        const std::uint32_t loop = facts->trackEnds.front();
        const bool endsTogether = std::all_of(facts->trackEnds.begin(), facts->trackEnds.end(),
                                              [&](std::uint32_t t) { return t == loop; });
        // With 480 ticks a beat and 4 beats a bar, a bar is 1920 ticks: a loop of 61440 is 32
        // whole bars, one of 61500 fails.
        const bool wholeBars = loop % (facts->ppq * static_cast<std::uint32_t>(facts->beatsPerBar)) == 0;
        const double loopSeconds = facts->seconds(loop);
        // Two passes, so that the rendering contains one seam to examine.
        const auto pcm = renderTune(mid, 2);
        const auto loopFrame = static_cast<std::size_t>(std::lround(loopSeconds * kEffectRate));
        const double seconds = static_cast<double>(secondPassStart(pcm, loopFrame)) / kEffectRate;
        const Level l = measure(pcm);
        const double jump = seamJump(pcm, loopFrame);
        // The measured start may differ from the computed one by under 3 ms, about 132 frames at
        // 44100 a second, which stays inside the window seamJump searches.
        const bool lengthOk =
            loopSeconds >= 30 && loopSeconds <= 150 && std::abs(seconds - loopSeconds) < 0.003;
        std::printf("%-12s %7.3f %7.3f %9.1f %9.1f %8.2f %zu %s%s%s%s\n", mid.stem().c_str(), loopSeconds,
                    seconds, db(l.peak), db(l.rms), jump, facts->trackEnds.size(),
                    endsTogether ? "end together" : "END APART", wholeBars ? "" : " NOT WHOLE BARS",
                    lengthOk ? "" : " BAD LENGTH", l.clipped ? " CLIPS" : "");
        // ok is only ever cleared, so one failure decides the exit code, yet the WAV is written
        // for a failing tune too and can be listened to.
        if (!endsTogether || !wholeBars || !lengthOk || l.clipped || jump > 1.5) ok = false;
        writeWav(outDir / (mid.stem().string() + ".wav"), pcm);
    }
    std::printf("\nWAV files in %s\n%s\n", outDir.c_str(), ok ? "all checks pass" : "SOME CHECKS FAIL");
    return ok ? 0 : 1;
}
