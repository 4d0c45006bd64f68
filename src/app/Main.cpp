/*
 * Builds the save store, sounds, adverts and overlays, then runs one scene at a time and acts as
 * the host the adverts report to. A switch tears down the old scene, puts the new one on the
 * display and starts it only when fpsCheck finds the frame rate steady and no interstitial in the
 * way. Suspending silences and freezes everything and saves; resuming undoes that, or returns to
 * the title after a long absence. The scene pointers, the save data and the counters
 * infoDialogFlg, interFllg and interCnt tie these paths together.
 */
#include "app/Main.hpp"

#include "ads/Ad.hpp"
#include "ads/Appjisha.hpp"
#include "ads/InterAdMC.hpp"
#include "ads/Zengamen.hpp"
#include "app/MangaScene.hpp"
#include "app/TitleScene.hpp"
#include "dialogs/SaveNotice.hpp"
#include "inn/StartScene.hpp"
#include "online/GtPushIOS.hpp"
#include "online/MyDB.hpp"
#include "store/MyFileObject.hpp"
#include "store/SaveKeys.hpp"

#include <cmath>

namespace vako {

namespace {

constexpr long long FIFTEEN_MINUTES_S = 60 * 15;
// The longest time the counted frames may take for a new scene to pass as settled; see fpsCheck.
constexpr long long SETTLE_MS = 500;

// lastAppData is Unix seconds, which leaves the int range in 2038.
long long readSeconds(const nlohmann::json& data, const std::string& key) {
    const auto it = data.find(key);
    // A missing or non-numeric value reads as 0, which _onActivate takes to mean that no
    // suspension was recorded.
    if (it == data.end() || !it->is_number()) return 0;
    const double value = it->get<double>();
    // The bound lies just below 2 to the power 53, so the value is exact as a double and the cast
    // to long long cannot overflow.
    if (!std::isfinite(value) || std::fabs(value) > 9.0e15) return 0;
    return static_cast<long long>(value);
}

// A full-screen advert or promotion that is showing is stopped and moved off the canvas.
template <class FullScreenAd> void stopIfShown(FullScreenAd& ad) {
    // This is a quiet close: it goes to the web view wrapper directly and not through the
    // overlay's own stop method, so the controller gets no callback and the advert slots are not
    // brought back under the next scene.
    if (ad.adZengamen->StartFlg != 1) return;
    ad.adZengamen->_stop();
    ad.x = -3000;
}

} // namespace

AdvertMakers AdvertMakers::standard() {
    AdvertMakers makers;
    makers.ad = [](AdHost& oya, platform::Stage* stage, const std::string& url, int adNo) {
        return std::make_shared<Ad>(oya, stage, url, adNo);
    };
    makers.zengamen = [](AdHost& oya, platform::Stage* stage, const std::string& domain, int appID,
                         const std::string& vNo) {
        return std::make_shared<Zengamen>(oya, stage, domain, appID, vNo, 1);
    };
    makers.appjisha = [](AdHost& oya, platform::Stage* stage, const std::string& domain, int appID,
                         const std::string& vNo, int kind, const std::string& haikei,
                         const std::string& closePic, const std::string& moji) {
        return std::make_shared<Appjisha>(oya, stage, domain, appID, vNo, kind, haikei, closePic, moji);
    };
    makers.interAd = [](AdHost& oya, const std::string& url) {
        return std::make_shared<InterAdMC>(oya, url);
    };
    makers.push = [](const std::string& appId, const std::string& clientId, const std::string& host,
                     std::shared_ptr<MyFileObject> store) {
        return std::make_unique<GtPushIOS>(appId, clientId, host, std::move(store));
    };
    makers.install = &MyDB::_install;
    return makers;
}

Main::Main(platform::Platform& platform, const Settings& settingsIn)
    : Main(platform, settingsIn, AdvertMakers::standard()) {}

Main::Main(platform::Platform& platform, const Settings& settingsIn, AdvertMakers makers)
    : domain(settingsIn.domain), push_domain(settingsIn.push_domain), settings(settingsIn),
      m_platform(platform), m_makers(std::move(makers)) {
    // The order of the steps below matters. The save store has to exist before soundSet writes to
    // it, overlays are stacked in the order they are added, and the first scene comes last.
    auto& stage = *m_platform.stage;
    auto& audio = *m_platform.audio;
    auto& device = *m_platform.device;

    m_display = std::make_shared<platform::MovieClip>();
    m_display->name = "main";
    stage.addChild(m_display);
    MyDB::_setClient(m_platform.http);

    // Every sound is made once here; scenes and pop-ups play them through the controller.
    clickSound = audio.sound("ClickSound");
    coinSound = audio.sound("CoinSound");
    zouchikuSound = audio.sound("ZouchikuSound");
    reformSound = audio.sound("ReformSound");
    startDaySound = audio.sound("StartDaySound");
    endDaySound = audio.sound("EndDaySound");
    hanasuSound = audio.sound("HanasuSound");
    kiraSound = audio.sound("KiraSound");
    pauseSound = audio.sound("PauseSound");
    restartSound = audio.sound("RestartSound");
    starSound = audio.sound("StarSound");
    bellSound = audio.sound("BellSound");
    speedUpSound = audio.sound("SpeedUpSound");
    speedDownSound = audio.sound("SpeedDownSound");
    buySound = audio.sound("BuySound");
    vipDaySound = audio.sound("VipDaySound");
    vipCoinSound = audio.sound("VipCoinSound");
    stepSound = audio.sound("StepSound");
    kinenSound = audio.sound("KinenSound");
    main1Sound = audio.sound("Main1Sound");
    main2Sound = audio.sound("Main2Sound");
    main3Sound = audio.sound("Main3Sound");
    main4Sound = audio.sound("Main4Sound");
    // The transforms go in by address, so volumes that soundSet writes later are seen by whoever
    // holds this set.
    m_sceneSounds = {clickSound,         coinSound,           zouchikuSound,      reformSound,
                     startDaySound,      endDaySound,         hanasuSound,        kiraSound,
                     pauseSound,         restartSound,        starSound,          bellSound,
                     speedUpSound,       speedDownSound,      buySound,           vipDaySound,
                     vipCoinSound,       stepSound,           kinenSound,         &soundTransform0,
                     &soundTransform50,  &soundTransform70,   &soundTransform100, &soundTransform150,
                     &soundTransform250, &clickSoundTransform};

    // 1. The save store.
    MyFileObject::setStorage(m_platform.storageDir, m_platform.log);
    so = MyFileObject::getLocal(appName);

    // 2. The frame rate (quality and scale mode are the backend's: whole canvas, aspect kept).
    fps = stage.frameRate();

    // 3. No dimming while in front.
    device.setKeepAwake(true);

    // Desktop keys and the wheel go to the game scene; the title and the story ignore them.
    if (m_platform.input) {
        // The handlers look up startScene when the key arrives, so they follow scene switches and
        // do nothing while another scene is up. They capture this, which is why the destructor
        // clears them.
        m_platform.input->onBack = [this] {
            if (startScene) startScene->backKey();
        };
        m_platform.input->onPause = [this] {
            if (startScene) startScene->pauseKey();
        };
        m_platform.input->onScroll = [this](double x, double y, double dy) {
            if (startScene) startScene->wheel(x, y, dy);
        };
    }
    // 4. Platform notices.
    device.setNotices(
        {[this] { _onDeactivateHandler(); }, [this] { _onActivate(); }, [this] { _exitHandler(); }});

    // 5. The visible area.
    const VisibleArea area = visibleArea(device.screenWidth(), device.screenHeight(), device.osName());
    // On a screen taller or wider than the canvas stdX or stdY is negative: the visible area then
    // begins outside the 640 x 960 canvas.
    displayWidth = area.displayWidth;
    displaynHeight = area.displaynHeight;
    stdX = area.stdX;
    stdY = area.stdY;

    // The store's failures are the one kind the player is told of: a save that silently stops
    // while the game plays on loses the play. The notice takes no touches.
    save_notice = std::make_shared<SaveNotice>(*m_platform.clips);
    save_notice->x = stageWidth / 2;
    save_notice->y = stdY + SAVE_NOTICE_TOP;
    stage.addChild(save_notice);
    // The store is shared with the push registration and could outlive the controller, so the
    // destructor takes this listener off again.
    so->setTroubleListener([this](SaveTrouble trouble) { showSaveNotice(trouble); });

    // 6. The full-screen advert.
    ad_zengamen = m_makers.zengamen(*this, &stage, domain, appID, vNo);
    m_display->addChild(ad_zengamen);

    // 7. The three slots; the first two wait off the canvas until a pop-up places them.
    const std::string query = "?app_id=" + std::to_string(appID) + "&v_no=" + vNo;
    // The same address serves the 600 x 500 slot here and the interstitial further down.
    const std::string url600 = domain + "/ad/vako/vako_600_500.php" + query;
    ad_600_500 = m_makers.ad(*this, &stage, url600, 6);
    ad_600_500->_set(-1000, -1000, 600, 500, 900);
    ad_300_250 = m_makers.ad(*this, &stage, domain + "/ad/vako/vako_300_250.php" + query, 7);
    ad_300_250->_set(-1000, -1000, 300, 250, 300);
    ad_fotter = m_makers.ad(*this, &stage, domain + "/ad/vako/vako_fotter.php" + query, 8);
    ad_fotter->_setDisplayFotter(40);

    // 8. The interstitial.
    interAdMC = m_makers.interAd(*this, url600);
    m_display->addChild(interAdMC);

    // 9. The sound switch.
    soundNg = readInt(so->data, keys::soundNg) == 1 ? 1 : 0;
    // Applies the stored switch to all volumes before any scene can play a sound. It also writes
    // the switch back to the store.
    soundSet();

    // 10. iOS: ambient audio and the push registration.
    if (isIOS()) {
        audio.setAmbientMode();
        // The environment is static and is set before the registration object is made.
        GtPushIOS::_setEnv(
            {m_platform.push, m_platform.http, m_platform.clock, m_platform.log, platform::appDescriptor()});
        gtpushiOS = m_makers.push(push_app_id, push_client_id, push_domain, so);
    }

    // 11. The own-app promotions.
    ad_appJisha =
        m_makers.appjisha(*this, &stage, domain, appID, vNo, 1, "JishaHaikei", "JishaClose", "JishaMoji");
    m_display->addChild(ad_appJisha);
    ad_appPro =
        m_makers.appjisha(*this, &stage, domain, appID, vNo, 2, "JishaHaikei", "JishaClose", "AppProMoji");
    m_display->addChild(ad_appPro);

    // 12. Play time so far.
    playTime = readPlayTime(so->data);

    // 13, 14.
    startPlayTimeCounter();
    // This has to stay last: switchScene calls sceneDel, which uses the full-screen advert, both
    // promotions and the interstitial without null checks.
    toTitle();
}

Main::~Main() {
    // The input handlers, the store's listener and the device notices all capture this, so each is
    // detached before the object goes.
    if (m_platform.input) *m_platform.input = {};
    MyDB::_setClient(nullptr); // requests in flight may still finish; none is started any more
    if (so) so->setTroubleListener({});
    if (auto* parent = save_notice->parent()) parent->removeChild(save_notice.get());
    stopFpsCheck();
    stopPlayTimeCounter();
    // Scenes leave the display before their _remove is called, the same order sceneDel uses. There
    // is no next frame to wait for here, so nothing is put into m_retired.
    for (auto* scene : std::initializer_list<platform::DisplayObject*>{titleScene.get(), mangaScene.get(),
                                                                       startScene.get()}) {
        if (scene) m_display->removeChild(scene);
    }
    if (titleScene) titleScene->_remove();
    if (mangaScene) mangaScene->_remove();
    if (startScene) startScene->_remove();
    if (auto* parent = m_display->parent()) parent->removeChild(m_display.get());
    m_platform.device->setNotices({});
}

void Main::showSaveNotice(SaveTrouble trouble) {
    // Above the scenes and the overlays that came after it.
    if (auto* parent = save_notice->parent())
        parent->setChildIndex(save_notice.get(), parent->numChildren() - 1);
    save_notice->_open(trouble);
}

bool Main::isIOS() const {
    return m_platform.device->maker().find("iOS") != std::string::npos;
}

Main::VisibleArea Main::visibleArea(int screenWidth, int screenHeight, const std::string& osName) {
    VisibleArea area{640, 960, 0, 0};
    // A screen size of zero or less would break the divisions below, so it gets the plain canvas,
    // as Windows does.
    if (osName.find("Windows") != std::string::npos || screenWidth <= 0 || screenHeight <= 0) return area;
    // The canvas ratio is 960 / 640 = 1.5, and only the side that exceeds it grows. A 1080 x 1920
    // screen gives a height of 1137 and stdY -88; a 768 x 1024 screen gives a width of 720 and
    // stdX -40.
    const double r = static_cast<double>(screenHeight) / screenWidth;
    if (r < 1.5) {
        area.displayWidth = static_cast<int>(static_cast<double>(screenWidth) / screenHeight * 960);
    } else if (r > 1.5) {
        area.displaynHeight = static_cast<int>(static_cast<double>(screenHeight) / screenWidth * 640);
    }
    area.stdX = (640 - area.displayWidth) / 2;
    area.stdY = (960 - area.displaynHeight) / 2;
    return area;
}

// ---- Scene switching ----

void Main::toTitle() {
    switchScene(Scene::Title);
}
void Main::toManga() {
    switchScene(Scene::Manga);
}
void Main::toStart() {
    switchScene(Scene::Start);
}

void Main::switchScene(Scene scene) {
    // The rate goes back to 24 whatever the last scene left, because fpsCheck works out its frame
    // target from fps.
    m_platform.stage->setFrameRate(24);
    fps = 24;
    // A switch that interrupts another one's settle check takes a fresh interstitial decision;
    // the old one belonged to the scene that is going.
    if (m_settling) interFllg = 0;
    sceneDel();
    m_platform.stage->prepareAhead({}); // it came, or another did
    // startScene_ reads this when the check is over, so it has to name the scene created below.
    m_entering = scene;
    switch (scene) {
    case Scene::Title:
        titleScene = std::make_shared<TitleScene>(1, this);
        m_display->addChild(titleScene);
        break;
    case Scene::Manga:
        mangaScene = std::make_shared<MangaScene>(2, this);
        m_display->addChild(mangaScene);
        break;
    case Scene::Start:
        startScene = std::make_shared<StartScene>(3, this);
        m_display->addChild(startScene);
        break;
    }
    // The new scene is already on the display but has not been started; the measurement begins
    // now, after the time its construction took.
    fpsCheckTime = m_platform.clock->nowMs();
    fpsCnt = 0;
    startFpsCheck();
}

void Main::sceneDel() {
    // A scene is often torn down from inside one of its own handlers; it is kept alive until
    // the next frame so that the handler and the event it is part of can finish.
    auto retire = [this](auto& scene) {
        // Resetting the pointer makes callbacks that test it, such as the key handlers, ignore the
        // old scene at once, while m_retired still owns the object until fpsCheck clears it.
        if (!scene) return;
        m_display->removeChild(scene.get());
        scene->_remove();
        m_retired.push_back(scene);
        scene.reset();
    };
    retire(titleScene);
    retire(mangaScene);
    retire(startScene);

    // The overlays belong to the controller and not to a scene, so they would otherwise stay open
    // over the next one.
    stopIfShown(*ad_zengamen);
    stopIfShown(*ad_appJisha);
    stopIfShown(*ad_appPro);
    if (interAdMC->visible) interAdMC->_stop();
}

void Main::startFpsCheck() {
    m_settling = true;
    // The address of m_fpsCheckTask identifies this listener, so it can be removed without
    // touching the play-time listener on the same clip and event.
    m_display->addEventListener(platform::EventType::ENTER_FRAME, &m_fpsCheckTask,
                                [this](platform::Event&) { fpsCheck(); });
}

void Main::stopFpsCheck() {
    m_settling = false;
    m_display->removeEventListener(platform::EventType::ENTER_FRAME, &m_fpsCheckTask);
}

void Main::fpsCheck() {
    // A frame has come round since the switch, so the handlers that were running during sceneDel
    // have returned and the old scenes can be destroyed.
    m_retired.clear();
    fpsCnt += 1;

    // interFllg holds the decision for this switch: 0 open, 1 interstitial due, 2 waiting for it
    // to close, 9 none. While infoDialogFlg is 0, before the first title has started, it stays 0
    // and no interstitial is considered.
    if (infoDialogFlg > 0 && interFllg == 0) {
        if (interAdMC->interCnt >= 3 && interAdMC->sinsaCheck() && m_entering != Scene::Title) {
            interFllg = 1;
            interAdMC->interCnt = 0;
        } else {
            interFllg = 9;
        }
    }

    // At 24 frames per second the target is 24 / 2 * 0.8 = 9.6, so the tenth frame triggers the
    // test. Those ten frames must fit into 500 ms, about 20 per second; otherwise the count and
    // the clock start again. State 2 skips the measurement, which has already passed.
    if (fpsCnt >= fps / 2.0 * 0.8 || interFllg == 2) {
        const long long now = m_platform.clock->nowMs();
        if (now - fpsCheckTime <= SETTLE_MS || interFllg == 2) {
            if (interFllg == 1) {
                interAdMC->_start();
                // State 2 is set whether or not the interstitial had an advert to show. If it
                // stayed invisible, the next frame simply goes on and starts the scene.
                interFllg = 2;
                return;
            }
            // This holds the scene back frame by frame until the interstitial is closed, including
            // one opened by a resume during the check.
            if (interAdMC->visible) {
                interFllg = 2;
                return;
            }
            // The check is stopped before the scene starts, so that a scene which switches again
            // from its own _start leaves the new check running.
            stopFpsCheck();
            startScene_();
            interFllg = 0;
            // Counts the scene that follows an interstitial too. If A starts after one, the count
            // is 1, then B makes it 2 and C makes it 3, so the scene after C is the first that can
            // bring another.
            interAdMC->interCnt += 1;
        } else {
            fpsCnt = 0;
            fpsCheckTime = now;
        }
    }
}

void Main::startScene_() {
    switch (m_entering) {
    case Scene::Title:
        if (titleScene) titleSteps();
        break;
    case Scene::Manga:
        if (mangaScene) mangaScene->_start();
        break;
    case Scene::Start:
        if (startScene) startScene->_start();
        break;
    }
}

void Main::titleSteps() {
    titleScene->_start();
    const int pushComp = readInt(so->data, keys::pushComp);
    const int pushYes = readInt(so->data, keys::pushYes);
    const int pushFirst = readInt(so->data, keys::pushFirst);
    // The first branch is taken on the very first title of an installation, and again on each
    // title while a wanted registration is not complete. The title then shows no full-screen
    // advert.
    if ((pushComp == 0 && pushYes == 1) || pushFirst == 0) {
        // Stored on every platform, though only iOS registers; without it other devices would take
        // this branch at each title.
        so->data[keys::pushFirst] = 1;
        so->flush();
        if (isIOS() && gtpushiOS) gtpushiOS->_regist();
        infoDialogFlg += 1;
    } else {
        // infoDialogFlg counts title starts, so the advert opens on the first one only, until a
        // long absence sets the count back to 0.
        if (infoDialogFlg == 0) ad_zengamen->_start();
        infoDialogFlg += 1;
    }
    // Asked for again at every title until the store holds 1 under this key.
    if (readInt(so->data, keys::install) != 1) m_makers.install(domain, appName, so, isIOS() ? 1 : 2);
}

// ---- Sound ----

void Main::setMainSound(int code) {
    // Asking for the music that is already playing leaves it running without a break. Code 99 is
    // never stored here, so it gets past this test and restarts the current music, as is needed
    // after a suspension has stopped the channel.
    if (code == mainSoundFlg) return;
    if (code != 99) mainSoundFlg = code;
    if (mainChannel) {
        mainChannel->stop();
        mainChannel.reset();
    }
    constexpr int passes = 30000;
    switch (mainSoundFlg) {
    case 0:
        // Code 0 does play a channel, at volume 0. A code outside 0 to 4 leaves no channel at all.
        mainChannel = main1Sound->play(soundTransform0.volume, passes);
        break;
    case 1:
        mainChannel = main1Sound->play(mainTransform.volume, passes);
        break;
    case 2:
        mainChannel = main2Sound->play(mainTransform.volume, passes);
        break;
    case 3:
        mainChannel = main3Sound->play(mainTransform.volume, passes);
        break;
    case 4:
        mainChannel = main4Sound->play(mainTransform.volume, passes);
        break;
    default:
        break;
    }
}

void Main::soundSet(int chudan) {
    // chudan mutes without changing soundNg, so a suspension never overwrites the player's choice
    // in the store below, and a later call without it restores the volumes.
    const bool on = soundNg == 0 && chudan == 0;
    soundTransform0.volume = 0;
    soundTransform50.volume = on ? 0.5 : 0;
    soundTransform70.volume = on ? 0.7 : 0;
    soundTransform100.volume = on ? 1.0 : 0;
    soundTransform150.volume = on ? 1.5 : 0;
    soundTransform250.volume = on ? 2.5 : 0;
    clickSoundTransform.volume = on ? 1.0 : 0;
    mainTransform.volume = on ? 0.7 : 0;
    // Code 0 is the silent music of the banners and the story's quiet passage: switching
    // sound on must not make it audible.
    if (mainChannel) mainChannel->setGain(mainSoundFlg == 0 ? soundTransform0.volume : mainTransform.volume);
    so->data[keys::soundNg] = soundNg;
    so->flush();
}

// ---- Platform notices ----

void Main::_onDeactivateHandler() {
    // A second notice must not get through: it would read the frame rate of 0 set below into fps,
    // and the resume would then leave the stage frozen.
    if (chudanFlg == 1) return;
    m_platform.device->setKeepAwake(false);
    chudanFlg = 1;
    // The stopped channel stays in mainChannel; setMainSound(99) replaces it on the way back.
    if (mainChannel) mainChannel->stop();
    ad_chudan_all();
    soundSet(1);
    if (startScene) startScene->_onDeactivate();
    // Recorded for _onActivate, which measures the length of the absence from it.
    so->data[keys::lastAppData] = m_platform.clock->unixSeconds();
    // The current rate is kept before it is set to 0, since a scene may be running at something
    // other than 24.
    fps = m_platform.stage->frameRate();
    m_platform.stage->setFrameRate(0);
    so->flush();
    stopPlayTimeCounter();
    savePlayTime();
    // The player may never come back: make what was saved durable.
    so->sync();
}

void Main::_onActivate() {
    // Does nothing unless a suspension came first, so fps is known to hold the rate saved there.
    if (chudanFlg == 0) return;
    m_platform.device->setKeepAwake(true);
    chudanFlg = 0;
    m_platform.stage->setFrameRate(fps);
    if (isIOS()) m_platform.audio->setAmbientMode();
    // The volumes come first, because setMainSound starts the music at the volume they hold at
    // that moment.
    soundSet();
    setMainSound(99);

    const long long last = readSeconds(so->data, keys::lastAppData);
    // An absence of 900 seconds or more leads back to the title, while 899 resumes in place. The
    // counters are cleared so that this title acts as the first of a run and may open the
    // full-screen advert.
    if (last != 0 && m_platform.clock->unixSeconds() - last >= FIFTEEN_MINUTES_S) {
        infoDialogFlg = 0;
        interAdMC->interCnt = 0;
        stopIfShown(*ad_zengamen);
        stopIfShown(*ad_appJisha);
        startPlayTimeCounter();
        toTitle();
        return;
    }

    // With an overlay open the slots stay paused; its closing calls back and wakes them.
    if (ad_zengamen->adZengamen->StartFlg != 1 && ad_appJisha->adZengamen->StartFlg != 1 &&
        ad_appPro->adZengamen->StartFlg != 1) {
        if (startScene) {
            // In the game scene only the interstitial is asked for here; the title and the story
            // wake the slots directly.
            interAdMC->_start();
        } else {
            ad_active_all();
        }
    }
    startPlayTimeCounter();
}

void Main::_exitHandler() {
    // Everything is saved and made durable before exitApp, since no code after that call can be
    // relied on to run.
    stopPlayTimeCounter();
    savePlayTime();
    so->sync();
    m_platform.device->exitApp(0);
}

void Main::savePlayTime() {
    // Only whole units are stored; frames counted towards the next one are lost when the
    // application ends.
    so->data[keys::playTime] = playTime;
    so->flush();
}

// ---- Play time ----

void Main::startPlayTimeCounter() {
    // Has its own task address as the key, so stopping the settle check leaves the play-time count
    // running.
    m_display->addEventListener(platform::EventType::ENTER_FRAME, &m_playTimeTask,
                                [this](platform::Event&) { kirokuPlayTime(); });
}

void Main::stopPlayTimeCounter() {
    m_display->removeEventListener(platform::EventType::ENTER_FRAME, &m_playTimeTask);
}

void Main::kirokuPlayTime() {
    // Time is counted in frames and not by the clock, so a changed frame rate changes the length
    // of a unit. With a maximum of 3 the count would run 1, 2, 3 and then return to 1 on the frame
    // that raises playTime.
    if (playFrameCnt >= PLAY_FRAME_CNT_MAX) {
        playTime += 1;
        playFrameCnt = 0;
        if (startScene) startScene->dispPlayTime(playTime);
    }
    playFrameCnt += 1;
}

// ---- Advert callbacks ----

void Main::setWakuVisible(int AdNo, bool show) {
    // Slot 6 looks for children named waku6. The game scene can offer several places, and one
    // without such a frame is skipped.
    const std::string frameName = "waku" + std::to_string(AdNo);
    std::vector<platform::DisplayObjectContainer*> places;
    if (titleScene) places.push_back(titleScene.get());
    if (mangaScene) places.push_back(mangaScene.get());
    if (startScene) {
        for (auto* place : startScene->adFramePlaces())
            places.push_back(place);
    }
    for (auto* place : places) {
        if (auto* frame = place->getChildByName(frameName)) frame->visible = show;
    }
}

void Main::callBackAdOK(int AdNo) {
    setWakuVisible(AdNo, true);
}
void Main::callBackAdNG(int AdNo) {
    setWakuVisible(AdNo, false);
}

void Main::ad_chudan_all() {
    ad_600_500->_chudan();
    ad_300_250->_chudan();
    ad_fotter->_chudan();
}

void Main::ad_active_all() {
    ad_600_500->_onActive();
    ad_300_250->_onActive();
    ad_fotter->_onActive();
}

void Main::call_zengamen_ok() {
    // The slots are paused once the full-screen page has really arrived; until then they stay as
    // they are. Failure and closing both wake them again.
    ad_chudan_all();
}
void Main::call_zengamen_ng() {
    ad_active_all();
}
void Main::call_zengamen_stop(int /*flg*/) {
    ad_active_all();
}
void Main::call_appJisha_start() {
    ad_chudan_all();
}
void Main::call_appJisha_stop(int /*flg*/) {
    ad_active_all();
}

} // namespace vako

namespace vako {

void Main::flipSound() {
    soundNg = soundNg == 0 ? 1 : 0;
    // soundSet both applies the new switch, to running music as well, and saves it.
    soundSet();
}

void Main::startAppJisha() {
    if (ad_appJisha) ad_appJisha->_start();
}

AdSlot* Main::getAd_600_500() const {
    // The caller gets a plain pointer and no ownership; the slot lives as long as the controller
    // holds it.
    return ad_600_500.get();
}
AdSlot* Main::getAd_300_250() const {
    return ad_300_250.get();
}
AdSlot* Main::getAd_fotter() const {
    return ad_fotter.get();
}

} // namespace vako
