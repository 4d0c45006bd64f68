// The controller: start-up, visible area, settle check, interstitial decision, title steps,
// music and volume presets, suspension and resumption, exit, play time.
#include "app/Main.hpp"
#include "app/FakeAdverts.hpp"
#include "app/Harness.hpp"
#include "app/MangaScene.hpp"
#include "app/TitleScene.hpp"
#include "inn/StartScene.hpp"
#include "store/SaveKeys.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace vako {
namespace {

using testing::AdLog;
using testing::FakeInterAd;
using testing::Harness;
using testing::testSettings;

// Runs the controller frame by frame on a fake clock and device with the logging adverts, then
// checks its fields, the store, the recorded audio and the advert events. The usual order is to
// write the save, launch, set the answers on inter() and settle; the save comes first because the
// controller reads it while it is constructed. A new scene acts only after the settle check, so
// checks on a started scene follow ten quick frames. Tables of saves or timings build a fresh
// Harness for each case. The fixture's members are ordered so that main is destroyed before the
// log and platform it uses.
class MainTest : public ::testing::Test {
  protected:
    Harness h;
    AdLog ads;
    std::unique_ptr<Main> main;

    // The other helpers that dereference main, such as inter() and data(), need this call to have
    // run.
    void launch() { main = std::make_unique<Main>(h.platform, testSettings(), testing::fakeMakers(ads)); }
    /// Ten quick frames: the settle check passes and the scene starts.
    void settle() { h.frames(10); }
    // The unchecked cast is valid because launch passes makers that build a FakeInterAd.
    FakeInterAd& inter() { return static_cast<FakeInterAd&>(*main->interAdMC); }
    nlohmann::json& data() { return main->so->data; }
    // Opens the same store the game uses, so a value written before launch is there when the
    // constructor reads it.
    void store(const std::string& key, nlohmann::json value) {
        auto so = h.store();
        so->data[key] = std::move(value);
        so->flush();
    }
    /// Taps the title's start area.
    void tapStart() { main->titleScene->_startTap(); }
};

// ---- Visible area ----

struct AreaCase {
    int w, h;
    const char* os;
    int displayWidth, displaynHeight, stdX, stdY;
};

TEST(VisibleArea, FollowsTheScreenShapeExceptOnWindows) {
    // A system name containing Windows keeps the plain 640 by 960 area for either window size
    // tried, and a 0 by 0 screen gets that area too.
    const AreaCase cases[] = {
        {640, 960, "Linux", 640, 960, 0, 0},
        {400, 620, "Linux", 640, 992, 0, -16},
        {600, 800, "Linux", 720, 960, -40, 0},
        {1080, 1920, "Linux", 640, 1137, 0, -88},
        {1280, 720, "Linux", 1706, 960, -533, 0},
        {400, 620, "Windows 10", 640, 960, 0, 0},
        {600, 800, "Microsoft Windows", 640, 960, 0, 0},
        {0, 0, "Linux", 640, 960, 0, 0},
    };
    for (const auto& c : cases) {
        const auto a = Main::visibleArea(c.w, c.h, c.os);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " " + c.os);
        EXPECT_EQ(a.displayWidth, c.displayWidth);
        EXPECT_EQ(a.displaynHeight, c.displaynHeight);
        EXPECT_EQ(a.stdX, c.stdX);
        EXPECT_EQ(a.stdY, c.stdY);
    }
}

// ---- Start-up ----

