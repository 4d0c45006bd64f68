#include "inn/Shujinkou.hpp"

#include "inn/ClipUtil.hpp"

namespace vako {

Shujinkou::Shujinkou(platform::ClipLibrary& lib) {
    lib.build(*this, "Shujinkou");
    stop();
    setMouseOff(*this);
    // The scene turns the figure on every frame the field is dragged: it walks the corridor
    // while turned, and stands still once the dragging stops.
    addEventListener(platform::EventType::ENTER_FRAME, this, [this](platform::Event&) {
        walkPose(this, m_turned);
        m_turned = false;
    });
    walkPose(this, false);
}

void Shujinkou::setMuki(int n) {
    mukiNo = n;
    stopAt(this, n + 1);
    m_turned = true; // the next frame takes a step
}

} // namespace vako
