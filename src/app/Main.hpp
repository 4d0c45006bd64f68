// The application's root object: opens the save store, works out the visible area, owns every
// sound and volume preset and all advert objects, and shows exactly one scene at a time
// (title, opening story or game), starting each only once the frame rate has settled.
// Canvas units throughout; the canvas is 640 x 960.
#pragma once

#include "ads/AdHost.hpp"
#include "app/AdvertMakers.hpp"
#include "app/Settings.hpp"
#include "common/SoundTransform.hpp"
#include "inn/StartSceneHost.hpp"
#include "platform/platform.hpp"

#include <memory>
#include <string>
#include <vector>

namespace vako {

class Ad;
class Appjisha;
class GtPushIOS;
class InterAdMC;
class MangaScene;
class MyFileObject;
class SaveNotice;
enum class SaveTrouble : int;
class StartScene;
class TitleScene;
class Zengamen;

class Main final : public StartSceneHost, public AdHost {
  public:
    /// The whole start-up sequence, ending with the title scene built.
    Main(platform::Platform& platform, const Settings& settings);
    Main(platform::Platform& platform, const Settings& settings, AdvertMakers makers);
    ~Main() override;
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    // Fixed identity and server settings.
    const std::string appName = "vako";
    const int appID = 51;
    const std::string vNo = "2.0.0";
    const std::string domain;
    const std::string push_app_id = "qx-vako";
    const std::string push_client_id = "1";
    const std::string push_domain;
    const Settings settings;

    // The visible area.
    int stageWidth = 640;
    int stageHeight = 960;
    int displayWidth = 640;
    int displaynHeight = 960;
    int stdX = 0;
    int stdY = 0;

    // Run state.
    std::shared_ptr<MyFileObject> so;
    std::shared_ptr<TitleScene> titleScene;
    std::shared_ptr<MangaScene> mangaScene;
    std::shared_ptr<StartScene> startScene;
    /// 1 while the application is suspended, else 0.
    int chudanFlg = 0;
    /// 0 sound on, 1 off.
    int soundNg = 0;
    /// The music playing: 0 silent, 1 day, 2 night, 3 couple scene, 4 VIP day.
    int mainSoundFlg = 0;
    std::shared_ptr<platform::SoundChannel> mainChannel;
    int fps = 24;
    int fpsCnt = 0;
    long long fpsCheckTime = 0;
    /// Interstitial decision for this switch: 0 undecided, 1 show, 2 showing or waited for,
    /// 9 not this time.
    int interFllg = 0;
    /// Title starts since launch or since the last 15-minute return; 0 none yet.
    int infoDialogFlg = 0;
    double playTime = 0;
    int playFrameCnt = 0;
    static constexpr int PLAY_FRAME_CNT_MAX = 24;

    // Advert objects and the push registration (iOS only, else null).
    std::shared_ptr<Ad> ad_600_500;
    std::shared_ptr<Ad> ad_300_250;
    std::shared_ptr<Ad> ad_fotter;
    std::shared_ptr<Zengamen> ad_zengamen;
    std::shared_ptr<Appjisha> ad_appJisha;
    std::shared_ptr<Appjisha> ad_appPro;
    std::shared_ptr<InterAdMC> interAdMC;
    std::unique_ptr<GtPushIOS> gtpushiOS;
    /// The save's notice, over every scene: what went wrong with saving, and when it is fine
    /// again.
    std::shared_ptr<SaveNotice> save_notice;
    /// Canvas y of the notice's top edge below the visible area's top.
    static constexpr int SAVE_NOTICE_TOP = 150;

    // Sounds, each played once from its start with its preset.
    std::shared_ptr<platform::Sound> clickSound, coinSound, zouchikuSound, reformSound, startDaySound,
        endDaySound, hanasuSound, kiraSound, pauseSound, restartSound, starSound, bellSound, speedUpSound,
        speedDownSound, buySound, vipDaySound, vipCoinSound, stepSound, kinenSound;
    std::shared_ptr<platform::Sound> main1Sound, main2Sound, main3Sound, main4Sound;

