/*
 * Turns a sound's name into a shared object that plays it through the page. A play call bounds the
 * gain, hands name, gain, passes and the music flag to the page, and wraps the returned id in a
 * channel for later stop, gain and playing calls. Sounds are cached per name, while each play
 * makes its own channel.
 */
#include "platform/browser/browser_audio.hpp"

#include "platform/browser/page_calls.hpp"

#include <algorithm>
#include <cmath>

namespace vako::platform::browser {

namespace {

constexpr double kMaxGain = 2.5;

// NaN is caught first because std::clamp would hand it back unchanged; 3.0 becomes 2.5 and -1
// becomes 0.
double clampGain(double gain) {
    return std::isnan(gain) ? 0.0 : std::clamp(gain, 0.0, kMaxGain);
}

// The tunes are the sounds whose names the music folder held; every other sound is an effect.
bool isMusic(const std::string& name) {
    return name == "Main1Sound" || name == "Main2Sound" || name == "Main3Sound" || name == "Main4Sound";
}

class PageChannel final : public SoundChannel {
  public:
    PageChannel(int id, double gain) : m_id(id), m_gain(gain) {}
    void stop() override {
        // An id of 0 or less stands for no running sound, so the page is not called.
        if (m_id > 0) vako_js_sound_stop(m_id);
    }
    void setGain(double gain) override {
        m_gain = clampGain(gain);
        if (m_id > 0) vako_js_sound_gain(m_id, m_gain);
    }
    [[nodiscard]] double gain() const override { return m_gain; }
    [[nodiscard]] bool playing() const override { return m_id > 0 && vako_js_sound_playing(m_id) != 0; }

  private:
    int m_id;
    double m_gain;
};

class PageSound final : public Sound {
  public:
    explicit PageSound(std::string name) : m_name(std::move(name)), m_music(isMusic(m_name)) {}
    std::shared_ptr<SoundChannel> play(double gain, int passes) override {
        gain = clampGain(gain);
        const int id = vako_js_sound_play(m_name.c_str(), gain, std::max(1, passes), m_music ? 1 : 0);
        return std::make_shared<PageChannel>(id, gain);
    }

  private:
    std::string m_name;
    bool m_music;
};

} // namespace

std::shared_ptr<Sound> BrowserAudio::sound(const std::string& name) {
    auto& s = m_sounds[name];
    if (!s) s = std::make_shared<PageSound>(name);
    return s;
}

} // namespace vako::platform::browser
