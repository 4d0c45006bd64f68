// A stand-in for the controller as the game scene sees it: the platform's clips and store,
// sounds from its audio fake, a music code and a sound switch that only remember, and no
// advert slots. Enough to build and run a scene without the whole controller.
#pragma once

#include "inn/StartSceneHost.hpp"
#include "platform/testing.hpp"
#include "store/MyFileObject.hpp"

#include <memory>
#include <string>
#include <vector>

namespace vako::inntest {

class FakeSceneHost final : public StartSceneHost {
  public:
    explicit FakeSceneHost(platform::fakes::TestPlatform& test, const std::string& storeName = "vako")
        : m_clips(test.clips) {
        MyFileObject::setStorage(test.platform().storageDir, test.platform().log);
        m_store = MyFileObject::getLocal(storeName);
        auto& audio = *test.platform().audio;
        auto make = [&audio](const char* name) { return audio.sound(name); };
        m_sounds = {make("ClickSound"),    make("CoinSound"),      make("ZouchikuSound"), make("ReformSound"),
                    make("StartDaySound"), make("EndDaySound"),    make("HanasuSound"),   make("KiraSound"),
                    make("PauseSound"),    make("RestartSound"),   make("StarSound"),     make("BellSound"),
                    make("SpeedUpSound"),  make("SpeedDownSound"), make("BuySound"),      make("VipDaySound"),
                    make("VipCoinSound"),  make("StepSound"),      make("KinenSound"),    &m_presets[0],
                    &m_presets[1],         &m_presets[2],          &m_presets[3],         &m_presets[4],
                    &m_presets[5],         &m_presets[6]};
    }

    [[nodiscard]] platform::ClipLibrary& clips() const override { return m_clips; }
    [[nodiscard]] std::shared_ptr<MyFileObject> store() const override { return m_store; }
    [[nodiscard]] DisplayArea displayArea() const override { return {}; }
    [[nodiscard]] const SceneSounds& sceneSounds() const override { return m_sounds; }
    void setMainSound(int code) override { music.push_back(code); }
    [[nodiscard]] int getSoundNg() const override { return soundNg; }
    void flipSound() override { soundNg = soundNg == 0 ? 1 : 0; }
    [[nodiscard]] double getPlayTime() const override { return playTime; }
    void toManga() override { ++mangaCalls; }
    void call_appJisha_start() override {}
    void startAppJisha() override {}
    [[nodiscard]] AdSlot* getAd_600_500() const override { return nullptr; }
    [[nodiscard]] AdSlot* getAd_300_250() const override { return nullptr; }
    [[nodiscard]] AdSlot* getAd_fotter() const override { return nullptr; }

    /// Every music code asked for, in order.
    std::vector<int> music;
    int soundNg = 0;
    double playTime = 0;
    int mangaCalls = 0;

  private:
    platform::ClipLibrary& m_clips;
    std::shared_ptr<MyFileObject> m_store;
    SoundTransform m_presets[7] = {{0}, {0.5}, {0.7}, {1.0}, {1.5}, {2.5}, {1.0}};
    SceneSounds m_sounds;
};

} // namespace vako::inntest
