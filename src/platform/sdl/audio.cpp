#include "platform/sdl/audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <fstream>
#include <future>
#include <malloc.h>
#include <map>
#include <mutex>
#include <set>

#include <fluidsynth.h>

#include "platform/sdl/audio_effects.hpp"

namespace vako::platform::sdl {
namespace {

constexpr int kMaxChannels = 64;
constexpr int kFirstChannels = 16;
constexpr double kMaxGain = 2.5;
// Larger than any tune of ours by far; a bigger file is not a tune.
constexpr std::uintmax_t kMaxTuneBytes = 1 << 20;

// NaN is caught first because std::clamp would hand it back unchanged. Otherwise -1 becomes 0 and
// 3 becomes 2.5.
double clampGain(double gain) {
    return std::isnan(gain) ? 0.0 : std::clamp(gain, 0.0, kMaxGain);
}

// Runs on the audio thread: the channel's gain, multiplied in and clamped so that a gain
// above 1 saturates instead of wrapping round.
void amplify(int, void* stream, int len, void* udata) {
    // Relaxed order is enough, as no other data is published together with the gain.
    const float gain = static_cast<std::atomic<float>*>(udata)->load(std::memory_order_relaxed);
    if (gain == 1.0f) return;
    auto* s = static_cast<Sint16*>(stream);
    // `len` counts bytes; left and right samples are scaled alike, so the interleaving does not
    // matter here.
    const int count = len / static_cast<int>(sizeof(Sint16));
    for (int i = 0; i < count; ++i) {
        // At gain 2.5 a sample of 20000 becomes 50000 and is held at 32767.
        const float v = static_cast<float>(s[i]) * gain;
        s[i] = static_cast<Sint16>(std::lround(std::clamp(v, -32768.0f, 32767.0f)));
    }
}

} // namespace

struct SdlAudio::Core {
    explicit Core(LogSink& l) : log(l) {
        for (auto& g : channelGain)
            g.store(1.0f);
    }

    // What the worker hands over in one piece through the future, so that it needs no access to
    // Core or its log.
    struct Rendered {
        std::map<std::string, EffectPcm> pcm;
        std::vector<std::string> logLines;
    };

    LogSink& log;
    bool sdlAudio = false;
    bool open = false;
    std::set<std::string> effectFiles; ///< names with a definition, known before rendering
    std::future<Rendered> rendering;   ///< the effects, rendered off the main thread
    std::shared_ptr<std::atomic<bool>> cancelRendering = std::make_shared<std::atomic<bool>>(false);
    bool rendered = false;
    std::map<std::string, EffectPcm> pcm;
    std::map<std::string, Mix_Chunk*> chunks;
    std::map<std::string, std::filesystem::path> music;
    std::uint64_t musicPlay = 0; ///< which play owns the music now (0: none)

    // The music as the main thread wants it; the audio thread follows it at its next buffer.
    // One synthesiser plays every tune, so a tune change is a new MIDI player on it: nothing
    // is loaded and nothing waits.
    struct WantedMusic {
        std::uint64_t play = 0; ///< 0: silence
        std::shared_ptr<const std::vector<std::uint8_t>> tune;
        int passes = 1;
        float gain = 1.0f;
    };
    std::mutex wantedMutex;
    WantedMusic wanted;
    std::map<std::string, std::shared_ptr<const std::vector<std::uint8_t>>> tunes; ///< the files' bytes
    std::future<fluid_synth_t*> makingSynth;
    std::atomic<fluid_synth_t*> madeSynth{nullptr}; ///< handed from the worker to the audio thread
    std::atomic<bool> noSynth{false};               ///< the soundfont did not load
    bool hooked = false;
    // Owned by the audio thread while the hook is set.
    struct Voice {
        fluid_synth_t* synth = nullptr;
        fluid_player_t* player = nullptr;
        std::uint64_t play = 0;
        float gain = -1.0f;
    } voice;
    std::atomic<std::uint64_t> soundingPlay{0}; ///< the play the audio thread has started
    std::atomic<std::uint64_t> endedPlay{0};    ///< the play whose passes are all played
    std::array<std::atomic<float>, kMaxChannels> channelGain;
    std::array<std::uint64_t, kMaxChannels> channelPlay{}; ///< which play owns each channel
    std::uint64_t nextPlay = 1;
    int channels = 0;
    std::set<std::string> warned;

