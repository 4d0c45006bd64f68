// Frame pacing: frames keep to k * 1000 / fps whatever the wake-up jitter, stop at frame
// rate 0, and never come in bursts after a stall.
#include "platform/frame_pacer.hpp"
#include "platform/sdl/headless.hpp"

#include <gtest/gtest.h>

namespace sdl = vako::platform::sdl;

TEST(SdlFramePacer, FirstCallRendersAtOnceThenOnSchedule) {
    vako::platform::FramePacer p;
    EXPECT_TRUE(p.frameDue(1000, 24));
    EXPECT_EQ(p.msUntilNext(1000, 24), 41);
    EXPECT_FALSE(p.frameDue(1040, 24));
    EXPECT_TRUE(p.frameDue(1041, 24));
    // Frame 2 is due at 1000 + 2000 / 24 = 1083, not 1041 + 41.
    EXPECT_EQ(p.msUntilNext(1050, 24), 33);
    EXPECT_FALSE(p.frameDue(1082, 24));
    EXPECT_TRUE(p.frameDue(1083, 24));
}

TEST(SdlFramePacer, LateWakeUpsDoNotDrift) {
    vako::platform::FramePacer p;
    long frames = 0;
    // Wake up 9 ms late every time: a sleep(41) loop would make only 200 frames in 10 s.
    for (std::int64_t now = 0; now < 10000;) {
        if (p.frameDue(now, 24)) ++frames;
        now += p.msUntilNext(now, 24) + 9;
    }
    EXPECT_NEAR(frames, 240, 1);
}

TEST(SdlFramePacer, AStallRestartsTheScheduleInsteadOfABurst) {
    vako::platform::FramePacer p;
    EXPECT_TRUE(p.frameDue(0, 24));
    EXPECT_TRUE(p.frameDue(2000, 24)); // one frame for the whole stall
    EXPECT_FALSE(p.frameDue(2001, 24));
    EXPECT_EQ(p.msUntilNext(2001, 24), 40);
}

TEST(SdlFramePacer, ThreeWholeFramesBehindIsAStall) {
    // At 24 fps frame 1 is due at 41 ms and a frame period is 125 / 3 ms.
    vako::platform::FramePacer late;
    EXPECT_TRUE(late.frameDue(0, 24));
    EXPECT_TRUE(late.frameDue(165, 24)); // 124 ms behind: still catching up
    EXPECT_TRUE(late.frameDue(166, 24));
    vako::platform::FramePacer stalled;
    EXPECT_TRUE(stalled.frameDue(0, 24));
    EXPECT_TRUE(stalled.frameDue(166, 24)); // 125 ms behind: a new schedule
    EXPECT_FALSE(stalled.frameDue(200, 24));
    EXPECT_EQ(stalled.msUntilNext(200, 24), 7);
}

TEST(SdlFramePacer, RateZeroMeansNoFramesAndAFreshStartAfter) {
    vako::platform::FramePacer p;
    EXPECT_TRUE(p.frameDue(0, 24));
    EXPECT_FALSE(p.frameDue(100, 0));
    EXPECT_EQ(p.msUntilNext(100, 0), -1);
    EXPECT_TRUE(p.frameDue(5000, 24));
    EXPECT_EQ(p.msUntilNext(5000, 24), 41);
}

// The whole loop against a fake clock: the waiter moves the clock instead of sleeping.
class SdlLoopPacing : public ::testing::Test {
  protected:
    sdl::Headless h;
    std::vector<std::int64_t> waits;
    void useJitteryWaiter(int lateMs) {
        h.app().setWaiter([this, lateMs](SDL_Event&, std::int64_t ms) {
            waits.push_back(ms);
            if (ms > 0) h.clock().advance(ms + lateMs);
            return false;
        });
    }
};

TEST_F(SdlLoopPacing, TwentyFourFramesASecondWithJitter) {
    useJitteryWaiter(7);
    const long before = h.app().framesRendered();
    while (h.clock().nowMs() < 10000)
        h.app().pass();
    EXPECT_NEAR(h.app().framesRendered() - before, 240, 1);
}

TEST_F(SdlLoopPacing, SuspendedLoopBlocksUntilTheNextTimer) {
    useJitteryWaiter(0);
    h.stage().setFrameRate(0);
    int fired = 0;
    h.platform().timers->setTimeout(500, [&] { ++fired; });
    const long before = h.app().framesRendered();
    h.app().pass();
    ASSERT_FALSE(waits.empty());
    EXPECT_EQ(waits.back(), 500);
    EXPECT_EQ(fired, 1);
    waits.clear();
    h.app().pass(); // nothing due at all: wait for an event without a timeout
    ASSERT_FALSE(waits.empty());
    EXPECT_EQ(waits.back(), -1);
    EXPECT_EQ(h.app().framesRendered(), before);
}

TEST_F(SdlLoopPacing, HeadlessStepRendersOneFramePerStep) {
    EXPECT_EQ(h.step(48), 48);
    EXPECT_EQ(h.clock().nowMs(), 2000);
    h.stage().setFrameRate(0);
    EXPECT_EQ(h.step(10), 0);
}
