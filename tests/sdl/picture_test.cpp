// Pictures: colour fidelity after un-premultiplying, origins from the viewBox, the raster
// cache per (picture, scale), and pictures that fail.
#include "platform/sdl/svg_raster.hpp"
#include "sdl/sdl_test_util.hpp"

#include <gtest/gtest.h>

namespace sdl = vako::platform::sdl;
using namespace vako::platform;
using namespace vako::platform::sdl::test;

// Most of these tests build a headless app, hang pictures and shapes on its stage, run frames with
// step or capture, then sample pixels of the captured frame or read the renderer's counters and
// cache totals. A few call the colour, SVG and crop functions directly, with no app at all.
// Objects keep their place in the tree between frames, so a test changes one, draws again and
// checks what that frame cost. The counters add up until resetStats, which therefore comes just
// before the frames being measured. Windows of 640 by 960 show one stage unit as one pixel, which
// lets many expected coordinates be read straight from the layout.
TEST(SdlUnpremultiply, RestoresStraightColours) {
    // Straight colour is the stored channel times 255 over alpha. 0x80800000 has red 128 at alpha
    // 128, giving 255; 0x40202020 has 32 at alpha 64, giving 127.5, rounded up to 0x80. Alpha zero
    // has nothing to divide by and must stay zero.
    const struct {
        std::uint32_t premultiplied, straight;
        bool opaque;
    } cases[] = {
        {0xFF336699, 0xFF336699, true},  {0x80800000, 0x80FF0000, false}, // half-transparent red
        {0x40202020, 0x40808080, false}, {0x00000000, 0x00000000, false}, {0x01010101, 0x01FFFFFF, false},
    };
    for (const auto& c : cases) {
        std::uint32_t p = c.premultiplied;
        // The pixel is rewritten in place, so this call has to come before p is compared. Its
        // result tells whether the pixels were all opaque.
        EXPECT_EQ(sdl::unpremultiply(&p, 1), c.opaque);
        EXPECT_EQ(p, c.straight) << std::hex << c.premultiplied;
    }
}

TEST(SdlSvgRaster, SizeViewBoxAndOpacity) {
    // Zero starts no SDL subsystem: rasterising to a surface needs neither a window nor a video
    // driver.
    SDL_Init(0);
    // The scale applies to the surface only: 100 units at 1.5 become 150 pixels, while the viewBox
    // stays in the picture's own units, so its origin is still -50 and not -75.
    auto r = sdl::rasteriseSvg(VAKO_SOURCE_DIR "/tests/sdl/data/pictures/centred.svg", 1.5);
    EXPECT_EQ(r.surface->w, 150);
    EXPECT_EQ(r.surface->h, 150);
    EXPECT_EQ(r.viewBox.x, -50);
    EXPECT_EQ(r.viewBox.width, 100);
    EXPECT_TRUE(r.opaque);
    auto half = sdl::rasteriseSvg(VAKO_SOURCE_DIR "/tests/sdl/data/pictures/half_red.svg", 0.33);
    EXPECT_EQ(half.surface->w, 33);
    EXPECT_FALSE(half.opaque);
    // A file that cannot be parsed and one that does not exist end the same way, in an exception
    // rather than an empty surface.
    EXPECT_THROW(sdl::rasteriseSvg(VAKO_SOURCE_DIR "/tests/sdl/data/pictures/broken.svg", 1),
                 std::runtime_error);
    EXPECT_THROW(sdl::rasteriseSvg(VAKO_SOURCE_DIR "/tests/sdl/data/pictures/none.svg", 1),
                 std::runtime_error);
    SDL_Quit();
}

TEST(SdlPictureDrawing, HalfTransparentRedOnWhiteIsPinkNotDark) {
    sdl::Headless h(testAssets());
    addShape(h.stage(), {0, 0, 640, 960}, 0xFFFFFF);
    // The picture covers 10 to 110 both ways, so (60, 60) is its middle. Half-strength red over
    // white leaves red at 255 and brings green and blue down to about 128.
    addPicture(h.stage(), "half_red.svg", {0, 0, 100, 100}, 10, 10);
    auto frame = h.capture();
    // Premultiplied pixels taken as straight would give (191, 128, 128).
    EXPECT_RGB_NEAR(at(frame.get(), 60, 60), 255, 128, 128, 2);
}