    // The whole text is the key: the same message is logged once, but one with another name or
    // error text is logged again.
    void warnOnce(const std::string& text) {
        if (warned.insert(text).second) log.line(text);
    }

    // The first play (or look) waits for the rendering, which starts with the audio and is
    // normally done long before the first sound is wanted.
    void awaitEffects() {
        if (rendered) return;
        // Set before get(), which may be called just once on a future; a second call returns early
        // even if the first one threw.
        rendered = true;
        Rendered done = rendering.get();
        for (const std::string& text : done.logLines)
            log.line(text);
        pcm = std::move(done.pcm);
        // The renderer's synthesiser and soundfont copy were freed in the worker's own heap
        // arena, which keeps the pages unless asked: 10 MB or more of resident memory.
        ::malloc_trim(0);
        // Without a device no chunks are made, but `pcm` is already filled, so effectNames() and
        // effect() still answer.
        if (!open) return;
        for (auto& [name, effect] : pcm) {
            Mix_Chunk* chunk =
                Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(effect.samples.data()),
                                  static_cast<Uint32>(effect.samples.size() * sizeof(std::int16_t)));
            // An effect whose chunk failed stays out of the map, and EffectSound::play() then
            // returns a silent channel.
            if (chunk) chunks.emplace(name, chunk);
        }
    }

    // Returns an idle channel, growing the pool when all are busy: with 16 playing it asks for 32
    // and returns channel 16, the first new one. Returns -1 at kMaxChannels or when the mixer gave
    // no more channels.
    int freeChannel() {
        for (int i = 0; i < channels; ++i)
            if (!Mix_Playing(i)) return i;
        if (channels >= kMaxChannels) return -1;
        const int first = channels;
        channels = Mix_AllocateChannels(std::min(kMaxChannels, channels * 2));
        return first < channels ? first : -1;
    }

    void want(const WantedMusic& music) {
        std::lock_guard lock(wantedMutex);
        wanted = music;
    }

    void wantGain(std::uint64_t play, float gain) {
        std::lock_guard lock(wantedMutex);
        if (wanted.play == play) wanted.gain = gain;
    }

    [[nodiscard]] bool musicEnded(std::uint64_t play) const { return endedPlay.load() == play; }

    // Runs on the audio thread, for every buffer, before the effects are mixed in.
    void renderMusic(Uint8* stream, int len) {
        Voice& v = voice;
        if (!v.synth) v.synth = madeSynth.exchange(nullptr);
        WantedMusic now;
        {
            std::lock_guard lock(wantedMutex);
            now = wanted;
        }
        if (!v.synth) return; // a play asked for meanwhile starts once the synthesiser is made
        if (now.play != v.play) {
            if (v.player) {
                fluid_player_stop(v.player);
                delete_fluid_player(v.player);
                v.player = nullptr;
            }
            fluid_synth_all_sounds_off(v.synth, -1);
            v.play = now.play;
            if (now.play != 0 && now.tune) {
                v.player = new_fluid_player(v.synth);
                if (v.player &&
                    (fluid_player_add_mem(v.player, now.tune->data(), now.tune->size()) != FLUID_OK ||
                     fluid_player_set_loop(v.player, now.passes) != FLUID_OK ||
                     fluid_player_play(v.player) != FLUID_OK)) {
                    delete_fluid_player(v.player);
                    v.player = nullptr;
                }
                if (!v.player) endedPlay.store(now.play);
            }
            soundingPlay.store(now.play);
        }
        if (now.gain != v.gain) {
            v.gain = now.gain;
            fluid_synth_set_gain(v.synth, v.gain);
        }
        if (!v.player) return; // the stream is silence already
        // After the last pass the reverb's tail still sounds out.
        if (fluid_player_get_status(v.player) == FLUID_PLAYER_DONE) endedPlay.store(v.play);
        const int frames = len / 4;
        fluid_synth_write_s16(v.synth, frames, stream, 0, 2, stream, 1, 2);
    }

