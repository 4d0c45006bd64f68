/*
 * Runs the pause dialog for the scene. _set has to come before _open, because the close action,
 * the click sound and the advert slot are all reached through parentMC. The close button hides
 * nothing itself; it asks the scene, and _close undoes what _open set up.
 */
#include "dialogs/PausePop.hpp"

#include "common/AdSlot.hpp"
#include "dialogs/PopUtil.hpp"
#include "inn/StartScene.hpp"

namespace vako {

PausePop::PausePop(platform::ClipLibrary& lib) {
    lib.build(*this, "PausePop");
    close_btn = findChild<PopButton>(this, "close_btn");
    ad_600_500 = getChildByName("ad_600_500");
    // The marker only tells where the advert goes (a layout shows every child it builds).
    showObj(ad_600_500, false);
    gotoAndStop(1);
    visible = false;
}

void PausePop::_set(StartScene* parent) {
    parentMC = parent;
    setAd();
}

void PausePop::_open() {
    if (close_btn) close_btn->wire([this] { _close_btn(); }, pop::clicker(parentMC));
    visible = true;
    startAd();
}

void PausePop::_close() {
    stopAd();
    gotoAndStop(1);
    visible = false;
    // _close may run inside this button's own press. That works because PopButton copies its
    // actions before running them, so clearing them here does not destroy the one in progress.
    if (close_btn) close_btn->release();
}

void PausePop::_close_btn() {
    if (parentMC) parentMC->closePausePop();
}

void PausePop::setAd() {
    if (parentMC && parentMC->parentMC)
        pop::placeAd(parentMC->parentMC->getAd_600_500(), ad_600_500, this, AD_RELOAD_SEC);
}

void PausePop::startAd() {
    if (parentMC && parentMC->parentMC)
        if (auto* ad = parentMC->parentMC->getAd_600_500()) ad->_start();
}

void PausePop::stopAd() {
    if (parentMC && parentMC->parentMC)
        if (auto* ad = parentMC->parentMC->getAd_600_500()) ad->_stop();
}

} // namespace vako