TEST(SdlPictureDrawing, AntialiasedEdgesHaveNoDarkFringe) {
    // A white disc on white must vanish: any darker pixel on its edge is a fringe.
    for (int size : {640, 1000}) {
        // The height is one and a half times the width, as on the 640 by 960 stage, so the picture
        // is scaled without margins: by 1 for the first window and by 1000 / 640 = 1.5625 for the
        // second.
        sdl::Headless h(testAssets(size, size * 3 / 2));
        addShape(h.stage(), {0, 0, 640, 960}, 0xFFFFFF);
        // The fractional position puts the disc's edge between whole pixels, where blending errors
        // would show.
        addPicture(h.stage(), "white_disc.svg", {0, 0, 100, 100}, 0.3, 0.6)->scaleX = 1;
        auto frame = h.capture();
        int darkest = 255;
        // 170 pixels take in the whole disc even in the larger window, where it ends near 100.6 *
        // 1.5625 = 157.
        for (int y = 0; y < 170; ++y)
            for (int x = 0; x < 170; ++x)
                darkest = std::min(darkest, at(frame.get(), x, y).r);
        EXPECT_GE(darkest, 253) << "window width " << size;
    }
}

TEST(SdlPictureDrawing, ViewBoxOriginIsTheRegistrationPoint) {
    sdl::Headless h(testAssets());
    // With the origin at (-50, -50), the point (200, 300) is the picture's middle and it covers
    // 150 to 250 by 250 to 350. Were its top left corner placed there instead, the sample at x 151
    // would be black and the one at 252 coloured.
    addPicture(h.stage(), "centred.svg", {-50, -50, 100, 100}, 200, 300);
    auto frame = h.capture();
    EXPECT_RGB_NEAR(at(frame.get(), 151, 251), 255, 204, 0, 1);
    EXPECT_RGB_NEAR(at(frame.get(), 248, 348), 255, 204, 0, 1);
    EXPECT_RGB_NEAR(at(frame.get(), 148, 300), 0, 0, 0, 1);
    EXPECT_RGB_NEAR(at(frame.get(), 252, 300), 0, 0, 0, 1);
}

TEST(SdlPictureDrawing, TransformsAndAlphaOfTheTree) {
    sdl::Headless h(testAssets());
    addShape(h.stage(), {0, 0, 640, 960}, 0x000000);
    auto box = std::make_shared<MovieClip>();
    box->x = 320;
    box->y = 480;
    box->scaleX = 2;
    box->alpha = 0.5;
    h.stage().addChild(box);
    addPicture(*box, "centred.svg", {-50, -50, 100, 100});
    auto frame = h.capture();
    // Twice as wide (220 .. 420), as tall as authored (430 .. 530), at half strength.
    EXPECT_RGB_NEAR(at(frame.get(), 225, 480), 128, 102, 0, 2);
    EXPECT_RGB_NEAR(at(frame.get(), 415, 480), 128, 102, 0, 2);
    EXPECT_RGB_NEAR(at(frame.get(), 215, 480), 0, 0, 0, 1);
    EXPECT_RGB_NEAR(at(frame.get(), 320, 425), 0, 0, 0, 1);
    // Rotated by 45 degrees the square's corner reaches further out along the axis.
    box->scaleX = 1;
    // Full alpha brings back the authored colour, so the samples below test the rotation alone.
    box->alpha = 1;
    box->rotation = 45;
    frame = h.capture();
    // The half diagonal is 50 * 1.414, about 70.7, so 65 along the axis is inside. The point 45
    // across and 45 up was inside the upright square, but 45 + 45 = 90 exceeds 70.7, so it is now
    // outside.
    EXPECT_RGB_NEAR(at(frame.get(), 320 + 65, 480), 255, 204, 0, 1);
    EXPECT_RGB_NEAR(at(frame.get(), 320 + 45, 480 - 45), 0, 0, 0, 1);
    // Hidden objects draw nothing.
    box->visible = false;
    frame = h.capture();
    EXPECT_RGB_NEAR(at(frame.get(), 320, 480), 0, 0, 0, 0);
}

