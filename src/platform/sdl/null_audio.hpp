// Sound that plays silently: the headless backend's default, and the stand-in while the
// desktop sound backend is absent.
#pragma once

#include "platform/services.hpp"

namespace vako::platform::sdl {

class NullChannel : public SoundChannel {
  public:
    explicit NullChannel(double gain) : m_gain(gain) {}
    void stop() override {}
    void setGain(double gain) override { m_gain = gain; }
    [[nodiscard]] double gain() const override { return m_gain; }
    [[nodiscard]] bool playing() const override { return false; }

  private:
    double m_gain;
};

class NullSound : public Sound {
  public:
    std::shared_ptr<SoundChannel> play(double gain, int) override {
        return std::make_shared<NullChannel>(gain);
    }
};

class NullAudio : public Audio {
  public:
    std::shared_ptr<Sound> sound(const std::string&) override { return std::make_shared<NullSound>(); }
};

} // namespace vako::platform::sdl
