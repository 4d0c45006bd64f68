// The day cycle on the game scene: the clock and its pace, the four phase changes with what
// they save, open and play, VIP days, anniversaries, the tutorial steps, the music of each
// phase and the pause on suspension. The dialogs are driven through the scene operations they
// call.
#include "day_harness.hpp"
#include "inn/Guest.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vako {
namespace {

using daytest::DayHarness;

TEST(DayCycle, BuiltSceneRestsAtNightWithTheNightMusic) {
    DayHarness h;
    h.start();
    StartScene& s = h.scene();
    EXPECT_EQ(s.nightFlg, 1);
    EXPECT_EQ(s.dayFlg, 0);
    EXPECT_EQ(s.gameFlg, 0);
    EXPECT_EQ(s.timeCnt, 300);
    EXPECT_EQ(h.bgm(), 2);
    EXPECT_TRUE(s.menu_pop.shown());
    EXPECT_FALSE(s.pause_btn->visible);
    EXPECT_FALSE(s.speed_btn->visible);
    EXPECT_FALSE(s.skip_btn->visible);
    EXPECT_EQ(h.board().time_text->text, "AM 05:00");
    EXPECT_EQ(h.board()._in->x, -787);
    EXPECT_EQ(h.board().money_text->text, "200G");
    EXPECT_EQ(h.board().dayCnt_text->text, "1日目(水)");
    EXPECT_EQ(h.board().roomNum_text->text, "へやすう:2");
    // The night's clock stands still however long the player stays.
    h.tp.step(200);
    EXPECT_EQ(s.timeCnt, 300);
    EXPECT_EQ(h.board().time_text->text, "AM 05:00");
}

TEST(DayCycle, ADayTakesSixTicksAMinuteAndAThirdOfTheFramesInSpeedMode) {
    DayHarness h;
    h.start();
    StartScene& s = h.scene();
    // A new scene counts the first minute from a frame count of 0: one tick more.
    h.beginDay();
    EXPECT_EQ(h.framesToDayEnd(), 720 * 6 + 1);
    EXPECT_EQ(s.timeCnt, 1140);
    // The count goes on across days, so from now on a day is exactly 720 x 6 ticks.
    const int carried = s.frameCnt;
    h.toNight();
    h.beginDay();
    EXPECT_EQ(s.frameCnt, carried) << "frameCnt is not reset by a new day";
    EXPECT_EQ(h.framesToDayEnd(), 720 * 6);

    h.toNight();
    h.beginDay();
    s._speed();
    EXPECT_EQ(h.framesToDayEnd(), 720 * 6 / 3);
}

TEST(DayCycle, ClockTextAtTheDaysStartItsEndAndAllNight) {
    DayHarness h;
    h.start();
    StartScene& s = h.scene();
    h.beginDay();
    h.tp.step(1);
    EXPECT_EQ(h.board().time_text->text, "AM 07:00");
    EXPECT_EQ(h.board()._in->x, 0);
    h.tp.step(6 * 300);
    EXPECT_EQ(s.timeCnt, 720);
    EXPECT_EQ(h.board().time_text->text, "PM 12:00");
    ASSERT_GT(h.framesToDayEnd(), 0);
    EXPECT_EQ(h.board().time_text->text, "PM 19:00");
    EXPECT_EQ(h.board()._in->x, -650);
    h.tp.step(30); // the day-end banner and the result wait with the clock at 19:00
    EXPECT_EQ(h.board().time_text->text, "PM 19:00");
    h.toNight();
    h.tp.step(1);
    EXPECT_EQ(h.board().time_text->text, "AM 05:00");
    EXPECT_EQ(h.board()._in->x, -787);
}

TEST(DayCycle, TheDayEndsWithinSixTicksOfASkip) {
    DayHarness h;
    h.start();
    StartScene& s = h.scene();
    h.beginDay();
    h.tp.step(100);
    s.roomStatArray[0] = 1; // a guest still on the way to the room
    s.roomStatArray[1] = 3; // a guest on the way out
    s._skip_btn();
    EXPECT_TRUE(s.skip_pop.shown());
    EXPECT_FALSE(s.ticking());
    const int before = s.timeCnt;
    h.tp.step(20);
    EXPECT_EQ(s.timeCnt, before) << "the confirmation stops the clock";
    // The confirmation's yes.
    s.closeSkipPop();
    s.skip();
    EXPECT_TRUE(s.ticking());
    EXPECT_EQ(s.roomStatArray[0], 2);
    EXPECT_EQ(s.roomStatArray[1], 0);
    const int frames = h.framesToDayEnd();
    EXPECT_GE(frames, 1);
    EXPECT_LE(frames, 6);
    EXPECT_GE(h.data()[keys::roomSerifNoArray(0)].get<int>(), 0) << "a skipped-in guest gets a conversation";
}

TEST(DayCycle, SkipButtonAppearsOnceEveryRoomHasBeenTaken) {
    DayHarness h;
    h.start();
    StartScene& s = h.scene();
    h.beginDay();
    h.tp.step(2);
    EXPECT_FALSE(s.skip_btn->visible);
    s.addCheckIn(1);
    h.tp.step(1);
    EXPECT_FALSE(s.skip_btn->visible);
    s.addCheckIn(1);
    h.tp.step(1);
    EXPECT_TRUE(s.skip_btn->visible);
    ASSERT_GT(h.framesToDayEnd(), 0);
    EXPECT_FALSE(s.skip_btn->visible) << "hidden at the day's end";
}

TEST(DayCycle, VipDaysFallOnEveryDayWhoseWeekdayIsSunday) {
    const struct {
        int day;
        int vipDayCnt;
    } cases[] = {{1, 3}, {3, 5}, {4, 6}, {5, 0}, {6, 1}, {12, 0}, {19, 0}, {26, 0}, {18, 6}};
    for (const auto& c : cases) {
        DayHarness h([&](nlohmann::json& d) { d[keys::dayCnt] = c.day; });
        EXPECT_EQ(h.scene().vipDayCnt, c.vipDayCnt) << "day " << c.day;
    }
}

TEST(DayCycle, DaysThreeAndFourCountDownToTheFirstVipDayOnFive) {
    // The start confirmation's countdown is 7 - vipDayCnt days.
    DayHarness h([](nlohmann::json& d) { d[keys::dayCnt] = 3; });
    h.start();
    StartScene& s = h.scene();
    EXPECT_EQ(7 - s.vipDayCnt, 2);
    h.beginDay();
    EXPECT_EQ(h.bgm(), 1);
    EXPECT_FALSE(s.vipDay_pop.shown());
    ASSERT_GT(h.framesToDayEnd(), 0);
    h.toNight();
    EXPECT_EQ(s.dayCnt, 4);
    EXPECT_EQ(7 - s.vipDayCnt, 1);
    h.beginDay();
    ASSERT_GT(h.framesToDayEnd(), 0);
    h.toNight();
    EXPECT_EQ(s.dayCnt, 5);
    EXPECT_EQ(s.vipDayCnt, 0);

    // Day 5: the banner leads to the VIP notice with its sound and the VIP music.
    s.endNight();
    s.startDay();
    EXPECT_EQ(h.bgm(), 0);
    EXPECT_EQ(h.plays("VipDaySound"), 0);
    s.closeStartDayPop();
    EXPECT_EQ(h.bgm(), 4);
    EXPECT_TRUE(s.vipDay_pop.shown());
    ASSERT_EQ(h.plays("VipDaySound"), 1);
    EXPECT_DOUBLE_EQ(h.tp.audio.last("VipDaySound")->gain, 1.0);
    s.closeVipDayPop();
    EXPECT_FALSE(s.vipDay_pop.shown());
    EXPECT_EQ(h.bgm(), 4);
}

TEST(DayCycle, MusicAndSoundsOfEachPhase) {
    DayHarness h;
    h.start();
    StartScene& s = h.scene();
    EXPECT_EQ(h.bgm(), 2);
    s.endNight();
    s.startDay();
    EXPECT_EQ(h.bgm(), 0);
    EXPECT_TRUE(s.startDay_pop.shown());
    ASSERT_NE(h.tp.audio.last("StartDaySound"), nullptr);
    EXPECT_DOUBLE_EQ(h.tp.audio.last("StartDaySound")->gain, 0.7);
    s.closeStartDayPop();
    EXPECT_FALSE(s.startDay_pop.shown());
    EXPECT_EQ(h.bgm(), 1);
    ASSERT_GT(h.framesToDayEnd(), 0);
    EXPECT_EQ(h.bgm(), 0);
    EXPECT_TRUE(s.endDay_pop.shown());
    ASSERT_NE(h.tp.audio.last("EndDaySound"), nullptr);
    EXPECT_DOUBLE_EQ(h.tp.audio.last("EndDaySound")->gain, 0.7);
    s.closeEndDayPop();
    EXPECT_FALSE(s.endDay_pop.shown());
    EXPECT_TRUE(s.result_pop.shown());
    EXPECT_EQ(h.bgm(), 0);
    EXPECT_EQ(s.nightFlg, 0);
    s.closeResultPop();
    EXPECT_FALSE(s.result_pop.shown());
    EXPECT_EQ(s.nightFlg, 1);
    EXPECT_EQ(h.bgm(), 2);
}

TEST(DayCycle, PhaseFlagsAndButtonsThroughTheCycle) {
    DayHarness h;
    h.start();
    StartScene& s = h.scene();
    s.endNight();
    EXPECT_EQ(s.nightFlg, 0);
    s.startDay();
    EXPECT_EQ(s.dayFlg, 1);
    EXPECT_EQ(s.gameFlg, 1);
    EXPECT_EQ(s.timeCnt, 420);
    EXPECT_TRUE(s.pause_btn->visible);
    EXPECT_TRUE(s.speed_btn->visible);
    EXPECT_FALSE(s.menu_pop.shown());
    EXPECT_FALSE(s.getChildByName("yami_mc")->visible);
    s.closeStartDayPop();
    ASSERT_GT(h.framesToDayEnd(), 0);
    EXPECT_EQ(s.dayFlg, 0);
    EXPECT_EQ(s.gameFlg, 0);
    EXPECT_EQ(s.nightFlg, 0);
    EXPECT_FALSE(s.pause_btn->visible) << "pause and speed are the running day's";
    EXPECT_FALSE(s.speed_btn->visible);
    h.toNight();
    EXPECT_EQ(s.nightFlg, 1);
    EXPECT_EQ(s.timeCnt, 300);
    EXPECT_EQ(s.checkIn, 0);
    EXPECT_FALSE(s.pause_btn->visible);
    EXPECT_FALSE(s.speed_btn->visible);
    EXPECT_TRUE(s.getChildByName("yami_mc")->visible);
    EXPECT_TRUE(s.menu_pop.shown());
    EXPECT_EQ(h.board().dayCnt_text->text, "2日目(木)");
}

TEST(DayCycle, DayEndSavesTheGameEvenWhenNothingHappened) {
    // A new game stores neither the day, the room count nor the staff until the first day ends.
    DayHarness h({}, true);
    h.start();
    StartScene& s = h.scene();
    s.closeTutoPop1();
    EXPECT_FALSE(h.data().contains(keys::roomNum));
    EXPECT_FALSE(h.data().contains(keys::dayCnt));
    s.addMoney(35); // earned by day: kept in memory only until the day's end
    h.beginDay();
    s.chara_field->setRaitenKankaku(1000000000); // nobody comes
    EXPECT_EQ(h.saved(keys::money), 200);
    ASSERT_GT(h.framesToDayEnd(), 0);
    EXPECT_EQ(h.saved(keys::money), 235);
    EXPECT_EQ(h.saved(keys::dayCnt), 2);
    EXPECT_EQ(h.saved(keys::roomNum), 2);
    EXPECT_EQ(h.saved(keys::totalGuest), 0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(h.saved(keys::roomTypeArray(i)), 2);
        EXPECT_EQ(h.saved(keys::roomStatArray(i)), 0);
        EXPECT_EQ(h.saved(keys::roomGuestArray(i)), -1);
        EXPECT_EQ(h.saved(keys::roomGomiArray(i)), 0);
        EXPECT_EQ(h.saved(keys::roomBedArray(i)), 0);
        EXPECT_EQ(h.saved(keys::roomSerifNoArray(i)), -1);
        EXPECT_EQ(h.saved(keys::roomSerifKidokuArray(i)), 0);
    }
}

TEST(DayCycle, DayEndSavesRoomsAndDrawsTonightsConversations) {
    DayHarness h([](nlohmann::json& d) {
        d[keys::roomNum] = 4;
        for (int i = 0; i < 4; ++i)
            d[keys::roomTypeArray(i)] = 2 + i;
    });
    h.start();
    StartScene& s = h.scene();
    h.beginDay();
    // The last tick before 19:00, with a guest in each state.
    s.timeCnt = 1139;
    s.frameCnt = 6;
    s.roomStatArray = {1, 2, 3, 0};
    s.roomGuestArray = {4, 23, 7, -1};
    s.roomGomiArray[2] = 1;
    s.roomBedArray[2] = 1;
    s.roomSerifKidokuArray = {1, 1, 1, 1};
    s.checkIn = 3;
    s.play_loop();
    ASSERT_EQ(s.dayFlg, 0);
    EXPECT_EQ(h.saved(keys::roomNum), 4);
    const int types[] = {2, 3, 4, 5};
    const int stats[] = {1, 2, 3, 0};
    const int guests[] = {4, 23, 7, -1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(h.saved(keys::roomTypeArray(i)), types[i]) << i;
        EXPECT_EQ(h.saved(keys::roomStatArray(i)), stats[i]) << i;
        EXPECT_EQ(h.saved(keys::roomGuestArray(i)), guests[i]) << i;
        EXPECT_EQ(h.saved(keys::roomGomiArray(i)), i == 2 ? 1 : 0) << i;
        EXPECT_EQ(h.saved(keys::roomBedArray(i)), i == 2 ? 1 : 0) << i;
        EXPECT_EQ(h.saved(keys::roomSerifKidokuArray(i)), 0) << i;
        EXPECT_EQ(h.saved(keys::roomSerifNoArray(i)), s.roomSerifNoArray[i]) << i;
    }
    // Occupancy 1 (still walking to the room) and 2 get a conversation, the others none.
    for (int i : {0, 1}) {
        EXPECT_GE(s.roomSerifNoArray[i], 0);
        EXPECT_LE(s.roomSerifNoArray[i], 149);
    }
    EXPECT_EQ(s.roomSerifNoArray[2], -1);
    EXPECT_EQ(s.roomSerifNoArray[3], -1);
    EXPECT_EQ(h.saved(keys::totalGuest), 3);
    EXPECT_EQ(s.totalGuest, 3);
}

TEST(DayCycle, SpeedModeIsOffAtEveryDayStart) {
    DayHarness h;
    h.start();
    StartScene& s = h.scene();
    h.beginDay();
    s._speed();
    EXPECT_EQ(s.speedMode, 1);
    EXPECT_EQ(s.speed_btn->currentFrame(), 2);
    ASSERT_GT(h.framesToDayEnd(), 0);
    EXPECT_EQ(s.speedMode, 0);
    EXPECT_EQ(s.speed_btn->currentFrame(), 1);
    h.toNight();
    h.beginDay();
    EXPECT_EQ(s.speedMode, 0);
    const int t = s.timeCnt;
    h.tp.step(6 * 10);
    EXPECT_EQ(s.timeCnt, t + 10) << "one tick a frame";
}

TEST(DayCycle, AnniversariesOnePerNightTillTheMilestonesRunOut) {
    DayHarness h([](nlohmann::json& d) { d[keys::totalGuest] = 120; });
    h.start();
    StartScene& s = h.scene();
    // The first night celebrates 50.
    EXPECT_TRUE(s.kinen_pop.shown());
    ASSERT_EQ(h.plays("KinenSound"), 1);
    EXPECT_DOUBLE_EQ(h.tp.audio.last("KinenSound")->gain, 1.5);
    s.closeKinenPop();
    EXPECT_FALSE(s.kinen_pop.shown());
    EXPECT_EQ(s.kinenNo, 1);
    EXPECT_EQ(h.saved(keys::kinenNo), 1);
    // The next night celebrates 100.
    h.beginDay();
    ASSERT_GT(h.framesToDayEnd(), 0);
    h.toNight();
    EXPECT_TRUE(s.kinen_pop.shown());
    EXPECT_EQ(h.plays("KinenSound"), 2);
    s.closeKinenPop();
    EXPECT_EQ(h.saved(keys::kinenNo), 2);
    // 500 is far off.
    h.beginDay();
    ASSERT_GT(h.framesToDayEnd(), 0);
    h.toNight();
    EXPECT_FALSE(s.kinen_pop.shown());
    EXPECT_EQ(h.plays("KinenSound"), 2);
}

TEST(DayCycle, AnAnniversaryLeftOpenComesAgainNextTime) {
    {
        DayHarness h([](nlohmann::json& d) { d[keys::totalGuest] = 60; });
        EXPECT_TRUE(h.scene().kinen_pop.shown());
        // Left without closing: kinenNo stays 0 in the store.
        EXPECT_EQ(h.saved(keys::kinenNo), 0);
    }
    DayHarness again([](nlohmann::json& d) {
        d[keys::totalGuest] = 60;
        d[keys::kinenNo] = 0;
    });
    EXPECT_TRUE(again.scene().kinen_pop.shown());
    EXPECT_EQ(again.scene().kinenNo, 0);
}

TEST(DayCycle, NoAnniversaryAfterTheTenth) {
    DayHarness h([](nlohmann::json& d) {
        d[keys::totalGuest] = 5000000;
        d[keys::kinenNo] = 10;
    });
    EXPECT_FALSE(h.scene().kinen_pop.shown());
    EXPECT_EQ(h.plays("KinenSound"), 0);
}

TEST(DayCycle, TutorialsOnTheFirstNightAndAfterTheFirstDay) {
    DayHarness h({}, true);
    h.start();
    StartScene& s = h.scene();
    EXPECT_EQ(s.tutoFlg, 0);
    EXPECT_TRUE(s.tuto_pop1.shown());
    EXPECT_FALSE(s.tuto_pop2.shown());
    s.closeTutoPop1();
    EXPECT_FALSE(s.tuto_pop1.shown());
    EXPECT_EQ(h.saved(keys::tutoFlg), 1);
    h.beginDay();
    ASSERT_GT(h.framesToDayEnd(), 0);
    EXPECT_EQ(s.tutoFlg, 2);
    EXPECT_EQ(h.saved(keys::tutoFlg), 2);
    EXPECT_FALSE(s.tuto_pop2.shown()) << "not before the night";
    h.toNight();
    EXPECT_TRUE(s.tuto_pop2.shown());
    s.closeTutoPop2();
    EXPECT_EQ(h.saved(keys::tutoFlg), 3);
    h.beginDay();
    ASSERT_GT(h.framesToDayEnd(), 0);
    h.toNight();
    EXPECT_FALSE(s.tuto_pop2.shown());
    EXPECT_EQ(s.tutoFlg, 3);
}

TEST(DayCycle, TutorialStagesOnEnteringTheGame) {
    const struct {
        int stored;
        bool first, second;
    } cases[] = {{0, true, false}, {1, false, false}, {2, false, true}, {3, false, false}};
    for (const auto& c : cases) {
        DayHarness h([&](nlohmann::json& d) { d[keys::tutoFlg] = c.stored; });
        EXPECT_EQ(h.scene().tuto_pop1.shown(), c.first) << c.stored;
        EXPECT_EQ(h.scene().tuto_pop2.shown(), c.second) << c.stored;
    }
}

TEST(DayCycle, TheFirstTutorialClosedOnlyAfterTheFirstDayStillAdvances) {
    // Closing the first page late (after day 1 ended) leaves the game in stage 1, so the
    // next day's end brings the second page.
    DayHarness h({}, true);
    h.start();
    StartScene& s = h.scene();
    h.beginDay();
    ASSERT_GT(h.framesToDayEnd(), 0);
    EXPECT_EQ(s.tutoFlg, 0);
    s.closeTutoPop1();
    h.toNight();
    EXPECT_FALSE(s.tuto_pop2.shown());
    h.beginDay();
    ASSERT_GT(h.framesToDayEnd(), 0);
    h.toNight();
    EXPECT_TRUE(s.tuto_pop2.shown());
}

TEST(DayCycle, SuspendingDuringADayPausesItAndTheClockResumesWhereItStood) {
    DayHarness h;
    h.start();
    StartScene& s = h.scene();
    h.beginDay();
    h.tp.step(60);
    const int t = s.timeCnt;
    const int f = s.frameCnt;
    h.tp.device.suspend();
    EXPECT_TRUE(s.pause_pop.shown());
    EXPECT_FALSE(s.ticking());
    EXPECT_EQ(h.plays("PauseSound"), 1);
    h.tp.device.resume();
    h.tp.step(100);
    EXPECT_EQ(s.timeCnt, t);
    EXPECT_EQ(s.frameCnt, f);
    // A second suspension with the pause still open opens nothing more.
    h.tp.device.suspend();
    EXPECT_EQ(h.plays("PauseSound"), 1);
    h.tp.device.resume();
    h.tp.step(1);
    s.closePausePop();
    EXPECT_FALSE(s.pause_pop.shown());
    EXPECT_TRUE(s.ticking());
    EXPECT_EQ(h.plays("RestartSound"), 1);
    h.tp.step(6);
    EXPECT_EQ(s.timeCnt, t + 1);
}

TEST(DayCycle, SuspendingAtNightOrDuringTheDayEndOpensNoPause) {
    DayHarness h;
    h.start();
    StartScene& s = h.scene();
    h.tp.device.suspend();
    EXPECT_FALSE(s.pause_pop.shown());
    h.tp.device.resume();
    h.tp.step(1);
    EXPECT_TRUE(s.ticking());
    h.beginDay();
    ASSERT_GT(h.framesToDayEnd(), 0);
    h.tp.device.suspend();
    EXPECT_FALSE(s.pause_pop.shown());
    EXPECT_EQ(h.plays("PauseSound"), 0);
    h.tp.device.resume();
}

TEST(DayCycle, PauseButtonStopsTheDayUntilClosed) {
    DayHarness h;
    h.start();
    StartScene& s = h.scene();
    h.beginDay();
    h.tp.step(7);
    const int t = s.timeCnt;
    s._pause_btn();
    EXPECT_EQ(h.plays("ClickSound"), 1);
    EXPECT_TRUE(s.pause_pop.shown());
    ASSERT_NE(h.tp.audio.last("PauseSound"), nullptr);
    EXPECT_DOUBLE_EQ(h.tp.audio.last("PauseSound")->gain, 1.0);
    h.tp.step(60);
    EXPECT_EQ(s.timeCnt, t);
    s.closePausePop();
    h.tp.step(60);
    EXPECT_EQ(s.timeCnt, t + 10);
}

// In speed mode the day may end on the first of a frame's three ticks; the other two still
// run, so the walkers take their three steps in that frame as in every other.
TEST(DayCycle, InSpeedModeTheFrameThatEndsTheDayRunsAllThreeTicks) {
    DayHarness h;
    h.start();
    StartScene& s = h.scene();
    h.beginDay();
    s.chara_field->setRaitenKankaku(1000000000); // nobody else comes in
    s._speed();
    Guest& g = *s.chara_field->guest(0);
    g._set(3);
    g.raiten(); // at the entrance, bound for the desk
    h.tp.step(1);
    ASSERT_EQ(g.targetFlg, 1) << "walking the first stretch";
    // The first tick of the next frame moves the clock to 19:00.
    s.timeCnt = s.DAY_END_TIME - 1;
    s.frameCnt = s.FRAME_CNT_MAX;
    const double x = g.x, y = g.y;
    h.tp.step(1);
    ASSERT_EQ(s.dayFlg, 0);
    EXPECT_EQ(std::abs(g.x - x) + std::abs(g.y - y), 3 * Guest::SPEED);
    EXPECT_EQ(s.timeCnt, s.DAY_END_TIME);
}

// The pause and the skip confirmation each hold the tick; it runs again only when the second
// of them closes, in either order: here the game was suspended while the skip confirmation
// was open.
TEST(DayCycle, TheTickRunsAgainOnlyWhenNeitherThePauseNorTheSkipConfirmationIsOpen) {
    for (bool skipClosesFirst : {false, true}) {
        SCOPED_TRACE(skipClosesFirst ? "skip closed first" : "pause closed first");
        DayHarness h;
        h.start();
        StartScene& s = h.scene();
        h.beginDay();
        s.checkIn = s.roomNum;
        h.tp.step(1);
        ASSERT_TRUE(s.skip_btn->visible);
        h.tp.tap(530, 800);
        ASSERT_TRUE(s.skip_pop.shown());
        h.tp.device.suspend();
        h.tp.device.resume();
        ASSERT_TRUE(s.pause_pop.shown());
        const int t = s.timeCnt;
        const int f = s.frameCnt;
        if (skipClosesFirst) {
            s.closeSkipPop();
        } else {
            s.closePausePop();
        }
        EXPECT_FALSE(s.ticking());
        h.tp.step(30);
        EXPECT_EQ(s.timeCnt, t);
        EXPECT_EQ(s.frameCnt, f);
        if (skipClosesFirst) {
            s.closePausePop();
        } else {
            s.closeSkipPop();
        }
        EXPECT_TRUE(s.ticking());
        h.tp.step(6);
        EXPECT_EQ(s.timeCnt, t + 1);
    }
}

// Closing either dialog never starts the tick of a scene that is not running: one still
// waiting for the controller's start, or one already torn down.
TEST(DayCycle, ClosingThePauseOrTheSkipConfirmationLeavesAStoppedSceneStopped) {
    {
        SCOPED_TRACE("not yet started");
        DayHarness h;
        StartScene& s = h.scene();
        ASSERT_FALSE(s.ticking());
        s.closeSkipPop();
        s.closePausePop();
        EXPECT_FALSE(s.ticking());
    }
    {
        SCOPED_TRACE("torn down");
        DayHarness h;
        h.start();
        StartScene& s = h.scene();
        h.beginDay();
        s._pause_btn();
        s._remove();
        s.closePausePop();
        s.closeSkipPop();
        EXPECT_FALSE(s.ticking());
        const int t = s.timeCnt;
        h.tp.step(12);
        EXPECT_EQ(s.timeCnt, t);
    }
}

TEST(DayCycle, ADayEndClosesTheDialogsOfTheDay) {
    DayHarness h;
    h.start();
    StartScene& s = h.scene();
    h.beginDay();
    s.refoPopRoomNo = 1; // a room panel left open
    ASSERT_GT(h.framesToDayEnd(), 0);
    EXPECT_EQ(s.refoPopRoomNo, -1);
    EXPECT_TRUE(s.ticking());
}

} // namespace
} // namespace vako

namespace vako {
namespace {

TEST(DayCycle, OnAVipDayEveryGuestIsTheVipAndPaysTenTimesTheRate) {
    daytest::DayHarness h([](nlohmann::json& d) { d[keys::dayCnt] = 12; });
    h.start();
    StartScene& s = h.scene();
    ASSERT_EQ(s.vipDayCnt, 0);
    h.beginDay();
    for (int f = 0; f < 6 * 720 && s.todayStayIncome == 0; ++f)
        s.play_loop();
    ASSERT_GT(s.checkIn, 0);
    for (int i = 0; i < s.roomNum; ++i) {
        if (s.roomStatArray[i] != 0) {
            EXPECT_EQ(s.roomGuestArray[i], 23) << i;
        }
    }
    EXPECT_EQ(s.todayStayIncome, 10 * 15) << "a type-2 room's rate, ten times";
}

} // namespace
} // namespace vako