TEST(SdlPictureCache, HitAfterFirstDrawAndNewRasterOnScaleChange) {
    sdl::Headless h(testAssets());
    addPicture(h.stage(), "centred.svg", {-50, -50, 100, 100}, 100, 100);
    addPicture(h.stage(), "centred.svg", {-50, -50, 100, 100}, 300, 100);
    auto& r = h.app().renderer();
    r.resetStats();
    // Three frames of two pictures make six draws. Both share one file and one scale, so the first
    // draw misses and the other five hit, even within the first frame.
    h.step(3);
    EXPECT_EQ(r.stats().rasterMisses, 1);
    EXPECT_EQ(r.stats().rasterHits, 5);
    r.resetStats();
    h.resize(960, 1440); // scale 1.5
    auto frame = h.capture();
    // The new scale needs a new raster, but again only one for the two pictures. The one at (100,
    // 100) is now centred on 150 and spans 75 to 225, which is what the samples below bracket.
    EXPECT_EQ(r.stats().rasterMisses, 1);
    // Still crisp: the picture covers exactly 150 px at the new scale.
    EXPECT_RGB_NEAR(at(frame.get(), 76, 76), 255, 204, 0, 1);
    EXPECT_RGB_NEAR(at(frame.get(), 73, 76), 0, 0, 0, 1);
    EXPECT_RGB_NEAR(at(frame.get(), 224, 224), 255, 204, 0, 1);
    EXPECT_RGB_NEAR(at(frame.get(), 226, 226), 0, 0, 0, 1);
}

TEST(SdlPictureCache, AFailedPictureIsSkippedAndTriedOnce) {
    sdl::Headless h(testAssets());
    addPicture(h.stage(), "broken.svg", {0, 0, 10, 10});
    addPicture(h.stage(), "missing/none.svg", {0, 0, 10, 10});
    auto& r = h.app().renderer();
    r.resetStats();
    // Pictures that fail do not stop a frame: all three steps are counted as drawn.
    EXPECT_EQ(h.step(3), 3);
    // Two misses over three frames mean one attempt for each file. The failure has to be
    // remembered, or each frame would try again and the count would be 6.
    EXPECT_EQ(r.stats().rasterMisses, 2);
    EXPECT_FALSE(r.preparePicture("broken.svg"));
    // The parent path and the absolute path below are refused for their form, not for a missing
    // file: the same picture is accepted by its plain name at the end.
    EXPECT_FALSE(r.preparePicture("../pictures/centred.svg"));
    EXPECT_FALSE(r.preparePicture(VAKO_SOURCE_DIR "/tests/sdl/data/pictures/centred.svg"));
    EXPECT_TRUE(r.preparePicture("centred.svg"));
}

TEST(SdlShapeDrawing, RoundedAndPlainRectangles) {
    sdl::Headless h(testAssets());
    addShape(h.stage(), {100, 100, 200, 100}, 0xF0E0C0, 20);
    auto shade = addShape(h.stage(), {0, 400, 640, 100}, 0x101A40);
    shade->alpha = 0.5;
    // Added after the shade, so it is drawn over it and must come out pure white, untouched by the
    // shade's half alpha.
    addShape(h.stage(), {0, 450, 640, 10}, 0xFFFFFF)->alpha = 1;
    auto frame = h.capture();
    EXPECT_RGB_NEAR(at(frame.get(), 200, 150), 0xF0, 0xE0, 0xC0, 1);
    // The corner's arc is centred on (120, 120) with radius 20. This pixel is about 26 away from
    // that centre, so it stays black.
    EXPECT_RGB_NEAR(at(frame.get(), 101, 101), 0, 0, 0, 1); // rounded corner left out
    // Here the arc meets the straight top edge, where smoothing may lower the coverage a little,
    // hence the wide tolerance.
    EXPECT_RGB_NEAR(at(frame.get(), 120, 101), 0xF0, 0xE0, 0xC0, 40);
    EXPECT_RGB_NEAR(at(frame.get(), 300, 420), 8, 13, 32, 1); // half of the night shade on black
    EXPECT_RGB_NEAR(at(frame.get(), 300, 455), 255, 255, 255, 0);
}

