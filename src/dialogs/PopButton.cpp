#include "dialogs/PopButton.hpp"

#include "platform/event.hpp"

namespace vako {

namespace {
const char* const kKitButtons[] = {"KitYesButton", "KitNoButton",  "KitCloseButton", "KitOkButton",
                                   "KitGoButton",  "KitArrowLeft", "KitArrowRight"};
}

PopButton::PopButton(platform::ClipLibrary& lib, const std::string& def) {
    lib.build(*this, def);
    name = def;
    gotoAndStop(1);
    // The label and pictures are parts of the button: a touch on them is a touch on it.
    mouseChildren = false;
    addEventListener(platform::EventType::MOUSE_DOWN, this, [this](platform::Event&) { down(); });
    addEventListener(platform::EventType::MOUSE_UP, this, [this](platform::Event&) { up(); });
    addEventListener(platform::EventType::ROLL_OUT, this, [this](platform::Event&) { up(); });
}

void PopButton::registerAs(platform::ClipLibrary& lib, const std::string& def) {
    lib.registerFactory(def, [def](platform::ClipLibrary& l) { return std::make_shared<PopButton>(l, def); });
}

void PopButton::registerKit(platform::ClipLibrary& lib) {
    for (const char* def : kKitButtons)
        registerAs(lib, def);
}

void PopButton::wire(Action onPress, Action click) {
    m_onPress = std::move(onPress);
    m_click = std::move(click);
}

void PopButton::release() {
    m_onPress = nullptr;
    m_click = nullptr;
    up();
}

void PopButton::down() {
    if (!m_onPress) return;
    if (totalFrames() >= kPressedFrame) gotoAndStop(kPressedFrame);
    // The action may release or re-wire this button (closing its dialog): run copies.
    const Action click = m_click;
    const Action action = m_onPress;
    if (click) click();
    action();
}

void PopButton::up() {
    if (currentFrame() != 1) gotoAndStop(1);
}

} // namespace vako
