#include "dialogs/TutoPop1.hpp"

#include "dialogs/PopUtil.hpp"
#include "inn/StartScene.hpp"

namespace vako {

TutoPop1::TutoPop1(platform::ClipLibrary& lib) {
    lib.build(*this, "TutoPop1");
    close_btn = findChild<PopButton>(this, "close_btn");
    gotoAndStop(1);
    visible = false;
}

void TutoPop1::_set(StartScene* parent) {
    parentMC = parent;
}

void TutoPop1::_open() {
    if (close_btn) close_btn->wire([this] { _close_btn(); }, pop::clicker(parentMC));
    visible = true;
}

void TutoPop1::_close() {
    if (close_btn) close_btn->release();
    visible = false;
}

void TutoPop1::_close_btn() {
    visible = false;
    if (parentMC) parentMC->closeTutoPop1();
}

} // namespace vako