TEST_F(MainTest, StartUpCreatesEverythingInOrderAndBuildsTheTitle) {
    // Set before launch because the constructor derives the visible area from it; 400 by 620 gives
    // the 992 and -16 worked out above.
    h.device.width = 400;
    h.device.height = 620;
    launch();
    EXPECT_TRUE(h.device.keepAwake);
    EXPECT_TRUE(h.device.notices.onSuspend && h.device.notices.onResume && h.device.notices.onExit);
    EXPECT_EQ(main->stdY, -16);
    EXPECT_EQ(main->displaynHeight, 992);

    const std::string q = "?app_id=51&v_no=2.0.0";
    // Each slot adds the runtime version of the app's descriptor to its address.
    const std::string v = q + "&airVer=1";
    // Compared whole, so the order, the arguments and the absence of further events are all fixed.
    // The interstitial logs the page address it was given, without the airVer part that a slot
    // appends.
    const std::vector<std::string> expected = {
        "Zengamen http://ads.test 51 2.0.0",
        "Ad6 http://ads.test/ad/vako/vako_600_500.php" + v,
        "Ad6._set(-1000,-1000,600,500,900)",
        "Ad7 http://ads.test/ad/vako/vako_300_250.php" + v,
        "Ad7._set(-1000,-1000,300,250,300)",
        "Ad8 http://ads.test/ad/vako/vako_fotter.php" + v,
        "Ad8._setDisplayFotter(40)",
        "InterAdMC http://ads.test/ad/vako/vako_600_500.php" + q,
        "Appjisha1 JishaHaikei JishaClose JishaMoji",
        "Appjisha2 JishaHaikei JishaClose AppProMoji",
    };
    EXPECT_EQ(ads.events, expected);
    // This and the audio mode below depend on the maker text naming iOS, which the next test sets.
    EXPECT_EQ(main->gtpushiOS, nullptr);
    EXPECT_FALSE(h.audio.ambient);
    // soundSet ran and stored the setting.
    EXPECT_EQ(readInt(data(), keys::soundNg, -1), 0);
    ASSERT_NE(main->titleScene, nullptr);
    EXPECT_EQ(main->mangaScene, nullptr);
    EXPECT_EQ(main->startScene, nullptr);
    // The title is built but not started; the settle check over the coming frames does that.
    EXPECT_TRUE(main->settling());
    EXPECT_EQ(main->mainSoundFlg, 1);
}

TEST_F(MainTest, OnIOSTheAudioIsAmbientAndThePushRegistrationExists) {
    h.device.makerText = "iOS 17";
    launch();
    ASSERT_NE(main->gtpushiOS, nullptr);
    EXPECT_TRUE(h.audio.ambient);
    // The two events must be neighbours. A missing push line would give events.size() + 1, which
    // no indexOf result can equal.
    EXPECT_EQ(ads.indexOf("GtPushIOS qx-vako 1 http://push.test") + 1,
              ads.indexOf("Appjisha1 JishaHaikei JishaClose JishaMoji"));
}

TEST_F(MainTest, StoredSoundSettingAndPlayTimeFallBack) {
    struct Case {
        std::optional<nlohmann::json> soundNg;
        int expectSoundNg;
    };
    // Only the number 1 mutes. A missing key, 2, the string "1" and -1 are read as 0, sound on.
    const Case cases[] = {{std::nullopt, 0}, {0, 0}, {1, 1}, {2, 0}, {"1", 0}, {-1, 0}};
    for (const auto& c : cases) {
        // Each Harness points the shared storage at its own directory, so a case starts without a
        // save from the one before.
        Harness hh;
        if (c.soundNg) {
            auto so = hh.store();
            so->data[keys::soundNg] = *c.soundNg;
            so->flush();
        }
        AdLog log;
        Main m(hh.platform, testSettings(), testing::fakeMakers(log));
        EXPECT_EQ(m.soundNg, c.expectSoundNg) << (c.soundNg ? c.soundNg->dump() : "missing");
    }
    struct TimeCase {
        std::optional<nlohmann::json> stored;
        double expect;
    };
    // A negative number or a string counts as no play time, while a fraction is kept.
    const TimeCase times[] = {{std::nullopt, 0}, {12.5, 12.5}, {-3, 0}, {"abc", 0}, {0, 0}};
    for (const auto& c : times) {
        Harness hh;
        if (c.stored) {
            auto so = hh.store();
            so->data[keys::playTime] = *c.stored;
            so->flush();
        }
        AdLog log;
        Main m(hh.platform, testSettings(), testing::fakeMakers(log));
        EXPECT_DOUBLE_EQ(m.playTime, c.expect) << (c.stored ? c.stored->dump() : "missing");
    }
}

// ---- Settle check ----