TEST(SdlPictureCache, OverBudgetTheLeastRecentlyDrawnPicturesGo) {
    sdl::Headless h(testAssets());
    auto& r = h.app().renderer();
    // One raster takes 40000 bytes and the budget is 40001, so a second one always goes over it.
    r.setPictureBudget(100 * 100 * 4 + 1); // room for one 100 x 100 picture
    auto a = addPicture(h.stage(), "centred.svg", {-50, -50, 100, 100}, 100, 100);
    h.step(1);
    // Hiding the first picture makes it the older one when the second is drawn, and so the one to
    // be dropped.
    a->visible = false;
    auto b = addPicture(h.stage(), "half_red.svg", {0, 0, 100, 100}, 300, 100);
    h.step(1);
    EXPECT_EQ(r.cachedPictures(), 1u);
    EXPECT_EQ(r.pictureBytes(), 100u * 100 * 4);
    // Both on screen: neither can go while it is drawn.
    a->visible = true;
    h.step(1);
    EXPECT_EQ(r.cachedPictures(), 2u);
    r.resetStats();
    // The budget gives way to what is on screen. If either raster had been dropped, this frame
    // would have to make it again, and so would each later one.
    h.step(1);
    EXPECT_EQ(r.stats().rasterMisses, 0);
}

TEST(SdlPictureDrawing, NegativeScaleMirrors) {
    sdl::Headless h(testAssets());
    auto plain = addPicture(h.stage(), "halves.svg", {-50, -50, 100, 100}, 100, 100);
    auto mirrored = addPicture(h.stage(), "halves.svg", {-50, -50, 100, 100}, 300, 100);
    // The mirroring turns about the registration point: the picture still spans 250 to 350, but
    // red moves from the left half to the right. The third picture, at 1.5 times the width, spans
    // 425 to 575 and is swapped in the same way.
    mirrored->scaleX = -1;
    auto upside = addPicture(h.stage(), "halves.svg", {-50, -50, 100, 100}, 500, 100);
    upside->scaleX = -1.5;
    upside->scaleY = -1;
    auto frame = h.capture();
    EXPECT_RGB_NEAR(at(frame.get(), 75, 100), 255, 0, 0, 1);
    EXPECT_RGB_NEAR(at(frame.get(), 125, 100), 0, 0, 255, 1);
    EXPECT_RGB_NEAR(at(frame.get(), 275, 100), 0, 0, 255, 1);
    EXPECT_RGB_NEAR(at(frame.get(), 325, 100), 255, 0, 0, 1);
    EXPECT_RGB_NEAR(at(frame.get(), 440, 100), 0, 0, 255, 1);
    EXPECT_RGB_NEAR(at(frame.get(), 560, 100), 255, 0, 0, 1);
}

TEST(SdlPictureCache, EnlargedPicturesGetAFinerRaster) {
    sdl::Headless h(testAssets());
    auto big = std::make_shared<MovieClip>();
    big->x = 320;
    big->y = 480;
    big->scaleX = big->scaleY = 2;
    h.stage().addChild(big);
    addPicture(*big, "centred.svg", {-50, -50, 100, 100});
    auto& r = h.app().renderer();
    r.resetStats();
    auto frame = h.capture();
    EXPECT_EQ(r.cachedPictures(), 1u);
    // A 1x raster stretched twice would leave a half-tone pixel at each edge.
    EXPECT_RGB_NEAR(at(frame.get(), 220, 480), 255, 204, 0, 1);
    EXPECT_RGB_NEAR(at(frame.get(), 219, 480), 0, 0, 0, 1);
    EXPECT_RGB_NEAR(at(frame.get(), 419, 480), 255, 204, 0, 1);
    EXPECT_RGB_NEAR(at(frame.get(), 420, 480), 0, 0, 0, 1);
    // A little bounce keeps using the same raster.
    big->scaleX = big->scaleY = 1.1;
    r.resetStats();
    h.capture();
    EXPECT_EQ(r.stats().rasterMisses, 1); // the 1x raster, once
    // Both 1.1 and 1.2 draw from the 1x raster. Rasters are kept for steps of enlargement rather
    // than for each exact scale, otherwise an animated scale would rasterise on each frame.
    big->scaleX = big->scaleY = 1.2;
    r.resetStats();
    h.capture();
    EXPECT_EQ(r.stats().rasterMisses, 0);
}

