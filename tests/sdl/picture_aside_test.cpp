// Pictures rasterised on a worker: a frame never waits for one, draws what it has of it, and
// what lands belongs to the scale it was made for. The worker is held where a test must see a
// frame before a raster is ready, and waited for where it must see one after: no timing.
#include "sdl_test_util.hpp"

#include "platform/sdl/raster_queue.hpp"

#include <gtest/gtest.h>

using namespace vako::platform;
using namespace vako::platform::sdl::test;

namespace {

sdl::HeadlessOptions aside(int w = CANVAS_WIDTH, int h = CANVAS_HEIGHT) {
    auto o = testAssets(w, h);
    o.rasterThreads = 1;
    return o;
}

} // namespace

TEST(SdlPicturesAside, AMissIsQueuedOnceNeverWaitedForAndDrawnWhenItLands) {
    sdl::Headless h(aside());
    auto& r = h.app().renderer();
    addPicture(h.stage(), "centred.svg", {-50, -50, 100, 100}, 100, 100);
    r.holdRasters(true);
    r.resetStats();
    EXPECT_EQ(h.step(3), 3) << "frames go on while the raster is not made";
    auto frame = h.capture();
    EXPECT_RGB_NEAR(at(frame.get(), 100, 100), 0, 0, 0, 0); // left out: nothing else to draw it from
    EXPECT_EQ(r.stats().rasterMisses, 1) << "queued once, not every frame";
    EXPECT_EQ(r.stats().leftOut, 4);
    EXPECT_EQ(r.picturesPending(), 1u);
    r.holdRasters(false);
    h.finishRasters();
    frame = h.capture();
    EXPECT_RGB_NEAR(at(frame.get(), 100, 100), 255, 204, 0, 1);
    EXPECT_EQ(r.picturesPending(), 0u);
    EXPECT_EQ(r.stats().uploads, 1);
}

TEST(SdlPicturesAside, AFailedPictureIsNotedWhenItsRasterLandsAndNotAskedAgain) {
    sdl::Headless h(aside());
    auto& r = h.app().renderer();
    addPicture(h.stage(), "broken.svg", {0, 0, 10, 10});
    addPicture(h.stage(), "../pictures/centred.svg", {0, 0, 10, 10});
    r.resetStats();
    h.step(1);
    h.finishRasters();
    h.step(3);
    EXPECT_EQ(r.stats().rasterMisses, 2);
    EXPECT_TRUE(r.pictureSettled("broken.svg"));
    EXPECT_EQ(r.cachedPictures(), 0u);
    EXPECT_FALSE(r.preparePicture("broken.svg"));
}

TEST(SdlPicturesAside, AnEnlargedPictureIsDrawnFromItsPlainRasterUntilItsFinerOneLands) {
    sdl::Headless h(aside());
    auto& r = h.app().renderer();
    auto big = std::make_shared<MovieClip>();
    big->x = 320;
    big->y = 480;
    h.stage().addChild(big);
    addPicture(*big, "centred.svg", {-50, -50, 100, 100});
    h.step(1);
    h.finishRasters();
    big->scaleX = big->scaleY = 2;
    r.holdRasters(true);
    r.resetStats();
    auto frame = h.capture();
    EXPECT_EQ(r.stats().standIns, 1);
    EXPECT_RGB_NEAR(at(frame.get(), 320, 480), 255, 204, 0, 1); // the plain raster, stretched
    EXPECT_RGB_NEAR(at(frame.get(), 215, 480), 0, 0, 0, 1);
    r.holdRasters(false);
    h.finishRasters();
    r.resetStats();
    frame = h.capture();
    EXPECT_EQ(r.stats().standIns, 0);
    // Its own raster: no half-tone pixel at the edges.
    EXPECT_RGB_NEAR(at(frame.get(), 220, 480), 255, 204, 0, 1);
    EXPECT_RGB_NEAR(at(frame.get(), 219, 480), 0, 0, 0, 1);
    EXPECT_RGB_NEAR(at(frame.get(), 419, 480), 255, 204, 0, 1);
    EXPECT_RGB_NEAR(at(frame.get(), 420, 480), 0, 0, 0, 1);
}