    static void SDLCALL hook(void* udata, Uint8* stream, int len) {
        static_cast<Core*>(udata)->renderMusic(stream, len);
    }

    void shutdown() {
        cancelRendering->store(true);
        if (open) {
            // Once unhooked the audio thread is out of the music for good.
            if (hooked) Mix_HookMusic(nullptr, nullptr);
            hooked = false;
            if (voice.player) delete_fluid_player(voice.player);
            voice.player = nullptr;
            freeMusicSynth(voice.synth);
            voice.synth = nullptr;
            // A synthesiser still being made is waited for: its soundfont load cannot be cut short.
            if (makingSynth.valid()) makingSynth.wait();
            freeMusicSynth(madeSynth.exchange(nullptr));
            Mix_HaltChannel(-1);
            for (auto& [name, chunk] : chunks)
                Mix_FreeChunk(chunk);
            chunks.clear();
            Mix_CloseAudio();
            Mix_Quit();
            open = false;
        }
        if (sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudio = false;
    }
};

namespace {

using Core = SdlAudio::Core;

// Stands in for a play that makes no sound. It still remembers its clamped gain, so a caller reads
// back what it set.
class SilentChannel final : public SoundChannel {
  public:
    explicit SilentChannel(double gain) : m_gain(clampGain(gain)) {}
    void stop() override {}
    void setGain(double gain) override { m_gain = clampGain(gain); }
    [[nodiscard]] double gain() const override { return m_gain; }
    [[nodiscard]] bool playing() const override { return false; }

  private:
    double m_gain;
};

class SilentSound final : public Sound {
  public:
    std::shared_ptr<SoundChannel> play(double gain, int) override {
        return std::make_shared<SilentChannel>(gain);
    }
};

class EffectChannel final : public SoundChannel {
  public:
    EffectChannel(std::shared_ptr<Core> core, int channel, std::uint64_t play, double gain)
        : m_core(std::move(core)), m_channel(channel), m_play(play), m_gain(gain) {}
    // The ownership test keeps an old handle from halting a newer sound that was given the same
    // channel.
    void stop() override {
        if (owns()) Mix_HaltChannel(m_channel);
    }
    void setGain(double gain) override {
        m_gain = clampGain(gain);
        // Takes effect when the audio thread next runs amplify() for this channel; the mixer's own
        // volume stays untouched.
        if (owns())
            m_core->channelGain[static_cast<std::size_t>(m_channel)].store(static_cast<float>(m_gain));
    }
    [[nodiscard]] double gain() const override { return m_gain; }
    [[nodiscard]] bool playing() const override { return owns() && Mix_Playing(m_channel); }

