/*
 * Keeps one money figure for reuse: _set labels it and plays it from frame 2, and the script on
 * END_FRAME calls _delete, which parks it until the next _set.
 */
#include "inn/PointEffect.hpp"

#include "inn/ClipUtil.hpp"

#include <string>

namespace vako {

PointEffect::PointEffect(platform::ClipLibrary& lib) {
    lib.build(*this, "PointEffect");
    auto* in = findChild<platform::DisplayObjectContainer>(this, "_in");
    const platform::DisplayObjectContainer* holder = in ? in : this;
    point_text = findChild<platform::TextField>(holder, "point_text");
    kage_text = findChild<platform::TextField>(holder, "kage_text");
    setMouseOff(*this);
    addFrameScript(2, [this] { visible = true; });
    addFrameScript(END_FRAME, [this] { _delete(); });
    stop();
    visible = false;
    x = PARK_X;
}

// Sets no position: x is still PARK_X after the constructor or _delete, so the caller has to place
// the figure.
void PointEffect::_set(int tensuu) {
    stat = 1;
    std::string label = std::to_string(tensuu) + "G";
    if (point_text) point_text->text = label;
    if (kage_text) kage_text->text = label;
    gotoAndPlay(2);
    visible = true;
}

void PointEffect::_delete() {
    stat = 0;
    visible = false;
    x = PARK_X;
    gotoAndStop(1);
}

} // namespace vako
