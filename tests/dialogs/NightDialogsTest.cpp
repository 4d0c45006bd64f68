// The night's and the day's dialogs in the running game, driven by taps on their drawn
// buttons: the VIP bar on each eve, the start confirmation's no, the result's timeline and
// its tap-to-skip, a day without guests, the anniversary over two nightfalls and a restart,
// the records (rate, play time, opening replay), the help's pages, the pause and the skip.
#include "app/MangaScene.hpp"
#include "app/OpeningMovie.hpp"
#include "dialogs/HelpPop.hpp"
#include "dialogs/KinenPop.hpp"
#include "dialogs/KirokuPop.hpp"
#include "dialogs/MenuPop.hpp"
#include "dialogs/PausePop.hpp"
#include "dialogs/PopButton.hpp"
#include "dialogs/ResultPop.hpp"
#include "dialogs/SDKakuninPop.hpp"
#include "dialogs/SkipPop.hpp"
#include "dialogs/StartDayPop.hpp"
#include "night_harness.hpp"
#include "platform/case_name.hpp"

#include <gtest/gtest.h>

namespace vako {
namespace {

using nighttest::NightHarness;

/// From the night menu to a running day: start, yes, the banner's end.
void openTheInn(NightHarness& n) {
    // An ASSERT in a helper leaves only the helper. Callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE so that the test stops as well.
    auto& s = n.scene();
    n.tap(s.menu_pop->start_btn, "start_btn");
    n.tap(s.startDayKakunin_pop->yes_btn, "yes_btn");
    ASSERT_EQ(s.dayFlg, 1);
    // The day already runs while its banner is up, so dayFlg alone does not mean that the scene is
    // free for taps. The limit of 80 turns a banner that never leaves into a failure, not an
    // endless loop.
    ASSERT_TRUE(n.framesUntil([&] { return !s.startDay_pop.shown(); }, 80));
}

/// From a running day to the result standing at its first frame.
void endTheDay(NightHarness& n) {
    auto& s = n.scene();
    // Calls the scene directly, not through the skip button, so the day can end here without its
    // rooms being full.
    s.skip();
    ASSERT_TRUE(n.framesUntil([&] { return s.result_pop.shown(); }, 80));
}

// ---------------------------------------------------------------- the VIP bar

struct VipEve {
    std::string what;
    int day; // the day the confirmation would start
    bool shown;
    // Compared only when the bar is shown, like the text; the hidden cases carry 0 and an empty
    // string as fillers.
    int frame; // the bar's look
    std::string text;
};

void PrintTo(const VipEve& c, std::ostream* os) {
    *os << c.what;
}

class VipBar : public ::testing::TestWithParam<VipEve> {};

TEST_P(VipBar, ShowsTheCountdownOrTheVipLookOnTheEve) {
    const auto& c = GetParam();
    NightHarness n([&](nlohmann::json& d) { d[keys::dayCnt] = c.day; });
    auto& s = n.scene();
    n.tap(s.menu_pop->start_btn, "start_btn");
    ASSERT_TRUE(s.startDayKakunin_pop.shown());
    auto* bar = s.startDayKakunin_pop->vipInfo_bar;
    ASSERT_NE(bar, nullptr);
    // The bar must exist on every day; only its visibility tells an eve from other days.
    EXPECT_EQ(bar->visible, c.shown);
    if (c.shown) {
        EXPECT_EQ(bar->currentFrame(), c.frame);
        EXPECT_EQ(s.startDayKakunin_pop->info_text->text, c.text);
    }
}

// Days 5 and 12 have the VIP look, seven days apart. The countdown covers the two days before: day
// 3 says 2, day 4 says 1, and day 10 says 2 again for day 12. Days 1, 2 and 6 lie further off and
// show no bar.
INSTANTIATE_TEST_SUITE_P(Eves, VipBar,
                         ::testing::Values(VipEve{"day3_two_days", 3, true, 1, "VIPﾃﾞｰまであと2日"},
                                           VipEve{"day4_one_day", 4, true, 1, "VIPﾃﾞｰまであと1日"},
                                           VipEve{"day5_vip_look", 5, true, 2, ""},
                                           VipEve{"day12_vip_look", 12, true, 2, ""},
                                           VipEve{"day1_hidden", 1, false, 0, ""},
                                           VipEve{"day2_hidden", 2, false, 0, ""},
                                           VipEve{"day6_hidden", 6, false, 0, ""},
                                           VipEve{"day10_two_days", 10, true, 1, "VIPﾃﾞｰまであと2日"}),
                         testcase::ByWhat{});

TEST(DayStartConfirmation, NoLeavesTheNightAsItWas) {
    NightHarness n;
    auto& s = n.scene();
    // Sounds are compared with a count taken beforehand, so whatever played while the game started
    // does not matter.
    const int clicks = n.plays("ClickSound");
    n.tap(s.menu_pop->start_btn, "start_btn");
    n.tap(s.startDayKakunin_pop->no_btn, "no_btn");
    EXPECT_FALSE(s.startDayKakunin_pop.shown());
    EXPECT_EQ(s.nightFlg, 1);
    EXPECT_EQ(s.dayFlg, 0);
    EXPECT_EQ(s.dayCnt, 1);
    EXPECT_TRUE(s.menu_pop.shown());
    EXPECT_FALSE(s.menu_pop->start_btn->pressed()) << "the finger lifted over the confirmation";
    // One click for the start button and one for no.
    EXPECT_EQ(n.plays("ClickSound"), clicks + 2);
    // The menu still answers.
    n.tap(s.menu_pop->start_btn, "start_btn");
    EXPECT_TRUE(s.startDayKakunin_pop.shown());
}

TEST(VipNotice, FollowsTheBannerOnTheVipDayAndATapAnywhereClosesItWithoutAClick) {
    // Starts on day 5, the first day with the VIP look in the table above.
    NightHarness n([](nlohmann::json& d) { d[keys::dayCnt] = 5; });
    auto& s = n.scene();
    ASSERT_NO_FATAL_FAILURE(openTheInn(n));
    ASSERT_TRUE(s.vipDay_pop.shown());
    EXPECT_EQ(n.main->mainSoundFlg, 4);
    EXPECT_EQ(n.plays("VipDaySound"), 1);
    const int clicks = n.plays("ClickSound");
    // Taps bare screen coordinates, not a button, to show that the notice takes a tap even at the
    // edge.
    n.h.tap(40, 900); // a corner of the notice
    EXPECT_FALSE(s.vipDay_pop.shown());
    EXPECT_EQ(n.plays("ClickSound"), clicks);
    EXPECT_EQ(s.dayFlg, 1);
}

// ---------------------------------------------------------------- the result

TEST(Result, LinesAppearOnTheirFramesWithTheirTalkSounds) {
    NightHarness n;
    auto& s = n.scene();
    ASSERT_NO_FATAL_FAILURE(openTheInn(n));
    ASSERT_NO_FATAL_FAILURE(endTheDay(n));
    auto* r = s.result_pop.get();
    ASSERT_NE(r, nullptr);
    // The result stands at frame 2 once opened.
    const struct {
        int frame;
        platform::DisplayObject* line;
        // A running total: the lines at frames 30 and 60 come without a sound, so the total stays
        // at 3 and at 5 there.
        int talks; // talk sounds so far
    } steps[] = {{5, r->day_text, 1},         {15, r->checkIn_text, 2},       {25, r->uriage_text, 3},
                 {30, r->stayIncome_text, 3}, {40, r->serviceIncome_text, 4}, {50, r->totalIncome_text, 5},
                 {60, r->close_btn, 5}};
    const int talks0 = n.plays("HanasuSound");
    for (const auto& st : steps) {
        // Checked while the clip still stands at the step before, so the line for frame 15 must be
        // hidden at frame 5. The steps have to stay in rising order, as the clip only plays
        // forward here.
        EXPECT_FALSE(st.line->visible) << "before frame " << st.frame;
        ASSERT_TRUE(n.framesUntil([&] { return r->currentFrame() == st.frame; }, 80)) << st.frame;
        EXPECT_TRUE(st.line->visible) << "at frame " << st.frame;
        EXPECT_EQ(n.plays("HanasuSound") - talks0, st.talks) << "at frame " << st.frame;
    }
    n.h.frames(30);
    EXPECT_EQ(r->currentFrame(), 60) << "the result stops on its last frame";
    // A day without guests: nothing but zeros.
    EXPECT_EQ(r->day_text->text, "1日目");
    EXPECT_EQ(r->checkIn_text->text, "りようしゃ：0めい");
    EXPECT_EQ(r->stayIncome_text->text, "しゅくはく：0G");
    EXPECT_EQ(r->serviceIncome_text->text, "サービス：0G");
    EXPECT_EQ(r->totalIncome_text->text, "ごうけい：0G");
    EXPECT_EQ(n.ads.count("Ad7._setOnly(170,420,300,250,300)"), 1);
    EXPECT_GE(n.ads.count("Ad7._start"), 1);
    // The marker hides itself; the innkeeper's note shows until an advert covers it.
    EXPECT_FALSE(r->ad_300_250->visible);
    // The cast gives null for a missing child as well as for one of another type, so the assertion
    // below covers both.
    auto* tip = dynamic_cast<platform::DisplayObjectContainer*>(r->getChildByName("tip"));
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->visible);
    auto* tipText = dynamic_cast<platform::TextField*>(tip->getChildByName("tip_text"));
    ASSERT_NE(tipText, nullptr);
    EXPECT_FALSE(tipText->text.empty());
}

struct SkipAt {
    std::string what;
    // The clip's frame at the tap is three higher: 16 here means a tap on frame 19.
    int framesBeforeTap;
    bool skips = true; // false: too late, the clip ends by itself
};

void PrintTo(const SkipAt& c, std::ostream* os) {
    *os << c.what;
}

class ResultSkip : public ::testing::TestWithParam<SkipAt> {};

TEST_P(ResultSkip, ATapShowsEverythingWithoutTheRemainingTalkAndASecondTapDoesNothing) {
    NightHarness n;
    auto& s = n.scene();
    ASSERT_NO_FATAL_FAILURE(openTheInn(n));
    ASSERT_NO_FATAL_FAILURE(endTheDay(n));
    auto* r = s.result_pop.get();
    const auto& c = GetParam();
    n.h.frames(c.framesBeforeTap);
    // Opened on frame 2, it has played one more by the time the player sees it.
    const int tappedAt = 3 + c.framesBeforeTap;
    // Makes sure the tap falls on the frame the case is about; if the opening took longer, the
    // cases would test other moments than their names say.
    ASSERT_EQ(r->currentFrame(), tappedAt);
    const int talks = n.plays("HanasuSound");
    n.h.tap(320, 160); // anywhere on the dialog
    for (auto* line :
         {r->day_text, r->checkIn_text, r->stayIncome_text, r->serviceIncome_text, r->totalIncome_text})
        EXPECT_TRUE(line->visible);
    EXPECT_TRUE(r->uriage_text->visible);
    // By frame 59 all the text lines are up, but the close button only comes with frame 60. A tap
    // that still skips brings it at once; one on frame 59 leaves it hidden.
    EXPECT_EQ(r->close_btn->visible, c.skips);
    EXPECT_EQ(r->currentFrame(), c.skips ? ResultPop::LAST_FRAME : tappedAt);
    // Enough for the longest rest: a tap on frame 3 leaves 57 frames to the end. A skip that only
    // showed the lines but let the clip play on would be heard here.
    n.h.frames(70);
    EXPECT_EQ(n.plays("HanasuSound"), talks) << "no talk sounds after the skip";
    EXPECT_EQ(r->currentFrame(), ResultPop::LAST_FRAME);
    n.h.tap(320, 160);
    EXPECT_TRUE(s.result_pop.shown()) << "only the close button lets night fall";
    EXPECT_EQ(s.nightFlg, 0);
    n.tap(r->close_btn, "close_btn");
    EXPECT_FALSE(s.result_pop.shown());
    EXPECT_EQ(s.nightFlg, 1);
    // The advert stops once, although the dialog was tapped twice before it was closed.
    EXPECT_EQ(n.ads.count("Ad7._stop"), 1);
}

// With three added, the taps fall on frames 3, 19, 48, 58 and 59. Frame 19 lies between the lines
// of 15 and 25, frame 48 just before the total at 50, and 59 is the first that is too late.
INSTANTIATE_TEST_SUITE_P(Moments, ResultSkip,
                         ::testing::Values(SkipAt{"at_once", 0}, SkipAt{"after_two_lines", 16},
                                           SkipAt{"before_the_total", 45},
                                           SkipAt{"before_the_second_to_last_frame", 55},
                                           SkipAt{"on_the_second_to_last_frame", 56, false}),
                         testcase::ByWhat{});

// ---------------------------------------------------------------- the anniversary

TEST(Anniversary, OneMilestoneANightfallAndItsMoneySurvivesARestart) {
    // 120 guests have passed both the 50 and the 100 milestone with neither celebrated yet, so two
    // are due at once.
    NightHarness n([](nlohmann::json& d) {
        d[keys::totalGuest] = 120;
        d[keys::kinenNo] = 0;
        d[keys::money] = 200;
    });
    auto* k = n.scene().kinen_pop.get();
    // No tap leads here: the notice opens by itself when the night begins.
    ASSERT_TRUE(n.scene().kinen_pop.shown());
    EXPECT_EQ(k->totalGuest_text->text, "50にん");
    EXPECT_EQ(k->money_text->text, "きねんの おいわいきんが とどいた！\n500Gをてにいれた！");
    const int clicks = n.plays("ClickSound");
    n.tap(k->close_btn, "close_btn");
    EXPECT_EQ(n.plays("ClickSound"), clicks) << "the notice closes without a click";
    EXPECT_EQ(n.plays("CoinSound"), 1);
    EXPECT_EQ(n.plays("VipCoinSound"), 1);
    // The 200 from the start plus the gift of 500.
    EXPECT_EQ(n.scene().money, 700);
    EXPECT_FALSE(n.scene().kinen_pop.shown()) << "one celebration a nightfall";

    n.restart();
    // Without a save the money would be back at 200 and the first milestone would be celebrated
    // again. The dialog is fetched anew from here on, as k belongs to the scene before the
    // restart.
    EXPECT_EQ(n.scene().money, 700);
    EXPECT_EQ(n.scene().kinenNo, 1);
    ASSERT_TRUE(n.scene().kinen_pop.shown()) << "the next nightfall celebrates the next milestone";
    EXPECT_EQ(n.scene().kinen_pop->totalGuest_text->text, "100にん");
    n.tap(n.scene().kinen_pop->close_btn, "close_btn");
    // The second gift is 1000: 700 + 1000 = 1700.
    EXPECT_EQ(n.scene().money, 1700);
    n.restart();
    EXPECT_FALSE(n.scene().kinen_pop.shown()) << "120 guests reach no third milestone";
    EXPECT_EQ(n.scene().money, 1700);
}

// ---------------------------------------------------------------- the records

TEST(Records, PlayTimeReadsHoursMinutesAndSecondsWithTwoDigitsAtLeast) {
    const struct {
        // Fractions are cut off, not rounded: 59.9 still reads 59 seconds. 3725 is 3600 + 2 * 60 +
        // 5, so 01:02:05, and from 360000 on the hours take a third digit.
        double seconds;
        const char* text;
    } cases[] = {{3725, "01:02:05"},  {0, "00:00:00"},       {59.9, "00:00:59"},  {3600, "01:00:00"},
                 {86399, "23:59:59"}, {360000, "100:00:00"}, {359999, "99:59:59"}};
    for (const auto& c : cases)
        EXPECT_EQ(KirokuPop::playTimeText(c.seconds), c.text) << c.seconds;
}

TEST(Records, CompletionRateCountsRepliesOutOfTwoHundred) {
    std::array<int, 150> none{};
    std::array<int, 150> some{};
    // A 1 or a 10 counts as one reply and an 11 as two. These four entries make 1 + 1 + 2 + 1 = 5,
    // and 5 of 200 is 2.50.
    some[0] = 1;
    some[1] = 10;
    some[2] = 11;
    some[60] = 1;
    std::array<int, 150> all{};
    // The full score: 50 entries with two replies and 100 with one make the 200.
    for (int i = 0; i < 150; ++i)
        all[static_cast<std::size_t>(i)] = i < 50 ? 11 : 1;
    std::array<int, 150> one{};
    one[149] = 1;
    EXPECT_EQ(KirokuPop::compPerText(none), "0.00");
    EXPECT_EQ(KirokuPop::compPerText(one), "0.50");
    EXPECT_EQ(KirokuPop::compPerText(some), "2.50");
    EXPECT_EQ(KirokuPop::compPerText(all), "100.00");
}

TEST(Records, ShowTheFiguresAndThePlayTimeFromTheNextSecond) {
    NightHarness n([](nlohmann::json& d) {
        d[keys::money] = 1234;
        d[keys::totalGuest] = 42;
        d[keys::kinenNo] = 1;
    });
    auto& s = n.scene();
    // One second short of 01:02:05, so the next second that the open records show is known
    // exactly.
    n.main->playTime = 3724;
    n.tap(s.menu_pop->kiroku_btn, "kiroku_btn");
    ASSERT_TRUE(s.kiroku_pop.shown());
    auto* k = s.kiroku_pop.get();
    EXPECT_EQ(k->money_text->text, "しょじきん：1234Ｇ");
    // Two rooms and one member of staff are the harness's own starting values; the edit above does
    // not set them.
    EXPECT_EQ(k->roomNum_text->text, "へやすう：2へや");
    EXPECT_EQ(k->staff_text->text, "スタッフ：1めい");
    EXPECT_EQ(k->totalGuest_text->text, "りようしゃごうけい：42めい");
    EXPECT_EQ(k->compPer_text->text, "ぬすみぎきコンプりつ：0.00％");
    const std::string before = k->playTime_text->text;
    EXPECT_EQ(n.ads.count("Ad7._setOnly(170,380,300,250,300)"), 1);
    // Waits for a change, not for a fixed number of frames, since the second may turn at any point
    // after opening.
    ASSERT_TRUE(n.framesUntil([&] { return k->playTime_text->text != before; }, 30));
    EXPECT_EQ(k->playTime_text->text, "プレイじかん：01:02:05");
    n.tap(k->close_btn, "close_btn");
    EXPECT_FALSE(s.kiroku_pop.shown());
    EXPECT_EQ(k->stat, 0);
    // As long as the open records were given to show a new second, so a display that still ran
    // would be caught.
    n.h.frames(30);
    EXPECT_EQ(k->playTime_text->text, "プレイじかん：01:02:05") << "closed records stay as they were";
}

TEST(Records, NoKeepsTheRecordsAndYesPlaysTheOpeningAndComesBackToTheGame) {
    NightHarness n([](nlohmann::json& d) { d[keys::dayCnt] = 4; });
    auto& s = n.scene();
    n.tap(s.menu_pop->kiroku_btn, "kiroku_btn");
    auto* k = s.kiroku_pop.get();
    n.tap(k->op_btn, "op_btn");
    // The confirmation is part of the records dialog, so its visible flag is checked, not a slot
    // of the scene.
    ASSERT_TRUE(k->kakunin_pop->visible);
    n.tap(k->no_btn, "no_btn");
    EXPECT_FALSE(k->kakunin_pop->visible);
    EXPECT_TRUE(s.kiroku_pop.shown());
    // Asking a second time also shows that a no leaves the button working.
    n.tap(k->op_btn, "op_btn");
    n.tap(k->yes_btn, "yes_btn");
    n.h.frames(2);
    ASSERT_NE(n.main->mangaScene, nullptr) << "the opening story plays";
    // The scene is gone from here on, so s and k must not be used again; later lines ask the
    // harness for the new one.
    EXPECT_EQ(n.main->startScene, nullptr);
    // The story ends when a start scene exists again. The limit of 1500 frames keeps a story that
    // hangs from blocking the whole run.
    for (int frame = 0; !n.main->startScene; ++frame) {
        ASSERT_LT(frame, 1500) << "the story did not end";
        n.h.frame();
        // The story stops at places until it is tapped. The frame just played may have removed the
        // manga scene, so the pointer is checked first.
        if (n.main->mangaScene && n.main->mangaScene->op_manga->waitingForTap()) n.h.tap(320, 480);
    }
    n.h.frames(10);
    EXPECT_EQ(n.scene().nightFlg, 1);
    EXPECT_EQ(n.scene().dayCnt, 4) << "the game goes on where it was";
    EXPECT_TRUE(n.scene().menu_pop.shown());
}

// ---------------------------------------------------------------- the help

TEST(Help, OpensOnTheFirstPageWhicheverPageWasShownLast) {
    NightHarness n;
    auto& s = n.scene();
    n.tap(s.menu_pop->list[0], "list0");
    ASSERT_TRUE(s.help_pop.shown());
    auto* help = s.help_pop.get();
    EXPECT_EQ(help->setsumei->currentFrame(), 1);
    // Topics count from 0 and pages from 1, so topic 4 shows page 5. The order jumps forward and
    // back, so merely turning to the next page would not pass.
    for (int topic : {4, 6, 2}) {
        const int clicks = n.plays("ClickSound");
        n.tap(help->list[static_cast<std::size_t>(topic)], "topic");
        EXPECT_EQ(help->pageNo, topic + 1);
        EXPECT_EQ(help->setsumei->currentFrame(), topic + 1);
        EXPECT_EQ(help->_cursor->x, help->list[static_cast<std::size_t>(topic)]->x);
        EXPECT_EQ(n.plays("ClickSound"), clicks + 1);
    }
    n.tap(help->close_btn, "close_btn");
    EXPECT_FALSE(s.help_pop.shown());
    n.tap(s.menu_pop->list[0], "list0");
    // The help was closed on page 3. The same pointer is read after reopening, so the slot has to
    // keep its dialog when it closes.
    EXPECT_EQ(help->pageNo, 1);
    EXPECT_EQ(help->setsumei->currentFrame(), 1);
    EXPECT_EQ(help->_cursor->x, help->list[0]->x);
    // Row i puts the cursor at (i + 1) * LIST_HEIGHT + 30; the help is row 0.
    EXPECT_EQ(s.menu_pop->_cursor->y, MenuPop::LIST_HEIGHT + 30);
}

TEST(Menu, RecommendedAppsMoveTheCursorAndStartThePromotion) {
    NightHarness n;
    auto& s = n.scene();
    const int clicks = n.plays("ClickSound");
    n.tap(s.menu_pop->list[1], "list1");
    EXPECT_EQ(s.menu_pop->_cursor->y, 2 * MenuPop::LIST_HEIGHT + 30);
    EXPECT_EQ(s.menu_pop->_cursor->x, s.menu_pop->CURSOR_STD_X);
    // This one tap makes two clicks, unlike a help topic, which makes one.
    EXPECT_EQ(n.plays("ClickSound"), clicks + 2);
    EXPECT_FALSE(s.help_pop.shown());
    // The advert slots are suspended first, then the kind-1 promotion starts.
    const auto chudan = n.ads.indexOf("Ad7._chudan");
    const auto promo = n.ads.indexOf("Appjisha1._start");
    // Proves that the promotion was recorded at all; an index past the end would make the
    // comparison of the order below meaningless.
    ASSERT_LT(promo, n.ads.events.size());
    EXPECT_LT(chudan, promo);
}

TEST(Menu, HiringOpensTheHiringDialogWithAClick) {
    NightHarness n;
    auto& s = n.scene();
    const int clicks = n.plays("ClickSound");
    n.tap(s.menu_pop->koyou_btn, "koyou_btn");
    EXPECT_TRUE(s.koyou_pop.shown());
    EXPECT_GE(n.plays("ClickSound"), clicks + 1);
}

// ---------------------------------------------------------------- the pause and the skip

TEST(Pause, StopsTheClockAndResumesExactlyWhereItStopped) {
    NightHarness n;
    auto& s = n.scene();
    ASSERT_NO_FATAL_FAILURE(openTheInn(n));
    // Lets the clock run first, so that a resume which started again from zero would be noticed.
    n.h.frames(100);
    const int time = s.timeCnt, frame = s.frameCnt;
    n.tap(s.pause_btn, "pause_btn");
    ASSERT_TRUE(s.pause_pop.shown());
    EXPECT_FALSE(s.ticking());
    EXPECT_EQ(n.plays("PauseSound"), 1);
    EXPECT_GE(n.ads.count("Ad6._start"), 1);
    n.h.frames(200);
    EXPECT_EQ(s.timeCnt, time);
    EXPECT_EQ(s.frameCnt, frame);
    // The slot may have been stopped before, so only the one stop added by closing counts.
    const int adStops = n.ads.count("Ad6._stop");
    n.tap(s.pause_pop->close_btn, "close_btn");
    EXPECT_EQ(n.ads.count("Ad6._stop"), adStops + 1);
    EXPECT_FALSE(s.pause_pop.shown());
    EXPECT_TRUE(s.ticking());
    EXPECT_EQ(n.plays("RestartSound"), 1);
    // Compared right after the closing tap: resuming must not itself add or lose a tick.
    EXPECT_EQ(s.timeCnt, time);
    EXPECT_EQ(s.frameCnt, frame);
    n.h.frames(12);
    // Six frames make one step of timeCnt. Adding both counters up gives the same result wherever
    // in a step the pause fell: 16 steps and 4 frames are 100, and twelve frames later 112.
    EXPECT_EQ(s.timeCnt * 6 + s.frameCnt, time * 6 + frame + 12) << "twelve ticks on, as if never paused";
    EXPECT_EQ(n.ads.count("Ad6._setOnly(20,180,600,500,900)"), 1);
}

TEST(Skip, YesEndsTheDayWithinSixTicksAndNoGoesOn) {
    NightHarness n;
    auto& s = n.scene();
    ASSERT_NO_FATAL_FAILURE(openTheInn(n));
    // Filled directly, without waiting for guests; the frame after it lets the scene notice and
    // show the button.
    s.checkIn = s.roomNum; // every room taken
    n.h.frame();
    ASSERT_TRUE(s.skip_btn->visible);
    n.tap(s.skip_btn, "skip_btn");
    ASSERT_TRUE(s.skip_pop.shown());
    EXPECT_FALSE(s.ticking());
    n.tap(s.skip_pop->no_btn, "no_btn");
    EXPECT_FALSE(s.skip_pop.shown());
    EXPECT_TRUE(s.ticking());
    EXPECT_EQ(s.dayFlg, 1);
    n.tap(s.skip_btn, "skip_btn");
    n.tap(s.skip_pop->yes_btn, "yes_btn");
    // Yes only moves the clock to the end of the day. The day itself ends in a later tick, so
    // dayFlg is still 1 when the loop starts.
    EXPECT_EQ(s.timeCnt, StartScene::DAY_END_TIME);
    int ticks = 0;
    // Runs up to 10 ticks, more than the 6 allowed, so a day that ends a little late still shows
    // its tick count in the failure.
    while (s.dayFlg == 1 && ticks < 10) {
        n.h.frame();
        ++ticks;
    }
    EXPECT_EQ(s.dayFlg, 0);
    EXPECT_LE(ticks, 6);
    EXPECT_TRUE(s.endDay_pop.shown());
}

} // namespace
} // namespace vako
