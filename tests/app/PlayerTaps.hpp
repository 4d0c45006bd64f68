// A player's fingers on the headless game: taps at where things are drawn, and waiting for
// the game to get somewhere.
#pragma once

#include "app/Harness.hpp"
#include "platform/display.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace vako::testing {

/// A tap in the middle of `obj`'s bounds.
inline void tapCentre(Harness& h, const platform::DisplayObject& obj) {
    const auto b = obj.getBounds(nullptr);
    h.tap(b.x + b.width / 2, b.y + b.height / 2);
}

/// Taps the middle of a button's hit area; the button must be what the finger finds there.
inline void tapOn(Harness& h, const platform::DisplayObject* obj, const char* what) {
    ASSERT_NE(obj, nullptr) << what << " is not drawn";
    const auto* clip = dynamic_cast<const platform::MovieClip*>(obj);
    const platform::DisplayObject& area = clip && clip->hitArea ? *clip->hitArea : *obj;
    const auto b = area.getBounds(nullptr);
    const double x = b.x + b.width / 2, y = b.y + b.height / 2;
    const platform::DisplayObject* hit = h.stage.hitTarget(x, y);
    while (hit && hit != obj)
        hit = hit->parent();
    ASSERT_EQ(hit, obj) << what << " is not what a finger finds at (" << x << ", " << y << ")";
    h.tap(x, y);
}

/// Frames until `done` holds; false if it did not within `limit`.
inline bool framesUntil(Harness& h, const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i)
        h.frame();
    return done();
}

} // namespace vako::testing