TEST(SdlPictureCache, HiddenPicturesAreRasterisedAheadInSpareTime) {
    auto options = testAssets();
    // Options are handed to the app when it is built, so this must be set first.
    options.prepareAhead = true;
    sdl::Headless h(options);
    addPicture(h.stage(), "centred.svg", {-50, -50, 100, 100}, 100, 100);
    auto hidden = std::make_shared<MovieClip>();
    hidden->visible = false;
    h.stage().addChild(hidden);
    addPicture(*hidden, "half_red.svg", {0, 0, 100, 100});
    addPicture(*hidden, "white_disc.svg", {0, 0, 100, 100});
    auto& r = h.app().renderer();
    h.step(3);
    // One picture was drawn and two were only prepared. The counters are reset after this, so that
    // the preparing does not count against the frame that shows them.
    EXPECT_EQ(r.cachedPictures(), 3u);
    // Shown later: no rasterising on that frame.
    hidden->visible = true;
    r.resetStats();
    h.step(1);
    EXPECT_EQ(r.stats().rasterMisses, 0);
}

TEST(SdlPictureCache, PicturesNothingCanShowAnyMoreAreReleased) {
    sdl::Headless h(testAssets());
    auto kept = addPicture(h.stage(), "centred.svg", {-50, -50, 100, 100}, 100, 100);
    auto gone = addPicture(h.stage(), "half_red.svg", {0, 0, 100, 100}, 300, 300);
    auto& r = h.app().renderer();
    h.step(2);
    // Without this check the release below could pass for a raster that was never made.
    ASSERT_EQ(r.cachedPictures(), 2u);
    // A scene ends: its picture leaves the tree; a hidden one stays in it.
    h.stage().removeChild(gone.get());
    kept->visible = false;
    // Release waits for a number of idle frames, so the test runs past that number. What counts is
    // being in the tree, not being visible: the hidden picture keeps its raster.
    h.step(int(sdl::SdlApp::RELEASE_IDLE_FRAMES) + 50);
    EXPECT_EQ(r.cachedPictures(), 1u);
    EXPECT_TRUE(r.pictureSettled("centred.svg"));
    EXPECT_FALSE(r.pictureSettled("half_red.svg"));
}

TEST(SdlPictureCache, AStoppedClipHasOnlyItsNextFrameRasterisedAhead) {
    auto options = testAssets();
    options.prepareAhead = true;
    sdl::Headless h(options);
    auto clip = h.app().clips().create("Backdrops");
    clip->gotoAndStop(2);
    h.stage().addChild(clip);
    auto& r = h.app().renderer();
    // Enough frames for the spare-time work to finish, so a picture still unsettled afterwards was
    // left out by choice and not for lack of time.
    h.step(48);
    EXPECT_TRUE(r.pictureSettled("half_red.svg")) << "drawn";
    EXPECT_TRUE(r.pictureSettled("white_disc.svg")) << "next";
    EXPECT_FALSE(r.pictureSettled("centred.svg"));
    EXPECT_FALSE(r.pictureSettled("halves.svg"));
    // Playing, every frame is about to be seen.
    clip->stop();
    auto playing = h.app().clips().create("Backdrops");
    // Nothing of this clip is drawn, so only rasterising ahead can settle the two pictures that
    // the stopped clip left alone.
    playing->visible = false;
    h.stage().addChild(playing);
    h.step(48);
    EXPECT_TRUE(r.pictureSettled("centred.svg"));
    EXPECT_TRUE(r.pictureSettled("halves.svg"));
}