    // Volume presets; every gain is 0 while sound is off or the application is suspended.
    SoundTransform soundTransform0{0};
    SoundTransform soundTransform50{0.5};
    SoundTransform soundTransform70{0.7};
    SoundTransform soundTransform100{1.0};
    SoundTransform soundTransform150{1.5};
    SoundTransform soundTransform250{2.5};
    SoundTransform clickSoundTransform{1.0};
    SoundTransform mainTransform{0.7};

    // Scene switching.
    void toTitle();
    void toManga() override;
    void toStart();
    void sceneDel();
    void fpsCheck();

    // Sound.
    void setMainSound(int code) override;
    void soundSet(int chudan = 0);

    // Platform notices.
    void _onDeactivateHandler();
    void _onActivate();
    void _exitHandler();

    void kirokuPlayTime();

    // Advert callbacks.
    void callBackAdOK(int AdNo) override;
    void callBackAdNG(int AdNo) override;
    void call_zengamen_ok() override;
    void call_zengamen_ng() override;
    void call_zengamen_stop(int flg) override;
    void call_appJisha_start() override;
    void call_appJisha_stop(int flg) override;
    void ad_chudan_all() override;
    void ad_active_all() override;
    [[nodiscard]] Appjisha* getAd_appJisha() const override { return ad_appJisha.get(); }
    [[nodiscard]] Zengamen* getAd_zengamen() const override { return ad_zengamen.get(); }
    [[nodiscard]] const Ad* getFooterAd() const override { return ad_fotter.get(); }

    /// The controller's display: the live scene and the advert overlays are its children.
    [[nodiscard]] platform::MovieClip& display() const { return *m_display; }
    [[nodiscard]] const platform::Platform& platform() const override { return m_platform; }
    [[nodiscard]] platform::ClipLibrary& clips() const override { return *m_platform.clips; }

    // What the game scene and the adverts ask of the controller.
    [[nodiscard]] std::shared_ptr<MyFileObject> store() const override { return so; }
    [[nodiscard]] DisplayArea displayArea() const override {
        return {stageWidth, stageHeight, displayWidth, displaynHeight, stdX, stdY};
    }
    [[nodiscard]] const SceneSounds& sceneSounds() const override { return m_sceneSounds; }
    [[nodiscard]] int getSoundNg() const override { return soundNg; }
    void flipSound() override;
    [[nodiscard]] double getPlayTime() const override { return playTime; }
    void startAppJisha() override;
    [[nodiscard]] AdSlot* getAd_600_500() const override;
    [[nodiscard]] AdSlot* getAd_300_250() const override;
    [[nodiscard]] AdSlot* getAd_fotter() const override;
    [[nodiscard]] int getChudanFlg() const override { return chudanFlg; }
    [[nodiscard]] AdNetwork adNetwork() const override {
        return {settings.adNetworkMarker, settings.adNetworkSite};
    }
    [[nodiscard]] std::string adClickMarker() const override {
        return settings.adNetworkClickMarker.empty() ? settings.adNetworkMarker
                                                     : settings.adNetworkClickMarker;
    }
    /// Whether the device is an iPhone or iPad (its maker text says "iOS").
    [[nodiscard]] bool isIOS() const;
    /// Whether the settle check is waiting for a scene to start.
    [[nodiscard]] bool settling() const { return m_settling; }

    /// The visible area for a screen of that size: {displayWidth, displaynHeight, stdX, stdY}.
    struct VisibleArea {
        int displayWidth, displaynHeight, stdX, stdY;
    };
    static VisibleArea visibleArea(int screenWidth, int screenHeight, const std::string& osName);

  private:
    enum class Scene { Title, Manga, Start };
    void switchScene(Scene scene);
    void startFpsCheck();
    void stopFpsCheck();
    void startPlayTimeCounter();
    void stopPlayTimeCounter();
    void startScene_();
    void titleSteps();
    void savePlayTime();
    void setWakuVisible(int AdNo, bool visible);
    void showSaveNotice(SaveTrouble trouble);

    platform::Platform m_platform;
    SceneSounds m_sceneSounds;
    AdvertMakers m_makers;
    std::shared_ptr<platform::MovieClip> m_display;
    Scene m_entering = Scene::Title;
    bool m_settling = false;
    std::vector<std::shared_ptr<platform::DisplayObject>> m_retired;
    // Owners of the controller's two per-frame listeners on its display.
    const char m_fpsCheckTask = 0;
    const char m_playTimeTask = 0;
};

} // namespace vako
