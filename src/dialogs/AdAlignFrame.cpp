/*
 * Builds the invisible, touch-free marker clip and hooks it into the clip library's factories.
 */
#include "dialogs/AdAlignFrame.hpp"

namespace vako {

AdAlignFrame::AdAlignFrame(platform::ClipLibrary& lib, const std::string& def) {
    lib.build(*this, def);
    addFrameScript(1, [this] { visible = false; });
    gotoAndStop(1);
    visible = false;
    mouseEnabled = false;
    mouseChildren = false;
}

void AdAlignFrame::registerAs(platform::ClipLibrary& lib, const std::string& def) {
    // The lambda copies def because the factory can run after this call's argument is gone.
    lib.registerFactory(def,
                        [def](platform::ClipLibrary& l) { return std::make_shared<AdAlignFrame>(l, def); });
}

} // namespace vako