TEST(SdlPicturesAside, AfterAScaleChangeTheOldRasterStandsInAndOneMadeForTheOldScaleIsDropped) {
    sdl::Headless h(aside());
    auto& r = h.app().renderer();
    addPicture(h.stage(), "centred.svg", {-50, -50, 100, 100}, 100, 100);
    h.step(1);
    h.finishRasters();
    // A second picture made at the old scale, not taken before the window grows.
    addPicture(h.stage(), "half_red.svg", {0, 0, 100, 100}, 300, 100);
    h.step(1);
    r.waitForRasters(60000);
    r.holdRasters(true);
    h.resize(960, 1440); // scale 1.5
    r.resetStats();
    auto frame = h.capture();
    EXPECT_EQ(r.stats().standIns, 1) << "the old scale's raster, until the new one lands";
    EXPECT_EQ(r.stats().leftOut, 1) << "the raster made for the old scale is not used";
    EXPECT_EQ(r.stats().uploads, 0);
    EXPECT_RGB_NEAR(at(frame.get(), 150, 150), 255, 204, 0, 1);
    r.holdRasters(false);
    h.finishRasters();
    r.resetStats();
    frame = h.capture();
    EXPECT_EQ(r.stats().standIns + r.stats().leftOut, 0);
    for (const auto& [path, bytes] : r.pictureSizes()) {
        SCOPED_TRACE(path);
        EXPECT_EQ(bytes, 150u * 150 * 4) << "rasterised at the new scale";
    }
    EXPECT_EQ(r.cachedPictures(), 2u) << "the old scale's rasters are gone";
    // Crisp at the new scale: the picture covers exactly 150 px.
    EXPECT_RGB_NEAR(at(frame.get(), 76, 76), 255, 204, 0, 1);
    EXPECT_RGB_NEAR(at(frame.get(), 73, 76), 0, 0, 0, 1);
}

TEST(SdlPicturesAside, ACroppedBackdropSeenBeyondItsCropIsDrawnAsFarAsItReachesMeanwhile) {
    sdl::Headless h(aside(1280, 800));
    auto& r = h.app().renderer();
    auto wide = addPicture(h.stage(), "wide.svg", {-960, -960, 2560, 2880});
    h.step(1);
    h.finishRasters();
    ASSERT_EQ(r.cachedPictures(), 1u);
    r.holdRasters(true);
    wide->x = 600; // beyond the crop's margin
    r.resetStats();
    h.step(1);
    EXPECT_EQ(r.stats().standIns, 1);
    EXPECT_EQ(r.stats().rasterMisses, 1) << "the whole picture, queued";
    r.holdRasters(false);
    h.finishRasters();
    r.resetStats();
    h.step(2);
    EXPECT_EQ(r.stats().standIns + r.stats().rasterMisses, 0);
}

TEST(SdlPicturesAside, NewTextBlocksAreSetADozenAFrameAsideAndAllAtOnceOtherwise) {
    struct Case {
        int threads;
        std::size_t firstFrame;
    };
    constexpr int TEXTS = 30;
    for (const Case c : {Case{0, TEXTS}, Case{1, std::size_t(sdl::SdlRenderer::TEXTS_PER_FRAME)}}) {
        SCOPED_TRACE(c.threads);
        auto o = testAssets();
        o.rasterThreads = c.threads;
        sdl::Headless h(o);
        for (int i = 0; i < TEXTS; ++i) {
            auto t = std::make_shared<TextField>();
            t->text = "text " + std::to_string(i);
            t->y = 30.0 * i;
            h.stage().addChild(t);
        }
        auto& r = h.app().renderer();
        h.step(1);
        EXPECT_EQ(r.cachedTexts(), c.firstFrame);
        h.step(2);
        EXPECT_EQ(r.cachedTexts(), std::size_t(TEXTS));
    }
}