TEST_F(MainTest, SceneStartsOnTheFirstTenFramesWithin500ms) {
    struct Case {
        const char* what;
        std::vector<std::int64_t> frameMs; // gap before each frame
        int startedAfter;                  // frames until _start, 0 = not within the list
    };
    // Ten gaps of 42 ms make 420 ms and ten of 50 ms make exactly 500, which still passes; ten of
    // 60 ms make 600 and fail.
    const Case cases[] = {
        {"ten frames at 24 fps", std::vector<std::int64_t>(10, 42), 10},
        {"nine frames are not enough", std::vector<std::int64_t>(9, 42), 0},
        {"exactly 500 ms", std::vector<std::int64_t>(10, 50), 10},
        {"ten frames taking 600 ms", std::vector<std::int64_t>(10, 60), 0},
        // 600 ms for the first ten: counting restarts at the 10th frame, ten more quick ones.
        {"slow then quick",
         [] {
             std::vector<std::int64_t> v(10, 60);
             v.insert(v.end(), 10, 42);
             return v;
         }(),
         20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Harness hh;
        AdLog log;
        Main m(hh.platform, testSettings(), testing::fakeMakers(log));
        int startedAt = 0;
        for (std::size_t i = 0; i < c.frameMs.size(); ++i) {
            hh.frame(c.frameMs[i]);
            // The loading cover goes away when the title starts, so its visibility marks the
            // start. Only the first such frame is kept, numbered from 1; 0 means it has not
            // happened.
            if (!startedAt && !m.titleScene->loading->visible) startedAt = static_cast<int>(i) + 1;
        }
        EXPECT_EQ(startedAt, c.startedAfter);
    }
}

TEST_F(MainTest, SlowFramesRestartTheCountFromThatMoment) {
    launch();
    // The tenth frame comes after 600 ms, so the check fails there and restarts both the count and
    // the time. With the old time kept, the lost 600 ms would make each later count exceed 500 as
    // well.
    h.frames(10, std::int64_t{60});
    EXPECT_TRUE(main->settling());
    EXPECT_EQ(main->fpsCnt, 0);
    EXPECT_EQ(main->fpsCheckTime, h.clock.nowMs());
}

TEST_F(MainTest, InterstitialIsConsideredOnlyAfterTheTitleAndEveryThirdSceneStart) {
    store(keys::opMangaFlg, 1);
    store(keys::pushFirst, 1);
    launch();
    // With the gate open, only the count or the kind of scene can hold the advert back in this
    // test.
    inter().gate = true;
    settle(); // title: infoDialogFlg 0, nothing considered; interCnt 1
    EXPECT_EQ(main->infoDialogFlg, 1);
    EXPECT_EQ(inter().interCnt, 1);

    tapStart(); // game start 1: interCnt 1 < 3
    settle();
    EXPECT_EQ(ads.count("InterAdMC._start"), 0);
    EXPECT_EQ(inter().interCnt, 2);

    main->toTitle(); // never before the title
    // 5 is past the threshold, so only the scene being the title keeps the advert away; its start
    // still adds one.
    inter().interCnt = 5;
    settle();
    EXPECT_EQ(ads.count("InterAdMC._start"), 0);
    EXPECT_EQ(inter().interCnt, 6);

    // Just below the threshold: this start shows nothing and raises the count to 3 for the next.
    inter().interCnt = 2;
    main->toStart(); // interCnt 2
    settle();
    EXPECT_EQ(ads.count("InterAdMC._start"), 0);
    EXPECT_EQ(inter().interCnt, 3);

    main->toStart(); // interCnt 3 and the gate open: shown before this game start
    h.frames(10);
    EXPECT_EQ(ads.count("InterAdMC._start"), 1);
    // interFllg is 2 while the controller waits for the advert to close; settling() stays true for
    // that time.
    EXPECT_EQ(main->interFllg, 2);
    EXPECT_TRUE(main->settling());
    EXPECT_FALSE(main->startScene->ticking());
    h.frames(30); // the scene waits while the interstitial is on screen
    EXPECT_FALSE(main->startScene->ticking());
    // This calls nothing on the controller, which notices on its next frame. One frame is enough
    // because the ten-frame count is not run again.
    inter().visible = false; // closed by the player
    h.frame();
    EXPECT_TRUE(main->startScene->ticking());
    EXPECT_EQ(main->interFllg, 0);
    EXPECT_EQ(inter().interCnt, 1);
}

TEST_F(MainTest, ASwitchDuringTheInterstitialWaitDecidesAfresh) {
    store(keys::opMangaFlg, 1);
    store(keys::pushFirst, 1);
    launch();
    settle();
    inter().interCnt = 3;
    main->toStart();
    h.frames(10);
    ASSERT_TRUE(inter().visible);
    main->toTitle(); // say, the fifteen-minute rule
    EXPECT_FALSE(inter().visible);
    // If the old wait had survived the switch, the title would start on the first frame after the
    // advert was hidden. Nine frames with the loading cover still up show that a new count began.
    h.frames(9);
    EXPECT_TRUE(main->titleScene->loading->visible) << "the title settles like any scene";
    h.frame();
    EXPECT_FALSE(main->titleScene->loading->visible);
    EXPECT_EQ(ads.count("InterAdMC._start"), 1);
}

TEST_F(MainTest, ClosedGateOrNothingReadyStartsTheSceneAtOnce) {
    store(keys::opMangaFlg, 1);
    store(keys::pushFirst, 1);
    launch();
    settle();
    inter().interCnt = 3;
    // The gate is asked before _start, so a closed one leaves no event and the scene starts on the
    // tenth frame.
    inter().gate = false;
    main->toStart();
    settle();
    EXPECT_EQ(ads.count("InterAdMC._start"), 0);
    EXPECT_TRUE(main->startScene->ticking());

    inter().interCnt = 3;
    inter().gate = true;
    // Now _start is called and logged but returns false with nothing visible, so the scene starts
    // one frame later than with a closed gate.
    inter().ready = false;
    main->toStart();
    h.frames(10);
    EXPECT_EQ(ads.count("InterAdMC._start"), 1);
    EXPECT_FALSE(main->startScene->ticking()); // the frame of the try
    h.frame();
    EXPECT_TRUE(main->startScene->ticking());
}

// ---- Title steps ----

struct TitleCase {
    const char* what;
    std::string maker;
    // An empty value leaves the key out of the save, as on a first launch, whereas 0 is stored as
    // a 0.
    std::optional<int> pushFirst, pushYes, pushComp, install;
    bool regist, zengamen, installRequest;
    int os;
};

TEST(MainTitleSteps, PushPromptFullScreenAdvertAndInstall) {
    // The push registration runs on iOS at the first launch, and again while pushYes is 1 but
    // pushComp is 0. The full-screen advert opens only when pushFirst was already stored and no
    // registration runs. The install request goes out unless its flag is 1, independent of the
    // other two.
    const TitleCase cases[] = {
        {"first launch, desktop", "Linux desktop", {}, {}, {}, {}, false, false, true, 2},
        {"first launch, iOS", "iOS 17", {}, {}, {}, {}, true, false, true, 1},
        {"later launch", "Linux desktop", 1, {}, {}, 1, false, true, false, 0},
        {"later launch, iOS", "iOS 17", 1, 0, 0, 1, false, true, false, 0},
        {"token owed to the server", "iOS 17", 1, 1, 0, 1, true, false, false, 0},
        {"registration done", "iOS 17", 1, 1, 1, 1, false, true, false, 0},
        {"install owed", "Linux desktop", 1, {}, {}, 0, false, true, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Harness hh;
        hh.device.makerText = c.maker;
        {
            auto so = hh.store();
            if (c.pushFirst) so->data[keys::pushFirst] = *c.pushFirst;
            if (c.pushYes) so->data[keys::pushYes] = *c.pushYes;
            if (c.pushComp) so->data[keys::pushComp] = *c.pushComp;
            if (c.install) so->data[keys::install] = *c.install;
            so->flush();
        }
        AdLog log;
        Main m(hh.platform, testSettings(), testing::fakeMakers(log));
        // One frame short of the settle check, so the zero counts show that these steps belong to
        // the title's start and not to construction.
        hh.frames(9);
        EXPECT_EQ(log.count("GtPushIOS._regist") + log.count("Zengamen._start"), 0)
            << "before the title starts";
        hh.frame();
        EXPECT_EQ(log.count("GtPushIOS._regist"), c.regist ? 1 : 0);
        EXPECT_EQ(log.count("Zengamen._start"), c.zengamen ? 1 : 0);
        EXPECT_EQ(readInt(m.so->data, keys::pushFirst), 1);
        EXPECT_EQ(m.infoDialogFlg, 1);
        // The last number follows the maker text: 1 for iOS, 2 for the desktop.
        const std::string install = "install http://ads.test vako " + std::to_string(c.os);
        EXPECT_EQ(log.count(install), c.installRequest ? 1 : 0);
    }
}

TEST_F(MainTest, FullScreenAdvertOnlyAtTheFirstTitleStart) {
    store(keys::pushFirst, 1);
    launch();
    settle();
    main->toTitle();
    settle();
    EXPECT_EQ(ads.count("Zengamen._start"), 1);
    // Counts the title starts since launch; the advert belongs to the start that finds it at 0.
    EXPECT_EQ(main->infoDialogFlg, 2);
}

// ---- Music and volume ----

TEST_F(MainTest, BackgroundMusicCodes) {
    launch(); // the title asked for code 1
    ASSERT_EQ(h.audio.count("Main1Sound"), 1);
    const auto& first = h.audio.plays.back();
    EXPECT_EQ(first.passes, 30000);
    EXPECT_DOUBLE_EQ(first.gain, 0.7);

    main->setMainSound(2);
    main->setMainSound(2); // goes on
    EXPECT_EQ(h.audio.count("Main2Sound"), 1);
    EXPECT_FALSE(h.audio.plays.front().channel->playing()); // code 1 stopped

    // 99 starts the current tune anew, so two calls raise the plays of Main2Sound from 1 to 3, and
    // mainSoundFlg keeps 2 instead of taking 99.
    main->setMainSound(99); // always restarts the current music
    main->setMainSound(99);
    EXPECT_EQ(h.audio.count("Main2Sound"), 3);
    EXPECT_EQ(main->mainSoundFlg, 2);

    // Code 0 does not stop the music: it plays Main1Sound at volume 0.
    main->setMainSound(0);
    EXPECT_EQ(h.audio.plays.back().name, "Main1Sound");
    EXPECT_DOUBLE_EQ(h.audio.plays.back().gain, 0);

    const std::pair<int, const char*> tunes[] = {{3, "Main3Sound"}, {4, "Main4Sound"}, {1, "Main1Sound"}};
    for (const auto& [code, tune] : tunes) {
        main->setMainSound(code);
        EXPECT_EQ(h.audio.plays.back().name, tune);
        EXPECT_DOUBLE_EQ(h.audio.plays.back().gain, 0.7);
    }
    const auto before = h.audio.plays.size();
    main->setMainSound(7); // no such music: the old one stops, nothing plays
    EXPECT_EQ(h.audio.plays.size(), before);
    EXPECT_EQ(main->mainChannel, nullptr);
}

TEST_F(MainTest, VolumePresetsFollowTheSwitchAndSuspension) {
    launch();
    struct Case {
        int soundNg, chudan;
        bool on;
    };
    // Sound needs both soundNg 0 and chudan 0; either one at 1 is enough to silence the presets.
    const Case cases[] = {{0, 0, true}, {1, 0, false}, {0, 1, false}, {1, 1, false}};
    for (const auto& c : cases) {
        // Writing the field alone changes no volume. soundSet recomputes the presets, adjusts the
        // running channel and stores the switch.
        main->soundNg = c.soundNg;
        main->soundSet(c.chudan);
        const double k = c.on ? 1 : 0;
        EXPECT_DOUBLE_EQ(main->soundTransform0.volume, 0);
        EXPECT_DOUBLE_EQ(main->soundTransform50.volume, 0.5 * k);
        EXPECT_DOUBLE_EQ(main->soundTransform70.volume, 0.7 * k);
        EXPECT_DOUBLE_EQ(main->soundTransform100.volume, 1.0 * k);
        EXPECT_DOUBLE_EQ(main->soundTransform150.volume, 1.5 * k);
        EXPECT_DOUBLE_EQ(main->soundTransform250.volume, 2.5 * k);
        EXPECT_DOUBLE_EQ(main->clickSoundTransform.volume, 1.0 * k);
        EXPECT_DOUBLE_EQ(main->mainTransform.volume, 0.7 * k);
        EXPECT_DOUBLE_EQ(main->mainChannel->gain(), 0.7 * k) << "the music follows at once";
        // The switch is stored, not the resulting volume: in the third case the presets are 0 but
        // the stored value stays 0, so a suspension is not remembered as muting.
        EXPECT_EQ(readInt(data(), keys::soundNg, -1), c.soundNg);
    }
}

TEST_F(MainTest, SilentMusicStaysSilentWhenSoundComesOn) {
    launch();
    main->soundNg = 1;
    main->soundSet();
    // Silence chosen by code 0 has to be told apart from muting. Giving the channel the usual 0.7
    // when sound returns would make this tune audible.
    main->setMainSound(0);
    main->soundNg = 0;
    main->soundSet();
    EXPECT_DOUBLE_EQ(main->mainChannel->gain(), 0);
}

// ---- Suspension and resumption ----

TEST_F(MainTest, SuspensionSilencesStoresAndStopsFrames) {
    launch();
    settle();
    // With settle this makes 40 frames, past the 25th, where the play time first grows, so the
    // check for more than 0 holds.
    h.frames(30);
    const auto musicBefore = h.audio.plays.back().channel;
    h.device.notices.onSuspend();
    EXPECT_EQ(main->chudanFlg, 1);
    EXPECT_FALSE(h.device.keepAwake);
    EXPECT_FALSE(musicBefore->playing());
    // Rate 0 halts the frames, while fps keeps the 24 that a resume puts back.
    EXPECT_EQ(h.platform.stage->frameRate(), 0);
    EXPECT_EQ(main->fps, 24);
    EXPECT_DOUBLE_EQ(main->soundTransform100.volume, 0);
    EXPECT_EQ(readInt(data(), keys::soundNg, -1), 0) << "stored unchanged";
    EXPECT_EQ(ads.count("Ad6._chudan") + ads.count("Ad7._chudan") + ads.count("Ad8._chudan"), 3);
    // The moment of leaving is stored because the resume measures the absence from it.
    EXPECT_EQ(data()[keys::lastAppData].get<long long>(), h.clock.unixSeconds());
    EXPECT_DOUBLE_EQ(data()[keys::playTime].get<double>(), main->playTime);
    EXPECT_GT(main->playTime, 0);

    const double played = main->playTime;
    h.frames(100); // no frames while suspended
    EXPECT_DOUBLE_EQ(main->playTime, played);

    h.device.notices.onSuspend(); // repeated: nothing
    EXPECT_EQ(ads.count("Ad6._chudan"), 1);
}

TEST_F(MainTest, ResumeWithoutSuspendChangesNothing) {
    launch();
    settle();
    const auto playsBefore = h.audio.plays.size();
    // chudanFlg is 0, so the resume has nothing to undo; running it anyway would restart the music
    // and add a play.
    h.device.notices.onResume();
    EXPECT_EQ(h.audio.plays.size(), playsBefore);
    EXPECT_EQ(ads.count("Ad6._onActive"), 0);
}

struct AwayCase {
    const char* what;
    std::int64_t awayS;
    bool clearLastAppData;
    bool backToTitle;
};

TEST(MainResume, FifteenMinuteRule) {
    // The limit is inclusive: 899 s keeps the game and 900 s leads to the title. Without
    // lastAppData the absence cannot be measured, so even an hour keeps the game.
    const AwayCase cases[] = {
        {"899 s", 899, false, false},
        {"900 s", 900, false, true},
        {"an hour", 3600, false, true},
        {"no lastAppData", 3600, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Harness hh;
        {
            auto so = hh.store();
            so->data[keys::opMangaFlg] = 1;
            so->data[keys::pushFirst] = 1;
            so->flush();
        }
        AdLog log;
        Main m(hh.platform, testSettings(), testing::fakeMakers(log));
        hh.frames(10);
        m.titleScene->_startTap();
        hh.frames(10);
        ASSERT_NE(m.startScene, nullptr);
        // Kept to compare addresses: an equal pointer afterwards shows that the same scene went
        // on.
        auto* scene = m.startScene.get();
        // 2 is below the threshold, so an advert on resume cannot come from the count, and the 0
        // expected after a return to the title is a real reset.
        m.interAdMC->interCnt = 2;

        hh.device.notices.onSuspend();
        // Erased after the suspension because the suspension writes it.
        if (c.clearLastAppData) m.so->data.erase(keys::lastAppData);
        hh.clock.advance(c.awayS * 1000);
        hh.device.notices.onResume();

        EXPECT_EQ(m.chudanFlg, 0);
        EXPECT_TRUE(hh.device.keepAwake);
        EXPECT_EQ(hh.platform.stage->frameRate(), 24);
        EXPECT_DOUBLE_EQ(m.soundTransform100.volume, 1.0);
        if (c.backToTitle) {
            EXPECT_EQ(m.startScene, nullptr);
            ASSERT_NE(m.titleScene, nullptr);
            // At 0 the next title start counts as a first one, which gives the second full-screen
            // advert below.
            EXPECT_EQ(m.infoDialogFlg, 0);
            EXPECT_EQ(m.interAdMC->interCnt, 0);
            EXPECT_EQ(log.count("InterAdMC._start"), 0);
            hh.frames(10); // the next title start shows the full-screen advert again
            EXPECT_EQ(log.count("Zengamen._start"), 2);
        } else {
            EXPECT_EQ(m.startScene.get(), scene);
            EXPECT_EQ(log.count("InterAdMC._start"), 1) << "the game scene asks for the interstitial";
            EXPECT_EQ(log.count("Ad6._onActive"), 0) << "the slots wait for the interstitial";
        }
    }
}

// Back from a short absence to the game: the interstitial (and, through it, the banners) waits
// while a promotion or the full-screen advert is open over the screen.
TEST(MainResume, AnOpenOverlayKeepsTheInterstitialAway) {
    const struct {
        const char* what;
        int open; // 0 nothing, 1 the night's promotion, 2 the title's promotion, 3 the full-screen advert
        bool interstitial;
    } cases[] = {
        {"nothing open", 0, true},
        {"the night's promotion", 1, false},
        {"the title's promotion", 2, false},
        {"the full-screen advert", 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Harness hh;
        {
            auto so = hh.store();
            so->data[keys::opMangaFlg] = 1;
            so->data[keys::pushFirst] = 1;
            so->flush();
        }
        AdLog log;
        Main m(hh.platform, testSettings(), testing::fakeMakers(log));
        hh.frames(10);
        m.titleScene->_startTap();
        hh.frames(10);
        ASSERT_NE(m.startScene, nullptr);
        if (c.open == 1) {
            m.call_appJisha_start();
            m.ad_appJisha->_start();
        } else if (c.open == 2) {
            m.ad_appPro->_start();
        } else if (c.open == 3) {
            m.ad_zengamen->_start();
        }
        hh.frames(2);
        const auto inter = log.count("InterAdMC._start");
        const auto active = log.count("Ad8._onActive");
        hh.device.notices.onSuspend();
        hh.clock.advance(60'000);
        hh.device.notices.onResume();
        EXPECT_EQ(log.count("InterAdMC._start"), inter + (c.interstitial ? 1 : 0));
        EXPECT_EQ(log.count("Ad8._onActive"), active) << "the banners stay away meanwhile";
        EXPECT_NE(m.startScene, nullptr);
    }
}

TEST_F(MainTest, ResumeRestartsTheMusicAndBringsBannersBackOutsideTheGame) {
    store(keys::pushFirst, 1);
    launch();
    settle();
    h.device.notices.onSuspend();
    h.clock.advance(10'000);
    // Counted after the suspension, so the one extra play belongs to the resume.
    const int before = h.audio.count("Main1Sound");
    h.device.notices.onResume();
    EXPECT_EQ(h.audio.count("Main1Sound"), before + 1);
    EXPECT_DOUBLE_EQ(h.audio.plays.back().gain, 0.7);
    // The full-screen advert was started at the title: its page is wanted, so no banners.
    EXPECT_EQ(ads.count("Ad8._onActive"), 0);

    // With the inner slot stopped the full-screen advert is no longer wanted, so the second resume
    // wakes the three slots, one _onActive each.
    main->ad_zengamen->adZengamen->_stop();
    h.device.notices.onSuspend();
    h.device.notices.onResume();
    EXPECT_EQ(ads.count("Ad6._onActive") + ads.count("Ad7._onActive") + ads.count("Ad8._onActive"), 3);
}

TEST_F(MainTest, ExitStoresThePlayTimeAndEndsWithZero) {
    launch();
    // The play time reaches 1 at frame 25 and 2 at frame 49. The exit has to write it, since the
    // check reads the store's data.
    h.frames(49);
    h.device.notices.onExit();
    EXPECT_EQ(h.device.exitCode, 0);
    EXPECT_DOUBLE_EQ(data()[keys::playTime].get<double>(), 2);
}

TEST_F(MainTest, PlayTimeCountsFrames) {
    store(keys::playTime, 10.25);
    launch();
    // Frames count from launch, settling included. The first 24 change nothing and the 25th adds
    // one to the stored 10.25; the next step comes 24 frames later.
    h.frames(24);
    EXPECT_DOUBLE_EQ(main->playTime, 10.25);
    h.frame();
    EXPECT_DOUBLE_EQ(main->playTime, 11.25);
    h.frames(23);
    EXPECT_DOUBLE_EQ(main->playTime, 11.25);
    h.frame();
    EXPECT_DOUBLE_EQ(main->playTime, 12.25);
}

// ---- Scene teardown and advert callbacks ----

TEST_F(MainTest, SceneSwitchStopsOverlaysThatWereStarted) {
    store(keys::pushFirst, 1);
    store(keys::opMangaFlg, 1);
    launch();
    settle(); // the full-screen advert was started
    // The fake start does not move the overlay, so its position is set by hand; the switch then
    // has a started slot and a position to undo.
    main->ad_zengamen->x = 0;
    main->ad_appPro->adZengamen->_start();
    main->ad_appPro->x = 0;
    // Set without a call to _start; being visible is enough for the switch to call _stop.
    inter().visible = true;
    main->toStart();
    EXPECT_EQ(main->ad_zengamen->adZengamen->StartFlg, 0);
    EXPECT_EQ(main->ad_zengamen->x, -3000);
    EXPECT_EQ(main->ad_appPro->adZengamen->StartFlg, 0);
    EXPECT_EQ(main->ad_appPro->x, -3000);
    EXPECT_EQ(main->ad_appJisha->x, -3000);
    EXPECT_EQ(ads.count("InterAdMC._stop"), 1);
}

TEST_F(MainTest, AdvertCallbacksSuspendAndResumeTheSlots) {
    launch();
    main->call_zengamen_ok();
    main->call_appJisha_start();
    // Slot 8 stands for the group. Two calls give two _chudan and the three below give three
    // _onActive, so repeated calls are neither paired nor merged.
    EXPECT_EQ(ads.count("Ad8._chudan"), 2);
    main->call_zengamen_ng();
    main->call_zengamen_stop(0);
    main->call_appJisha_stop(0);
    EXPECT_EQ(ads.count("Ad8._onActive"), 3);
    // No scene holds a frame for these numbers: nothing happens, nothing fails.
    for (int n : {6, 7, 8, 999}) {
        main->callBackAdOK(n);
        main->callBackAdNG(n);
    }
}

TEST_F(MainTest, AdvertFramesFollowTheirSlotWhereverTheyAreDrawn) {
    store(keys::opMangaFlg, 1);
    launch();
    auto frame = std::make_shared<platform::Shape>();
    // The callbacks find a frame by this name, waku followed by the slot number.
    frame->name = "waku7";
    main->titleScene->addChild(frame);
    main->callBackAdNG(7);
    EXPECT_FALSE(frame->visible);
    main->callBackAdOK(7);
    EXPECT_TRUE(frame->visible);
    main->callBackAdNG(8); // another slot's frame: untouched
    EXPECT_TRUE(frame->visible);

    main->toStart();
    // A frame inside the help pop-up: the drawn help when the layout has one, else a stand-in.
    auto* pop = dynamic_cast<platform::DisplayObjectContainer*>(main->startScene->getChildByName("help_pop"));
    if (!pop) {
        auto standIn = std::make_shared<platform::MovieClip>();
        standIn->name = "help_pop";
        // The raw pointer is used after standIn goes out of scope, so the clip has to be added to
        // the scene, which keeps it alive.
        pop = standIn.get();
        main->startScene->addChild(standIn);
    }
    auto inPop = std::make_shared<platform::Shape>();
    inPop->name = "waku6";
    // The frame sits one level below the scene, so it is found only by looking inside help_pop as
    // well as among the scene's own children.
    pop->addChild(inPop);
    main->callBackAdNG(6);
    EXPECT_FALSE(inPop->visible);
    main->callBackAdOK(6);
    EXPECT_TRUE(inPop->visible);
}

} // namespace
} // namespace vako