  private:
    // A finished channel is soon given to another play; only the latest play may touch it.
    [[nodiscard]] bool owns() const {
        // `open` is tested first, so after shutdown() no handle reaches a mixer call.
        return m_core->open && m_core->channelPlay[static_cast<std::size_t>(m_channel)] == m_play;
    }
    std::shared_ptr<Core> m_core;
    int m_channel;
    std::uint64_t m_play;
    double m_gain;
};

class EffectSound final : public Sound {
  public:
    EffectSound(std::shared_ptr<Core> core, std::string name)
        : m_core(std::move(core)), m_name(std::move(name)) {}
    std::shared_ptr<SoundChannel> play(double gain, int passes) override {
        // Clamped once here, so that the silent and the real handle report the same gain.
        gain = clampGain(gain);
        if (!m_core->open) return std::make_shared<SilentChannel>(gain);
        m_core->awaitEffects();
        const auto found = m_core->chunks.find(m_name);
        // The name was known from its file, but the definition may have been left out by the
        // renderer or its chunk refused.
        if (found == m_core->chunks.end()) return std::make_shared<SilentChannel>(gain);
        const int channel = m_core->freeChannel();
        if (channel < 0) {
            m_core->warnOnce("audio: every channel busy; a sound was dropped");
            return std::make_shared<SilentChannel>(gain);
        }
        const auto slot = static_cast<std::size_t>(channel);
        // Effects go when a play ends; an idle channel keeps what we register here, so the
        // gain is in place before the first sample is mixed.
        Mix_UnregisterAllEffects(channel);
        m_core->channelGain[slot].store(static_cast<float>(gain));
        // Full mixer volume leaves amplify() as the one place where gain is applied. The mixer's
        // volume cannot go above 1, which gains up to 2.5 need.
        Mix_Volume(channel, MIX_MAX_VOLUME);
        Mix_RegisterEffect(channel, amplify, nullptr, &m_core->channelGain[slot]);
        // Mix_PlayChannel counts repeats after the first pass: 3 passes give 2, while 1, 0 or a
        // negative number give 0, a single play.
        if (Mix_PlayChannel(channel, found->second, std::max(1, passes) - 1) < 0) {
            m_core->warnOnce("audio: " + m_name + " not played: " + Mix_GetError());
            return std::make_shared<SilentChannel>(gain);
        }
        const std::uint64_t play = m_core->nextPlay++;
        // Recording the new number takes the channel away from the handle of the play before.
        m_core->channelPlay[slot] = play;
        return std::make_shared<EffectChannel>(m_core, channel, play, gain);
    }

  private:
    std::shared_ptr<Core> m_core;
    std::string m_name;
};

// A play waiting for the synthesiser counts as playing: it starts as soon as it can.
class MusicChannel final : public SoundChannel {
  public:
    MusicChannel(std::shared_ptr<Core> core, std::uint64_t play, double gain)
        : m_core(std::move(core)), m_play(play), m_gain(gain) {}
    void stop() override {
        if (!owns()) return;
        m_core->musicPlay = 0;
        m_core->want({});
    }
    void setGain(double gain) override {
        m_gain = clampGain(gain);
        if (owns()) m_core->wantGain(m_play, musicSynthGain(m_gain));
    }
    [[nodiscard]] double gain() const override { return m_gain; }
    [[nodiscard]] bool playing() const override { return owns() && !m_core->musicEnded(m_play); }

  private:
    [[nodiscard]] bool owns() const { return m_core->open && m_core->musicPlay == m_play; }
    std::shared_ptr<Core> m_core;
    std::uint64_t m_play;
    double m_gain;
};

class MusicSound final : public Sound {
  public:
    MusicSound(std::shared_ptr<Core> core, std::string name)
        : m_core(std::move(core)), m_name(std::move(name)) {}
    std::shared_ptr<SoundChannel> play(double gain, int passes) override {
        gain = clampGain(gain);
        if (!m_core->open) return std::make_shared<SilentChannel>(gain);
        const auto tune = m_core->tunes.find(m_name);
        if (tune == m_core->tunes.end() || !m_core->hooked) {
            m_core->musicPlay = 0;
            m_core->want({});
            return std::make_shared<SilentChannel>(gain);
        }
        if (m_core->noSynth.load()) {
            m_core->warnOnce(std::string("audio: music plays silently: no soundfont at ") + kSoundFontPath);
            m_core->musicPlay = 0;
            return std::make_shared<SilentChannel>(gain);
        }
        const std::uint64_t play = m_core->nextPlay++;
        m_core->musicPlay = play;
        m_core->want({play, tune->second, std::max(1, passes), musicSynthGain(gain)});
        return std::make_shared<MusicChannel>(m_core, play, gain);
    }

