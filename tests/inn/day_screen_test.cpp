// What the game scene's own figures show through the cycle, on the real layout: the night shade
// on every night, the first one of a freshly built scene included, and the speed button resting
// on the frame of the speed in force.
#include "app/Main.hpp"
#include "inn/SmallClips.hpp"
#include "inn/StartScene.hpp"
#include "platform/testing.hpp"
#include "store/MyFileObject.hpp"
#include "store/SaveKeys.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace vako {
namespace {

class RealScene {
  public:
    /// `newGame`: an empty store, so that the first tutorial opens over the first night.
    explicit RealScene(bool newGame = false) {
        services = tp.platform();
        main = std::make_unique<Main>(services, Settings{});
        if (!newGame) {
            main->so->data[keys::tutoFlg] = 3;
            main->so->flush();
        }
        tp.step(2);
        main->toStart();
        for (int i = 0; i < 30 && !scene().ticking(); ++i)
            tp.step(1);
    }
    StartScene& scene() { return *main->startScene; }

    /// Shade rectangles of the night shade drawn in the last frame, with their alpha.
    int shadeDraws() const {
        int n = 0;
        const auto* shade = main->startScene->yami_mc;
        for (const auto& d : tp.renderer.draws) {
            if (d.kind != platform::fakes::RecordingRenderer::Kind::Shape || d.alpha <= 0) continue;
            for (const auto* p = d.object->parent(); p; p = p->parent()) {
                if (p == shade) {
                    ++n;
                    break;
                }
            }
        }
        return n;
    }
    void playDay() {
        StartScene& s = scene();
        s.endNight();
        s.startDay();
        s.closeStartDayPop();
        s.timeCnt = s.DAY_END_TIME - 1;
        for (int i = 0; i < 20 && s.dayFlg == 1; ++i)
            tp.step(1);
        s.closeEndDayPop();
        s.closeResultPop();
    }

    platform::fakes::TestPlatform tp;
    platform::Platform services;
    std::unique_ptr<Main> main;
};

TEST(DayScreen, TheNightShadeCoversTheFirstNightAsEveryLaterOne) {
    for (bool newGame : {false, true}) {
        SCOPED_TRACE(newGame ? "new game" : "saved game");
        RealScene r(newGame);
        StartScene& s = r.scene();
        if (newGame) s.closeTutoPop1();
        ASSERT_TRUE(s.ticking());
        ASSERT_NE(s.yami_mc, nullptr);
        for (int night = 1; night <= 2; ++night) {
            SCOPED_TRACE("night " + std::to_string(night));
            r.tp.step(2);
            EXPECT_TRUE(s.yami_mc->visible);
            EXPECT_EQ(s.yami_mc->currentFrame(), 1) << "the desk in view";
            EXPECT_GE(r.shadeDraws(), 1) << "drawn over the inn";
            r.playDay();
        }
        // By day there is no shade.
        s.endNight();
        s.startDay();
        r.tp.step(2);
        EXPECT_EQ(r.shadeDraws(), 0);
    }
}

TEST(DayScreen, TheSpeedButtonRestsOnTheFrameOfTheSpeedInForce) {
    RealScene r;
    StartScene& s = r.scene();
    ASSERT_NE(s.speed_btn, nullptr);
    ASSERT_EQ(s.speed_btn->totalFrames(), 2);
    auto restsOn = [&](int frame) {
        for (int i = 0; i < 4; ++i) {
            r.tp.step(1);
            EXPECT_EQ(s.speed_btn->currentFrame(), frame) << "frame pass " << i;
        }
        EXPECT_FALSE(s.speed_btn->isPlaying());
    };
    restsOn(1); // at night, hidden
    s.endNight();
    s.startDay();
    s.closeStartDayPop();
    ASSERT_TRUE(s.speed_btn->visible);
    restsOn(1);
    s._speed();
    restsOn(2);
    s._speed();
    restsOn(1);
}

} // namespace
} // namespace vako