TEST(SdlPictureCache, TheBudgetFollowsTheWindowsPixelsBetweenAFloorAndACeiling) {
    struct Window {
        int w, h;
        double expectedMb;
    };
    for (const Window& c : {Window{640, 960, 64}, Window{320, 480, 64}, Window{680, 960, 64},
                            Window{720, 900, 64}, Window{1280, 1920, 64}, Window{720, 1560, 64}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        sdl::Headless h(testAssets(c.w, c.h));
        h.step(1);
        // The budget is in bytes and the table in units of 1 << 20, so 64 means 67108864. Each
        // window listed, from 320 by 480 up to 1280 by 1920, expects that same figure.
        EXPECT_NEAR(double(h.app().renderer().pictureBudget()) / (1 << 20), c.expectedMb, 1e-6);
    }
}

TEST(SdlPictureDrawing, RotatedPicturesReachingPastTheWindowAreCutToIt) {
    // The software renderer used to crash on rotated quads that leave its target.
    const struct {
        double x, y, rotation, scale;
    } cases[] = {
        {0, 0, 30, 1},      {640, 960, 45, 1},  {-40, 480, 10, 3},  {680, -30, 80, 2},
        {320, 480, 15, 40}, {-5000, 0, 5, 1},   {320, 1200, 60, 1}, {320, 480, 45, 1e6},
    };
    for (const auto& c : cases) {
        sdl::Headless h(testAssets());
        addShape(h.stage(), {0, 0, 640, 960}, 0x000000);
        auto box = std::make_shared<MovieClip>();
        box->x = c.x;
        box->y = c.y;
        box->rotation = c.rotation;
        box->scaleX = box->scaleY = c.scale;
        h.stage().addChild(box);
        addPicture(*box, "centred.svg", {-50, -50, 100, 100});
        // A plain shape goes through the same transforms. It lies 60 to 80 units below the box's
        // origin, so it never covers the point sampled below.
        addShape(*box, {-50, 60, 100, 20}, 0xFF0000);
        auto frame = h.capture();
        ASSERT_TRUE(frame) << c.x << "," << c.y;
        // Whatever stays inside the window is still drawn where it belongs.
        const Point centre = box->localToGlobal({0, 0});
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " turned " << c.rotation);
        // The box's origin is the picture's middle, so it has the picture's colour at any angle or
        // scale. Where it falls outside the window, as at (640, 960), which is one past the last
        // pixel, getting a frame at all is the whole test.
        if (centre.x >= 0 && centre.x < 640 && centre.y >= 0 && centre.y < 960)
            EXPECT_RGB_NEAR(at(frame.get(), int(centre.x), int(centre.y)), 255, 204, 0, 1);
    }
}

TEST(SdlSvgRaster, AWidePictureIsCutToWhatIsSeenOnItsOwnPixelGrid) {
    // The picture spans -960 to 1600 across and -960 to 1920 down. The first window needs a
    // twelfth of that area, the second case about 88 percent.
    const Rect vb{-960, -960, 2560, 2880};
    const struct {
        Rect visible;
        double scale;
        bool whole;
    } cases[] = {
        {{0, 0, 640, 960}, 1.0, false},        // a window's worth of a backdrop for every shape
        {{-900, -900, 2400, 2700}, 1.0, true}, // most of it: not worth a crop
        {{0, 0, 640, 960}, 1.5, false},
        {{1500, 1800, 400, 400}, 1.0, false}, // at a corner: cut to the picture
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.visible.x) + " at " + std::to_string(c.scale));
        const Rect r = sdl::rasterRegion(vb, c.visible, c.scale);
        if (c.whole) {
            EXPECT_EQ(r.width, vb.width);
            EXPECT_EQ(r.height, vb.height);
            continue;
        }
        EXPECT_LT(r.width * r.height, 0.6 * vb.width * vb.height);
        // The crop keeps at least 40 units to spare round the visible part.
        EXPECT_LE(r.x, c.visible.x - 40);
        EXPECT_LE(r.y, c.visible.y - 40);
        // The spare units stop at the picture's own edge. In the corner case the visible part
        // reaches x 1900, so the limit here is 1600 and not 1940.
        EXPECT_GE(r.x + r.width, std::min(vb.x + vb.width, c.visible.x + c.visible.width + 40));
        EXPECT_GE(r.y + r.height, std::min(vb.y + vb.height, c.visible.y + c.visible.height + 40));
        EXPECT_GE(r.x, vb.x);
        EXPECT_LE(r.x + r.width, vb.x + vb.width + 1e-9);
        // The crop must start a whole number of raster pixels from the picture's edge, or its
        // smoothed edges would differ from those of the full raster. At scale 1.5 a start at -40
        // gives 920 * 1.5 = 1380, which fits; -41 would give 1378.5.
        const double px = (r.x - vb.x) * c.scale;
        EXPECT_NEAR(px, std::round(px), 1e-9) << "on the whole raster's pixel grid";
    }
}

