// Timers against the fake clock.
#include "platform/testing/testing.hpp"

#include <gtest/gtest.h>

using namespace vako::platform;
using vako::platform::fakes::FakeClock;

TEST(Timers, TimeoutFiresOnceWhenDue) {
    FakeClock clock;
    Timers timers(clock);
    int calls = 0;
    const auto id = timers.setTimeout(100, [&] { ++calls; });
    EXPECT_EQ(timers.msUntilNext(), 100);
    clock.advance(99);
    timers.fireDue();
    EXPECT_EQ(calls, 0);
    clock.advance(1);
    timers.fireDue();
    timers.fireDue();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(timers.active(id));
    EXPECT_EQ(timers.msUntilNext(), -1);
}

// The next beat counts from the time that was due, not from the time of the call. The call at 140
// was due at 100, so the next is due at 200 and comes at 210; counted from 140 it would be due at
// 240 and come at 280.
TEST(Timers, IntervalKeepsPhaseAndSkipsMissedBeats) {
    FakeClock clock;
    Timers timers(clock);
    std::vector<std::int64_t> at;
    timers.setInterval(100, [&] { at.push_back(clock.nowMs()); });
    for (int i = 0; i < 5; ++i) {
        clock.advance(70);
        timers.fireDue();
    }
    // Due at 100, 200, 300; checked at 70, 140, 210, 280, 350.
    EXPECT_EQ(at, (std::vector<std::int64_t>{140, 210, 350}));
    clock.advance(1000); // a stall: one call, then back on the 100 ms beat
    timers.fireDue();
    EXPECT_EQ(at.size(), 4u);
    EXPECT_EQ(timers.msUntilNext(), 50); // now 1350, next beat 1400
}

TEST(Timers, FireInDueOrderAndClearWorksWhileFiring) {
    FakeClock clock;
    Timers timers(clock);
    std::string log;
    // Declared before the callbacks because setInterval returns its id after the lambda is built;
    // the reference capture lets the callback read the id when it finally runs.
    Timers::Id self = 0, victim = 0;
    timers.setTimeout(30, [&] { log += "c"; });
    self = timers.setInterval(10, [&] {
        log += "a";
        timers.clear(self);
        timers.clear(victim);
    });
    victim = timers.setTimeout(20, [&] { log += "b"; });
    timers.clear(12345); // unknown ids are ignored
    clock.advance(50);
    timers.fireDue();
    // "c" was added first but is due last, so the order is by due time. "b" was due in this same
    // pass, at 20, and clearing it at 10 still stops it.
    EXPECT_EQ(log, "ac");
    EXPECT_FALSE(timers.active(self));
}

TEST(Timers, TimersSetWhileFiringWaitForTheNextPass) {
    FakeClock clock;
    Timers timers(clock);
    int inner = 0;
    timers.setTimeout(0, [&] { timers.setTimeout(0, [&] { ++inner; }); });
    timers.fireDue();
    // The inner timer is due at once, but a pass leaves alone what was added during it. Otherwise
    // a callback that sets itself again with no delay would keep one pass running for ever.
    EXPECT_EQ(inner, 0);
    timers.fireDue();
    EXPECT_EQ(inner, 1);
}

TEST(Timers, ZeroIntervalDoesNotSpin) {
    FakeClock clock;
    Timers timers(clock);
    int calls = 0;
    timers.setInterval(0, [&] { ++calls; });
    clock.advance(5);
    timers.fireDue();
    EXPECT_EQ(calls, 1);
}

TEST(FakeClock, TwentyFourFramesMakeOneSecond) {
    FakeClock clock;
    clock.advanceFrames(1);
    // A frame is 1000 / 24 = 41.67 ms and reads as 41. The fraction must be carried: 24 frames of
    // 41 ms would make 984, not 1000.
    EXPECT_EQ(clock.nowMs(), 41);
    clock.advanceFrames(23);
    EXPECT_EQ(clock.nowMs(), 1000);
    clock.advanceFrames(48);
    EXPECT_EQ(clock.nowMs(), 3000);
    clock.setUnixSeconds(1800000000);
    EXPECT_EQ(clock.unixSeconds(), 1800000000);
    clock.advance(2500);
    EXPECT_EQ(clock.unixSeconds(), 1800000002);
}

