/*
 * Gives the tutorial pages their shared opening, button and closing. The derived page supplies the
 * clip name and the scene method to call.
 */
#include "dialogs/TutoPage.hpp"

#include "dialogs/PopUtil.hpp"
#include "inn/StartScene.hpp"

namespace vako {

TutoPage::TutoPage(platform::ClipLibrary& lib, const std::string& def, CloseOnScene close) : close_(close) {
    lib.build(*this, def);
    close_btn = findChild<PopButton>(this, "close_btn");
    gotoAndStop(1);
    visible = false;
}

void TutoPage::_set(StartScene* parent) {
    parentMC = parent;
}

void TutoPage::_open() {
    if (close_btn) close_btn->wire([this] { _close_btn(); }, pop::clicker(parentMC));
    visible = true;
}

void TutoPage::_close() {
    if (close_btn) close_btn->release();
    visible = false;
}

// Hides the page at once, then calls the scene method stored at construction.
void TutoPage::_close_btn() {
    visible = false;
    if (parentMC) (parentMC->*close_)();
}

} // namespace vako
