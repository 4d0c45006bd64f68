// The desktop sound: effects rendered at start into SDL2_mixer chunks, background music as
// MIDI played on one FluidSynth synthesiser inside the mixer's music hook. Without an audio
// device every sound still exists and plays silently.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/services.hpp"

namespace vako::platform::sdl {

struct EffectPcm;

class SdlAudio final : public Audio {
  public:
    /// Opens the audio device and renders every effect of `assetsDir`/sounds, both off the
    /// calling thread; reads the tunes of `assetsDir`/music. Music asked for before its
    /// synthesiser is ready starts when it is; playing a tune never waits.
    SdlAudio(const std::filesystem::path& assetsDir, LogSink& log);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    std::shared_ptr<Sound> sound(const std::string& name) override;

    /// True when a device is open and sounds are heard.
    [[nodiscard]] bool deviceOpen() const;
    /// True once the music last asked for is heard: started on the audio thread, passes left.
    [[nodiscard]] bool musicSounding() const;
    /// Names of the effects and of the tunes found in the assets.
    [[nodiscard]] std::vector<std::string> effectNames() const;
    [[nodiscard]] std::vector<std::string> musicNames() const;
    /// The rendered samples of an effect (44100 Hz stereo), null for an unknown name.
    [[nodiscard]] const EffectPcm* effect(const std::string& name) const;

    struct Core;

  private:
    std::shared_ptr<Core> m_core;
};

} // namespace vako::platform::sdl