TEST(SdlPicturesAside, PicturesPreparedAheadAreQueuedBehindTheFramesOwn) {
    auto o = aside();
    o.prepareAhead = true;
    sdl::Headless h(o);
    auto& r = h.app().renderer();
    auto hidden = std::make_shared<MovieClip>();
    hidden->visible = false;
    h.stage().addChild(hidden);
    addPicture(*hidden, "half_red.svg", {0, 0, 100, 100});
    addPicture(*hidden, "white_disc.svg", {0, 0, 100, 100});
    h.step(1);
    h.finishRasters();
    h.step(1);
    EXPECT_TRUE(r.pictureSettled("half_red.svg"));
    EXPECT_TRUE(r.pictureSettled("white_disc.svg"));
    hidden->visible = true;
    r.resetStats();
    h.step(1);
    EXPECT_EQ(r.stats().rasterMisses + r.stats().leftOut, 0);
}

TEST(SdlPictureCache, TheNextSceneIsReadAndItsFirstFramesPicturesMadeBeforeItIsShown) {
    auto o = testAssets();
    o.prepareAhead = true;
    sdl::Headless h(o);
    auto& r = h.app().renderer();
    h.stage().prepareAhead({"Wardrobe"});
    h.step(6);
    EXPECT_TRUE(r.pictureSettled("centred.svg")) << "the first look's, read from its own definition";
    EXPECT_FALSE(r.pictureSettled("half_red.svg")) << "a look of a later frame";
    r.resetStats();
    auto wardrobe = h.app().clips().create("Wardrobe");
    wardrobe->gotoAndStop(1);
    h.stage().addChild(wardrobe);
    h.step(1);
    EXPECT_EQ(r.stats().rasterMisses, 0);
}

TEST(SdlPictureDrawing, APictureEnlargedFarPastTheWindowIsCutWithoutMoving) {
    // Halves: red left of its origin, blue right; enlarged 40 times about the canvas centre.
    for (const double scale : {40.0, 41.3}) {
        SCOPED_TRACE(scale);
        sdl::Headless h(testAssets());
        auto pic = addPicture(h.stage(), "halves.svg", {-50, -50, 100, 100}, 320, 480);
        pic->scaleX = pic->scaleY = scale;
        auto frame = h.capture();
        EXPECT_RGB_NEAR(at(frame.get(), 1, 480), 255, 0, 0, 1);
        EXPECT_RGB_NEAR(at(frame.get(), 305, 5), 255, 0, 0, 1);
        EXPECT_RGB_NEAR(at(frame.get(), 335, 955), 0, 0, 255, 1);
        // The edge between the halves, blurred over a texel's width, midway at the centre.
        const Rgb mid = at(frame.get(), 320, 480);
        EXPECT_NEAR(mid.r, mid.b, 40);
        EXPECT_RGB_NEAR(at(frame.get(), 638, 480), 0, 0, 255, 1);
    }
}

TEST(SdlRasterQueue, TheFramesOwnGoFirstAndNoMoreAreMadeThanMayWait) {
    const std::filesystem::path dir = VAKO_SOURCE_DIR "/tests/sdl/data/pictures";
    sdl::RasterQueue queue(1, 1); // one finished raster may wait
    queue.hold(true);
    for (const char* name : {"half_red.svg", "white_disc.svg"})
        queue.submit({name, dir / name, 1.0, std::nullopt, 0, false});
    queue.submit({"centred.svg", dir / "centred.svg", 1.0, std::nullopt, 0, true});
    queue.hold(false);
    std::vector<std::string> order;
    for (int i = 0; i < 3; ++i) {
        queue.waitIdle();
        const auto done = queue.take();
        ASSERT_EQ(done.size(), 1u) << "the next waits until this one is taken";
        EXPECT_TRUE(done[0].error.empty()) << done[0].error;
        EXPECT_GT(done[0].bytes(), 0u);
        order.push_back(done[0].job.key);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"centred.svg", "half_red.svg", "white_disc.svg"}));
    EXPECT_EQ(queue.busy(), 0u);
}

TEST(SdlRasterQueue, JobsOfAScaleGoneAreDroppedUnrun) {
    const std::filesystem::path dir = VAKO_SOURCE_DIR "/tests/sdl/data/pictures";
    sdl::RasterQueue queue(1);
    queue.hold(true);
    queue.submit({"old", dir / "centred.svg", 1.0, std::nullopt, 3, false});
    queue.submit({"new", dir / "centred.svg", 1.5, std::nullopt, 4, true});
    queue.dropBefore(4);
    queue.hold(false);
    queue.waitIdle();
    const auto done = queue.take();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].job.key, "new");
    EXPECT_EQ(done[0].bytes(), 150u * 150 * 4);
}