TEST(SdlPictureCache, AWideBackdropIsRasterisedOnlyWhereTheWindowShowsIt) {
    for (const auto& [w, h] : {std::pair{640, 960}, std::pair{720, 1560}, std::pair{1280, 800}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        sdl::Headless hl(testAssets(w, h));
        auto back = addPicture(hl.stage(), "wide.svg", {-960, -960, 2560, 2880});
        auto& r = hl.app().renderer();
        auto frame = hl.capture();
        const auto& view = hl.app().renderer().view();
        // The size in bytes of the uncropped raster at this window's scale, with 4 bytes per
        // pixel: 29491200 at scale 1.
        const std::size_t whole = std::size_t(std::ceil(2560 * view.scale)) * std::size_t(std::ceil(2880 * view.scale)) * 4;
        EXPECT_LT(r.pictureBytes(), whole / 3);
        EXPECT_GE(r.pictureBytes(), std::size_t(w) * h * 4) << "the whole window, margins too";
        // Maps a stage point to a window pixel. In the 720 by 1560 window the scale is 1.125 and
        // the top margin 240, so (320, 480) lands on (360, 780). The frame is captured by
        // reference, so after the later capture this reads the new one.
        auto px = [&](double cx, double cy) {
            return at(frame.get(), int(std::lround(cx * view.scale + view.offsetX)),
                      int(std::lround(cy * view.scale + view.offsetY)));
        };
        EXPECT_RGB_NEAR(px(320, 480), 0, 0, 255, 1);
        EXPECT_RGB_NEAR(px(100, 480), 0x30, 0xa0, 0x40, 1);
        // The window's corners: the backdrop's surroundings where there are margins.
        const bool margins = view.offsetX > 0.5 || view.offsetY > 0.5;
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{w - 1, h - 1}}) {
            // With margins, the window's corner shows a part of the backdrop outside the stage,
            // which is red; without them it is the stage's own corner, which is green.
            if (margins) {
                EXPECT_RGB_NEAR(at(frame.get(), x, y), 255, 0, 0, 1);
            } else {
                EXPECT_RGB_NEAR(at(frame.get(), x, y), 0x30, 0xa0, 0x40, 1);
            }
        }

        // Scrolled past its crop: drawn right, and whole from then on.
        back->x = 300;
        r.resetStats();
        frame = hl.capture();
        // The full raster replaces the crop instead of joining it, so the total equals one whole
        // picture. Moving the other way then costs nothing.
        EXPECT_EQ(r.stats().rasterMisses, 1);
        EXPECT_EQ(r.pictureBytes(), whole);
        EXPECT_RGB_NEAR(px(120, 480), 255, 255, 0, 1);
        EXPECT_RGB_NEAR(px(620, 480), 0, 0, 255, 1);
        back->x = -300;
        r.resetStats();
        hl.capture();
        EXPECT_EQ(r.stats().rasterMisses, 0);
    }
}

TEST(SdlPictureCache, APictureWhollyOutsideTheWindowIsNeitherRasterisedNorDrawn) {
    sdl::Headless h(testAssets());
    addPicture(h.stage(), "centred.svg", {-50, -50, 100, 100}, 5000, 100);
    // Spans -101 to -1 down the stage, so it ends just above the window's top edge.
    addPicture(h.stage(), "half_red.svg", {0, 0, 100, 100}, 100, -101);
    auto& r = h.app().renderer();
    r.resetStats();
    h.step(2);
    EXPECT_EQ(r.stats().rasterMisses, 0);
    EXPECT_EQ(r.cachedPictures(), 0u);
}

