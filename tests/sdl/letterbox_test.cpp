// The canvas in windows of other shapes: whole, centred, as large as fits, with what lies
// outside the canvas showing in the margins, and pointer pixels mapped back to the canvas.
#include "sdl/sdl_test_util.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace sdl = vako::platform::sdl;
using namespace vako::platform;
using namespace vako::platform::sdl::test;

namespace {
// Expected fit for a w x h window: scale is the smaller of w / 640 and h / 960, and each offset is
// half of what the scaled canvas leaves free, in window pixels. For 1280 x 720 that is min(2,
// 0.75) = 0.75; the canvas is 480 wide, 800 pixels stay free, so offsetX is 400.
struct WindowCase {
    int w, h;
    double scale, offsetX, offsetY;
};
// At most one offset is non-zero in a row, because the canvas touches the window on its tighter
// axis. The square window has a fractional offset, about 166.67, which brings rounding into play.
const WindowCase windows[] = {
    {640, 960, 1.0, 0, 0},
    {720, 1280, 1.125, 0, 100},
    {1280, 720, 0.75, 400, 0},
    {320, 480, 0.5, 0, 0},
    {1000, 1000, 1000.0 / 960, (1000 - 640 * 1000.0 / 960) / 2, 0},
};
} // namespace

TEST(SdlLetterbox, ScaleAndOffsets) {
    for (const auto& c : windows) {
        const StageScale s = StageScale::fit(c.w, c.h);
        EXPECT_NEAR(s.scale, c.scale, 1e-9) << c.w << "x" << c.h;
        EXPECT_NEAR(s.offsetX, c.offsetX, 1e-9) << c.w << "x" << c.h;
        EXPECT_NEAR(s.offsetY, c.offsetY, 1e-9) << c.w << "x" << c.h;
    }
}

TEST(SdlLetterbox, RenderedCanvasAndMargins) {
    // canvas.svg: green on the canvas, a blue band 100 units wide left and right and 200
    // units high above and below it; black beyond.
    for (const auto& c : windows) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        sdl::Headless h(testAssets(c.w, c.h));
        addPicture(h.stage(), "canvas.svg", {-100, -200, 840, 1360});
        auto f = h.capture();
        // Uses the table's numbers and not the renderer's own view, so a wrong fit shows up as a
        // wrong colour. In 1280 x 720, canvas (-50, 480) becomes window pixel (362, 360).
        auto px = [&](double cx, double cy) {
            return at(f.get(), int(std::floor(cx * c.scale + c.offsetX)),
                      int(std::floor(cy * c.scale + c.offsetY)));
        };
        EXPECT_RGB_NEAR(px(2, 2), 0x30, 0xA0, 0x40, 2);
        EXPECT_RGB_NEAR(px(637, 957), 0x30, 0xA0, 0x40, 2);
        EXPECT_RGB_NEAR(px(320, 480), 0x30, 0xA0, 0x40, 2);
        // The upper band is 200 * 1.125 = 225 pixels high while the margin is only 100, so blue
        // reaches the window's very edge.
        if (c.offsetY > 0) {
            EXPECT_RGB_NEAR(at(f.get(), c.w / 2, 2), 0x20, 0x50, 0xC0, 2);       // above the canvas
            EXPECT_RGB_NEAR(at(f.get(), c.w / 2, c.h - 3), 0x20, 0x50, 0xC0, 2); // below it
        }
        if (c.offsetX > 0) {
            EXPECT_RGB_NEAR(px(-50, 480), 0x20, 0x50, 0xC0, 2);
            EXPECT_RGB_NEAR(px(690, 480), 0x20, 0x50, 0xC0, 2);
            // Black shows only where the margin is wider than the band: at scale 0.75 the band
            // ends after 75 of the 400 pixels.
            if (c.offsetX > 100 * c.scale + 2) EXPECT_RGB_NEAR(at(f.get(), 1, c.h / 2), 0, 0, 0, 0);
        }
    }
}

TEST(SdlLetterbox, PointerPixelsMapBackToTheCanvas) {
    for (const auto& c : windows) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        sdl::Headless h(testAssets(c.w, c.h));
        // Corner pixels may lie in a margin and must not be clamped: in 1280 x 720, pixel 0 maps
        // to (0 - 400) / 0.75, about -533.3.
        const struct {
            int px, py;
        } points[] = {{0, 0}, {c.w / 2, c.h / 2}, {c.w - 1, c.h - 1}, {int(c.offsetX), int(c.offsetY)}};
        for (const auto& p : points) {
            SDL_Event e{};
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = p.px;
            e.button.y = p.py;
            h.app().handleEvent(e);
            EXPECT_NEAR(h.stage().pointer().x, (p.px - c.offsetX) / c.scale, 1e-9);
            EXPECT_NEAR(h.stage().pointer().y, (p.py - c.offsetY) / c.scale, 1e-9);
            // Releasing before the next point makes each press start from a button that is up.
            e.type = SDL_MOUSEBUTTONUP;
            h.app().handleEvent(e);
        }
    }
}

TEST(SdlLetterbox, TapInTheMarginReachesContentDrawnThere) {
    sdl::Headless h(testAssets(1280, 720));
    auto band = std::make_shared<MovieClip>();
    h.stage().addChild(band);
    // At scale 0.75 this shape spans window pixels 175 to 325, entirely left of the canvas, which
    // starts at 400.
    addShape(*band, {-300, 0, 200, 960}, 0x804020);
    int downs = 0;
    band->addEventListener(EventType::MOUSE_DOWN, &downs, [&](Event&) { ++downs; });
    h.tap(-200, 480); // window pixel 250: in the left margin
    EXPECT_EQ(downs, 1);
    EXPECT_NEAR(h.stage().pointer().x, -200, 1);
}

TEST(SdlLetterbox, AResizeRedrawsEvenWithFramesStopped) {
    sdl::Headless h(testAssets(640, 960));
    addPicture(h.stage(), "canvas.svg", {-100, -200, 840, 1360});
    // With frames stopped and no step or capture after the resize, the single raster miss can only
    // come from a redraw made by the resize itself.
    h.stage().setFrameRate(0);
    auto& r = h.app().renderer();
    r.resetStats();
    h.resize(1280, 720);
    EXPECT_EQ(r.stats().rasterMisses, 1);
    EXPECT_DOUBLE_EQ(r.view().scale, 0.75);
}

TEST(SdlLetterbox, ResizingTheWindowRescales) {
    sdl::Headless h(testAssets(640, 960));
    addPicture(h.stage(), "canvas.svg", {-100, -200, 840, 1360});
    h.resize(1280, 720);
    EXPECT_DOUBLE_EQ(h.app().window().view().scale, 0.75);
    auto f = h.capture();
    EXPECT_EQ(f->w, 1280);
    // Pixel 640 is canvas x (640 - 400) / 0.75 = 320, the middle; pixel 380 is about -26.7, inside
    // the left band.
    EXPECT_RGB_NEAR(at(f.get(), 640, 360), 0x30, 0xA0, 0x40, 2);
    EXPECT_RGB_NEAR(at(f.get(), 380, 360), 0x20, 0x50, 0xC0, 2);
}