TEST(SdlRasterQueue, JobsAheadOfNeedWaitForRoomAndOnesWantedNowNeverDo) {
    const std::filesystem::path dir = VAKO_SOURCE_DIR "/tests/sdl/data/pictures";
    const std::size_t one = 100u * 100 * 4; // a 100 x 100 picture's raster
    struct Case {
        std::size_t room;
        std::vector<std::string> firstTaken; // before any is taken: what fits beside those held
    };
    for (const Case& c : {Case{0, {"now"}}, Case{one, {"now"}}, Case{one + 1, {"now", "ahead 1"}},
                          Case{SIZE_MAX, {"now", "ahead 1", "ahead 2"}}}) {
        SCOPED_TRACE(c.room);
        sdl::RasterQueue queue(1);
        queue.limitAhead(c.room);
        queue.hold(true);
        queue.submit({"ahead 1", dir / "half_red.svg", 1.0, std::nullopt, 0, false});
        queue.submit({"ahead 2", dir / "half_red.svg", 1.0, std::nullopt, 0, false});
        queue.submit({"now", dir / "half_red.svg", 1.0, std::nullopt, 0, true});
        queue.hold(false);
        queue.waitIdle();
        std::vector<std::string> taken;
        for (const auto& done : queue.take()) {
            EXPECT_EQ(done.bytes(), one);
            taken.push_back(done.job.key);
        }
        EXPECT_EQ(taken, c.firstTaken);
        EXPECT_EQ(queue.busy(), 3 - taken.size()) << "the others wait, queued";
    }
    // One waiting for room is wanted after all: it goes at once.
    sdl::RasterQueue queue(1);
    queue.limitAhead(0);
    queue.submit({"ahead", dir / "half_red.svg", 1.0, std::nullopt, 0, false});
    queue.waitIdle();
    EXPECT_EQ(queue.busy(), 1u);
    queue.promote("ahead");
    queue.waitIdle();
    ASSERT_EQ(queue.take().size(), 1u);
    EXPECT_EQ(queue.busy(), 0u);
}

TEST(SdlPicturesAside, PicturesPreparedAheadAreMadeOnlyAsFarAsTheBudgetHasRoomBesideThoseHeld) {
    auto o = aside();
    o.prepareAhead = true;
    sdl::Headless h(o);
    auto& r = h.app().renderer();
    addPicture(h.stage(), "half_red.svg", {0, 0, 100, 100});
    h.step(1);
    h.finishRasters();
    const std::size_t held = r.pictureBytes();
    ASSERT_EQ(held, 100u * 100 * 4);
    // Room for one more such raster beside the one held, and a little.
    r.setPictureBudget(2 * held + 2);
    auto hidden = std::make_shared<MovieClip>();
    hidden->visible = false;
    h.stage().addChild(hidden);
    for (const char* name : {"halves.svg", "white_disc.svg", "centred.svg"})
        addPicture(*hidden, name, {-50, -50, 100, 100}, 200, 200);
    r.holdRasters(true);
    h.step(13); // the tree is looked through for them twice a second
    EXPECT_EQ(r.picturesPending(), 3u);
    r.resetStats();
    r.holdRasters(false);
    r.waitForRasters(5000);
    h.step(1);
    // The first fits; the second starts while the first waits in less than the room left, and
    // passes it; the third waits for the budget to have room again.
    EXPECT_EQ(r.stats().uploads, 2);
    EXPECT_EQ(r.picturesPending(), 1u);
    // Shown now, they are wanted by the frame: the budget holds none of them back.
    hidden->visible = true;
    h.step(1);
    h.finishRasters();
    h.step(1);
    EXPECT_EQ(r.picturesPending(), 0u);
    auto frame = h.capture();
    EXPECT_RGB_NEAR(at(frame.get(), 50, 50), 128, 0, 0, 2);
}