TEST(Fakes, AudioDeviceAndLogRecord) {
    vako::platform::fakes::TestPlatform tp;
    // Names in this list replace one another: starting Main2Sound stops Main1Sound.
    tp.audio.music = {"Main1Sound", "Main2Sound"};
    auto click = tp.audio.sound("ClickSound")->play(2.5, 3);
    click->setGain(0.5);
    auto m1 = tp.audio.sound("Main1Sound")->play(1);
    auto m2 = tp.audio.sound("Main2Sound")->play(1);
    EXPECT_FALSE(m1->playing());
    EXPECT_TRUE(m2->playing());
    ASSERT_NE(tp.audio.last("ClickSound"), nullptr);
    EXPECT_EQ(tp.audio.last("ClickSound")->passes, 3);
    EXPECT_EQ(tp.audio.last("ClickSound")->channel->gains, (std::vector<double>{2.5, 0.5}));
    EXPECT_EQ(tp.audio.count("Main1Sound"), 1);

    bool suspended = false;
    tp.device.setNotices({[&] { suspended = true; }, {}, {}});
    tp.device.suspend();
    tp.device.resume(); // no receiver: nothing happens
    EXPECT_TRUE(suspended);
    tp.device.setKeepAwake(true);
    tp.device.exitApp(0);
    EXPECT_EQ(tp.device.keepAwakeCalls, (std::vector<bool>{true}));
    EXPECT_EQ(tp.device.exitCode, 0);

    const auto p = tp.platform();
    p.log->line("hello");
    EXPECT_EQ(tp.log.lines, (std::vector<std::string>{"hello"}));
    EXPECT_TRUE(std::filesystem::is_directory(p.storageDir));
    EXPECT_EQ(Stage::current(), &tp.stage);
}

TEST(Fakes, TapAnObjectHitsItsCentreOrHitArea) {
    vako::platform::fakes::TestPlatform tp;
    auto btn = std::make_shared<MovieClip>();
    btn->name = "btn";
    btn->x = 100;
    btn->y = 200;
    btn->addChild(std::make_shared<Picture>("b.svg", Rect{0, 0, 40, 20}));
    tp.stage.addChild(btn);
    int downs = 0;
    btn->addEventListener(EventType::MOUSE_DOWN, &downs, [&](Event&) { ++downs; });
    const Point p = tp.tap(*btn);
    // The picture is 40 by 20, so its centre lies 20 and 10 from the button's origin at 100, 200.
    EXPECT_DOUBLE_EQ(p.x, 120);
    EXPECT_DOUBLE_EQ(p.y, 210);
    EXPECT_EQ(downs, 1);
    auto area = std::make_shared<Shape>();
    area->rect = {-100, -100, 20, 20};
    area->visible = false;
    btn->addChild(area);
    btn->hitArea = area.get();
    const Point q = tp.tap(*btn);
    // The hit area spans -100 to -80 inside the button, centre -90, which is 10 on the stage. It
    // counts although it is invisible.
    EXPECT_DOUBLE_EQ(q.x, 10);
    EXPECT_EQ(downs, 2);
}

TEST(Timers, MutableCallbacksKeepTheirState) {
    FakeClock clock;
    Timers timers(clock);
    int seen = 0;
    timers.setInterval(10, [&seen, count = 0]() mutable { seen = ++count; });
    for (int i = 0; i < 3; ++i) {
        clock.advance(10);
        timers.fireDue();
    }
    // The count lives in the closure. Running a fresh copy of the callback each time would leave
    // seen at 1.
    EXPECT_EQ(seen, 3);
}
