// Helpers of the SDL backend tests: a headless app on the test pictures, and pixel access.
#pragma once

#include "platform/sdl/headless.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace vako::platform::sdl::test {

// By default the window has the canvas's size, so the scale is 1 without margins and tests can use
// canvas units as pixel positions. Picture names are looked up in the "pictures" folder below
// assetsDir.
inline HeadlessOptions testAssets(int w = CANVAS_WIDTH, int h = CANVAS_HEIGHT) {
    HeadlessOptions o;
    o.width = w;
    o.height = h;
    o.assetsDir = VAKO_SOURCE_DIR "/tests/sdl/data";
    return o;
}

struct Rgb {
    int r, g, b;
};
// Drops the alpha byte; the channels are ints so that differences can go below zero.
inline Rgb rgbOf(std::uint32_t argb) {
    return {int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF)};
}
inline Rgb at(SDL_Surface* s, int x, int y) {
    return rgbOf(Headless::pixel(s, x, y));
}

// The bounds should match the file's viewBox. The parent and the caller share the picture, so a
// test can go on changing it after it is added.
inline std::shared_ptr<Picture> addPicture(DisplayObjectContainer& parent, const std::string& path,
                                           Rect bounds, double x = 0, double y = 0) {
    auto p = std::make_shared<Picture>(path, bounds);
    p->x = x;
    p->y = y;
    parent.addChild(p);
    return p;
}

// The colour is 0xRRGGBB without alpha; transparency is set on the returned shape. A radius of 0
// gives square corners.
inline std::shared_ptr<Shape> addShape(DisplayObjectContainer& parent, Rect r, std::uint32_t color,
                                       double radius = 0) {
    auto s = std::make_shared<Shape>();
    s->rect = r;
    s->color = color;
    s->radius = radius;
    parent.addChild(s);
    return s;
}

} // namespace vako::platform::sdl::test

// Evaluates the pixel expression once, and the do/while makes the three checks one statement, so
// it also works after an if without braces.
#define EXPECT_RGB_NEAR(actual, er, eg, eb, tol)                                                             \
    do {                                                                                                     \
        const auto _c = (actual);                                                                            \
        EXPECT_NEAR(_c.r, er, tol) << "red";                                                                 \
        EXPECT_NEAR(_c.g, eg, tol) << "green";                                                               \
        EXPECT_NEAR(_c.b, eb, tol) << "blue";                                                                \
    } while (0)
