/*
 * Shows a notice that listens for a finger on itself while open and asks the scene to close it.
 */
#include "dialogs/VipDayPop.hpp"

#include "dialogs/PopUtil.hpp"
#include "inn/StartScene.hpp"
#include "platform/event.hpp"

namespace vako {

VipDayPop::VipDayPop(platform::ClipLibrary& lib) {
    lib.build(*this, "VipDayPop");
    gotoAndStop(1);
    // The whole notice is its button.
    mouseChildren = false;
    visible = false;
}

void VipDayPop::_set(StartScene* parent) {
    parentMC = parent;
}

void VipDayPop::_open() {
    addEventListener(platform::EventType::MOUSE_DOWN, this, [this](platform::Event&) { _tap(); });
    m_wired = true;
    visible = true;
}

// Removes the listener added by _open, matched by event type and owner.
void VipDayPop::_close() {
    removeEventListener(platform::EventType::MOUSE_DOWN, this);
    m_wired = false;
    visible = false;
}

void VipDayPop::_tap() {
    // A tap counts only between _open and _close, and only with a scene set.
    if (m_wired && parentMC) parentMC->closeVipDayPop();
}

} // namespace vako