TEST(SdlPictureCache, ASceneThatWentTakesItsRastersBeforeTheNextIsDrawn) {
    sdl::Headless h(testAssets());
    auto& r = h.app().renderer();
    auto story = std::make_shared<MovieClip>();
    addPicture(*story, "wide.svg", {-960, -960, 2560, 2880});
    h.stage().addChild(story);
    h.step(2);
    ASSERT_TRUE(r.pictureSettled("wide.svg"));
    h.stage().removeChild(story.get());
    auto game = std::make_shared<MovieClip>();
    addPicture(*game, "centred.svg", {-50, -50, 100, 100}, 100, 100);
    h.stage().addChild(game);
    // A single frame is enough here, with no wait for the idle count: the old scene's large raster
    // is gone by the end of the frame that draws the new scene.
    h.step(1);
    EXPECT_FALSE(r.pictureSettled("wide.svg"));
    EXPECT_EQ(r.pictureBytes(), 100u * 100 * 4);
}

TEST(SdlPictureCache, ALookLetGoKeepsItsRastersWhileItsClipCanWearItAgain) {
    sdl::Headless h(testAssets());
    auto& r = h.app().renderer();
    auto wearer = h.app().clips().create("Wardrobe");
    h.stage().addChild(wearer);
    wearer->gotoAndStop(2);
    h.step(2);
    ASSERT_TRUE(r.pictureSettled("half_red.svg"));
    wearer->gotoAndStop(1);
    // This drops the clip's child object for the look, as the null entry below confirms. From here
    // on no object in the tree holds the picture; only the clip's ability to return to frame 2
    // keeps the raster.
    wearer->releaseUnwornVariants();
    ASSERT_EQ(wearer->timelineChildren()[1], nullptr);
    h.step(int(sdl::SdlApp::RELEASE_IDLE_FRAMES) * 3);
    EXPECT_TRUE(r.pictureSettled("half_red.svg")) << "the look can be worn again";
    // Once the wearer is gone, nothing can show it.
    h.stage().removeChild(wearer.get());
    h.step(int(sdl::SdlApp::RELEASE_IDLE_FRAMES) * 3);
    EXPECT_FALSE(r.pictureSettled("half_red.svg"));
}

TEST(SdlPictureCache, ClearMarginsAreNeitherKeptNorDrawn) {
    sdl::Headless h(testAssets());
    auto& r = h.app().renderer();
    auto square = addPicture(h.stage(), "corner_square.svg", {0, 0, 400, 400}, 100, 100);
    auto frame = h.capture();
    // The drawn square is 20 pixels wide; a clear pixel on each side makes 22, so 1936 bytes
    // instead of the 640000 of the full 400 by 400.
    EXPECT_LE(r.pictureBytes(), std::size_t(22 * 22 * 4)) << "the drawn square and a clear pixel round it";
    EXPECT_RGB_NEAR(at(frame.get(), 405, 205), 255, 0, 0, 1);
    EXPECT_RGB_NEAR(at(frame.get(), 400, 200), 255, 0, 0, 1);
    EXPECT_RGB_NEAR(at(frame.get(), 419, 219), 255, 0, 0, 1);
    EXPECT_RGB_NEAR(at(frame.get(), 399, 205), 0, 0, 0, 1);
    EXPECT_RGB_NEAR(at(frame.get(), 420, 205), 0, 0, 0, 1);
    // Enlarged, in the right place too.
    square->x = 0;
    // The square lies at (300, 100) within the picture. With x at 0, y still 100 and everything
    // doubled, it must appear at 600 to 640 by 300 to 340, so the trimmed offset has to be scaled
    // too.
    square->scaleX = square->scaleY = 2;
    frame = h.capture();
    EXPECT_RGB_NEAR(at(frame.get(), 601, 301), 255, 0, 0, 1);
    EXPECT_RGB_NEAR(at(frame.get(), 638, 338), 255, 0, 0, 1);
    EXPECT_RGB_NEAR(at(frame.get(), 597, 305), 0, 0, 0, 1);
    EXPECT_RGB_NEAR(at(frame.get(), 620, 342), 0, 0, 0, 1);
}