  private:
    std::shared_ptr<Core> m_core;
    std::string m_name;
};

} // namespace

SdlAudio::SdlAudio(const std::filesystem::path& assetsDir, LogSink& log)
    : m_core(std::make_shared<Core>(log)) {
    Core& core = *m_core;
    prepareFluidSynth();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(assetsDir / "sounds", ec))
        if (entry.path().extension() == ".json") core.effectFiles.insert(entry.path().stem().string());
    for (const auto& entry : std::filesystem::directory_iterator(assetsDir / "music", ec))
        if (entry.path().extension() == ".mid")
            core.music.emplace(entry.path().stem().string(), entry.path());
    // The tunes are small: all of them are read now, and a tune change only hands one over.
    for (const auto& [name, path] : core.music) {
        std::error_code sizeError;
        const auto size = std::filesystem::file_size(path, sizeError);
        std::ifstream in(path, std::ios::binary);
        std::vector<std::uint8_t> bytes;
        if (!sizeError && size <= kMaxTuneBytes && in)
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        static constexpr std::uint8_t kMidiHeader[] = {'M', 'T', 'h', 'd'};
        if (bytes.size() < 14 || !std::equal(std::begin(kMidiHeader), std::end(kMidiHeader), bytes.begin())) {
            log.line("audio: music " + name + " is not a MIDI file; it plays silently");
            continue;
        }
        core.tunes.emplace(name, std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)));
    }
    // Its log lines are handed to the sink on the main thread.
    core.rendering =
        std::async(std::launch::async, [dir = assetsDir / "sounds", cancel = core.cancelRendering] {
            struct Collect final : LogSink {
                void line(const std::string& text) override { lines.push_back(text); }
                std::vector<std::string> lines;
            } collect;
            Core::Rendered done;
            done.pcm = renderEffects(dir, collect, cancel.get());
            done.logLines = std::move(collect.lines);
            return done;
        });

    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.line(std::string("audio: no audio (") + SDL_GetError() + "); playing silently");
        return;
    }
    core.sdlAudio = true;
    // The exact format of the rendered effects: the chunks point straight at their samples.
    if (Mix_OpenAudioDevice(kEffectRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        log.line(std::string("audio: no audio device (") + Mix_GetError() + "); playing silently");
        core.shutdown();
        return;
    }
    core.open = true;
    core.channels = Mix_AllocateChannels(kFirstChannels);
    if (core.tunes.empty()) return;
    // fluidsynth was set up above, on this thread: a synthesiser may now be made elsewhere.
    core.makingSynth = std::async(std::launch::async, [&core] {
        fluid_synth_t* synth = makeMusicSynth();
        core.madeSynth.store(synth);
        core.noSynth.store(synth == nullptr);
        return synth;
    });
    Mix_HookMusic(&Core::hook, &core);
    core.hooked = true;
}

// Handles may keep Core alive beyond this point. When the last one goes, the future's destructor
// waits for the worker, which checks the cancel flag between effects.
SdlAudio::~SdlAudio() {
    m_core->shutdown();
}

// Does not wait for rendering, since the names come from the folder listing. An effect wins over a
// tune of the same name.
std::shared_ptr<Sound> SdlAudio::sound(const std::string& name) {
    if (m_core->effectFiles.contains(name)) return std::make_shared<EffectSound>(m_core, name);
    if (m_core->music.contains(name)) return std::make_shared<MusicSound>(m_core, name);
    m_core->warnOnce("audio: unknown sound " + name);
    return std::make_shared<SilentSound>();
}

bool SdlAudio::deviceOpen() const {
    return m_core->open;
}

std::vector<std::string> SdlAudio::effectNames() const {
    m_core->awaitEffects();
    std::vector<std::string> names;
    for (const auto& [name, pcm] : m_core->pcm)
        names.push_back(name);
    return names;
}

bool SdlAudio::musicSounding() const {
    const std::uint64_t play = m_core->musicPlay;
    return play != 0 && m_core->soundingPlay.load() == play && !m_core->musicEnded(play);
}

std::vector<std::string> SdlAudio::musicNames() const {
    std::vector<std::string> names;
    for (const auto& [name, path] : m_core->music)
        names.push_back(name);
    return names;
}

// The pointer refers into Core's map, so it is valid while Core lives.
const EffectPcm* SdlAudio::effect(const std::string& name) const {
    m_core->awaitEffects();
    const auto it = m_core->pcm.find(name);
    return it == m_core->pcm.end() ? nullptr : &it->second;
}

} // namespace vako::platform::sdl
