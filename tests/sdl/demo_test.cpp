// The demonstration scene on the headless platform: the bell acts on touch-down, the guest's
// frame script counts hops, the guest can be dragged; and its picture in a 720 x 1280 window.
#include "platform/sdl/demo_scene.hpp"
#include "platform/testing/testing.hpp"
#include "sdl/sdl_test_util.hpp"

#include <gtest/gtest.h>

namespace sdl = vako::platform::sdl;
using namespace vako::platform;
using namespace vako::platform::sdl::test;

namespace {
// Drives DemoScene through the Headless platform: input is queued by the pointer calls, takes
// effect on a flush or step, and the scene's counters, guest position or picture are then checked.
// This helper sets only the window size and leaves the other options at their defaults, so a test
// can add its own before building the platform.
sdl::HeadlessOptions realAssets(int w, int h) {
    sdl::HeadlessOptions o;
    o.width = w;
    o.height = h;
    return o;
}
} // namespace

TEST(SdlDemoScene, BellRingsOnDownNotUp) {
    sdl::Headless h(realAssets(640, 960));
    auto demo = std::make_shared<sdl::DemoScene>(h.platform());
    h.stage().addChild(demo);
    h.step(1);
    h.pointerDown(sdl::DemoScene::BELL_X, sdl::DemoScene::BELL_Y);
    h.flush();
    // Checked between down and up: a bell that waited for the release would still be at 0 here.
    EXPECT_EQ(demo->rings(), 1);
    h.pointerUp(sdl::DemoScene::BELL_X, sdl::DemoScene::BELL_Y);
    h.flush();
    EXPECT_EQ(demo->rings(), 1);
    h.tap(20, 300); // beside the button
    EXPECT_EQ(demo->rings(), 1);
    EXPECT_NE(demo->counter().text.find("ベル：1かい"), std::string::npos);
}

TEST(SdlDemoScene, TheBellRingsAtGainTwoAndAHalf) {
    vako::platform::fakes::RecordingAudio audio;
    sdl::HeadlessOptions o = realAssets(640, 960);
    // Must be set before Headless is built from the options. The recorder is declared first so
    // that it outlives the platform holding its address.
    o.audio = &audio;
    sdl::Headless h(o);
    auto demo = std::make_shared<sdl::DemoScene>(h.platform());
    h.stage().addChild(demo);
    h.tap(sdl::DemoScene::BELL_X, sdl::DemoScene::BELL_Y);
    ASSERT_EQ(audio.plays.size(), 1u);
    EXPECT_EQ(audio.plays[0].name, "BellSound");
    EXPECT_DOUBLE_EQ(audio.plays[0].gain, 2.5);
}

TEST(SdlDemoScene, FrameScriptCountsHops) {
    sdl::Headless h(realAssets(640, 960));
    auto demo = std::make_shared<sdl::DemoScene>(h.platform());
    h.stage().addChild(demo);
    // Eight steps go twice round the four frames, which gives two hops and ends on frame 1.
    h.step(8); // frames 2, 3, 4, 1, 2, 3, 4, 1
    EXPECT_EQ(demo->hops(), 2);
    EXPECT_EQ(demo->guest().currentFrame(), 1);
}

TEST(SdlDemoScene, GuestFollowsTheDrag) {
    sdl::Headless h(realAssets(720, 1280));
    auto demo = std::make_shared<sdl::DemoScene>(h.platform());
    h.stage().addChild(demo);
    h.step(1);
    // The grab is 40 above the guest's own origin. The guest must keep that offset, moving by
    // (-150, -100) with the pointer; jumping to the pointer would miss y by 40.
    const double x0 = sdl::DemoScene::GUEST_X, y0 = sdl::DemoScene::GUEST_Y - 40;
    h.pointerDown(x0, y0);
    h.step(1);
    h.pointerMove(x0 - 150, y0 - 100);
    h.step(1);
    EXPECT_NEAR(demo->guest().x, sdl::DemoScene::GUEST_X - 150, 1.5);
    EXPECT_NEAR(demo->guest().y, sdl::DemoScene::GUEST_Y - 100, 1.5);
    h.pointerUp(x0 - 150, y0 - 100);
    h.step(1);
    // The button is up by now, so moving back to the start must leave the guest where it was
    // dropped.
    h.pointerMove(x0, y0);
    h.step(2);
    EXPECT_NEAR(demo->guest().x, sdl::DemoScene::GUEST_X - 150, 1.5);
}

TEST(SdlDemoScene, PictureInATallWindowShowsTheMargins) {
    sdl::Headless h(realAssets(720, 1280));
    auto demo = std::make_shared<sdl::DemoScene>(h.platform());
    h.stage().addChild(demo);
    h.step(3);
    auto frame = h.capture();
    // Saved before the checks, so the picture is there to look at when one fails.
    const std::string file = VAKO_BINARY_DIR "/demo_720x1280.png";
    h.savePng(file);
    // The backdrop reaches into the margins above and below the canvas: no black bands.
    for (int y : {2, 50, 1230, 1277}) {
        // Samples the middle column, two rows near the top and two near the bottom; black would
        // sum to 0 of a possible 765.
        const Rgb c = at(frame.get(), 360, y);
        EXPECT_GT(c.r + c.g + c.b, 200) << "row " << y;
    }
}
