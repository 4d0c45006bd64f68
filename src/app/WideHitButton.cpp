/*
 * Makes a clip's area_wide child its touch area and hides it, once while building and again
 * whenever the frame 1 script runs. A definition without that child is left unchanged.
 */
#include "app/WideHitButton.hpp"

#include "platform/clips.hpp"

namespace vako {

WideHitButton::WideHitButton(platform::ClipLibrary& lib, const std::string& def) {
    lib.build(*this, def);
    addFrameScript(1, [this] { useWideArea(); });
    // Building shows frame 1 without running its script.
    useWideArea();
}

void WideHitButton::registerAs(platform::ClipLibrary& lib, const std::string& def) {
    // The factory keeps its own copy of def, so it does not depend on the caller's string.
    lib.registerFactory(def,
                        [def](platform::ClipLibrary& l) { return std::make_shared<WideHitButton>(l, def); });
}

void WideHitButton::useWideArea() {
    if (auto* area = getChildByName("area_wide")) {
        hitArea = area;
        area->visible = false;
    }
}

} // namespace vako
