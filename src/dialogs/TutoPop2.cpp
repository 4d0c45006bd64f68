#include "dialogs/TutoPop2.hpp"

#include "dialogs/PopUtil.hpp"
#include "inn/StartScene.hpp"

namespace vako {

TutoPop2::TutoPop2(platform::ClipLibrary& lib) {
    lib.build(*this, "TutoPop2");
    close_btn = findChild<PopButton>(this, "close_btn");
    gotoAndStop(1);
    visible = false;
}

void TutoPop2::_set(StartScene* parent) {
    parentMC = parent;
}

void TutoPop2::_open() {
    if (close_btn) close_btn->wire([this] { _close_btn(); }, pop::clicker(parentMC));
    visible = true;
}

void TutoPop2::_close() {
    if (close_btn) close_btn->release();
    visible = false;
}

void TutoPop2::_close_btn() {
    visible = false;
    if (parentMC) parentMC->closeTutoPop2();
}

} // namespace vako
