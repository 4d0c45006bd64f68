// Renders the game's sound effects from their definitions (assets/sounds/*.json) into PCM:
// soundfont notes through libfluidsynth plus a few synthesised voices, normalised to a peak.
// Output is interleaved stereo, signed 16 bit, at `kEffectRate` samples per second.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/services.hpp"

typedef struct _fluid_synth_t fluid_synth_t;

namespace vako::platform::sdl {

inline constexpr int kEffectRate = 44100;
/// The General MIDI soundfont every effect and tune is played with.
inline constexpr const char* kSoundFontPath = "/usr/share/sounds/sf2/TimGM6mb.sf2";

struct EffectPcm {
    std::vector<std::int16_t> samples; ///< interleaved left, right
    double peak = 0;                   ///< the definition's normalised peak, 0 ... 1 of full scale
    [[nodiscard]] std::size_t frames() const { return samples.size() / 2; }
};

class EffectRenderer {
  public:
    /// Loads the soundfont once, when an effect first plays a note; without it only the
    /// synthesised voices sound.
    EffectRenderer(const std::filesystem::path& soundFont, LogSink& log);
    ~EffectRenderer();
    EffectRenderer(const EffectRenderer&) = delete;
    EffectRenderer& operator=(const EffectRenderer&) = delete;

    /// One effect; throws std::runtime_error on a malformed definition.
    [[nodiscard]] EffectPcm render(const nlohmann::json& definition);
    [[nodiscard]] bool hasSoundFont();

  private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

/// Readies fluidsynth for the process: its warnings and notes about soundfont details kept off
/// stderr (errors still show), and its one-time set-up run here and now. That set-up is not
/// safe against a second thread: a synthesiser made while it runs gets no default modulators
/// (no velocity, volume or expression) and plays far too loud for as long as it lives. Call it
/// on the main thread before any synthesiser is made elsewhere.
void prepareFluidSynth();

/// The synthesiser the tunes play on: the effects' sample rate, fluidsynth's own reverb and
/// chorus, the game's soundfont. Null when the soundfont does not load. Slow (it loads the
/// soundfont): the game makes it on a worker. Freed, settings and all, by freeMusicSynth.
fluid_synth_t* makeMusicSynth();
void freeMusicSynth(fluid_synth_t* synth);

/// The synthesiser's gain for a music gain. The tunes were balanced through the mixer's own
/// MIDI backend, which gave 1.2 at full music volume in the mixer's 128 volume steps; the
/// effects ring over that. Music is never amplified past full volume.
float musicSynthGain(double gain);

/// Renders every `<Name>.json` of `dir` to the effect named `<Name>`. A broken definition is
/// logged and left out. Once `cancel` is set the effects not yet rendered are left out.
std::map<std::string, EffectPcm> renderEffects(const std::filesystem::path& dir, LogSink& log,
                                               const std::atomic<bool>* cancel = nullptr);

} // namespace vako::platform::sdl
