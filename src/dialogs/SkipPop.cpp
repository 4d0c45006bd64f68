/*
 * Asks whether to end the day early and passes the answer to the scene. _open wires both buttons
 * and _close releases them, while the handlers close the dialogue through the scene and not
 * directly.
 */
#include "dialogs/SkipPop.hpp"

#include "dialogs/PopUtil.hpp"
#include "inn/StartScene.hpp"

namespace vako {

SkipPop::SkipPop(platform::ClipLibrary& lib) {
    lib.build(*this, "SkipPop");
    yes_btn = findChild<PopButton>(this, "yes_btn");
    no_btn = findChild<PopButton>(this, "no_btn");
    visible = false;
}

void SkipPop::_set(StartScene* parent) {
    parentMC = parent;
}

// _set comes first, since the buttons' click helper is made from parentMC here.
void SkipPop::_open() {
    if (yes_btn) yes_btn->wire([this] { _yes_btn(); }, pop::clicker(parentMC));
    if (no_btn) no_btn->wire([this] { _no_btn(); }, pop::clicker(parentMC));
    visible = true;
}

void SkipPop::_close() {
    if (yes_btn) yes_btn->release();
    if (no_btn) no_btn->release();
    visible = false;
}

void SkipPop::_yes_btn() {
    if (!parentMC) return;
    // The confirmation closes first so that the tick runs again, then the clock jumps.
    parentMC->closeSkipPop();
    parentMC->skip();
}

void SkipPop::_no_btn() {
    if (parentMC) parentMC->closeSkipPop();
}

} // namespace vako
