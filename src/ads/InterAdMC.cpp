/*
 * Two advert slots are refreshed by a timer, and the newer one whose page has arrived is put on
 * screen on request. Opening closes the other overlays and pauses the banners. The close button
 * brings the banners back, while _stop leaves them to the caller. _start does not ask sinsaCheck
 * itself; that check belongs to the caller.
 */
#include "ads/InterAdMC.hpp"

#include "ads/AdHost.hpp"
#include "ads/Appjisha.hpp"
#include "ads/Zengamen.hpp"
#include "platform/platform.hpp"

namespace vako {

InterAdMC::InterAdMC(AdHost& controller, std::string pageUrl) : main(controller), url(std::move(pageUrl)) {
    name = "interAdMC";
    main.clips().build(*this, "InterAdMC");
    gotoAndStop(1);
    visible = false;
    close_btn = &child<platform::MovieClip>("close_btn");
    ad_dummy = &child<platform::DisplayObject>("ad_dummy");
    waku = &child<platform::DisplayObject>("waku");
    ad_dummy->visible = false;
    const int ax = static_cast<int>(ad_dummy->x), ay = static_cast<int>(ad_dummy->y);
    const int aw = static_cast<int>(ad_dummy->width() + 0.5), ah = static_cast<int>(ad_dummy->height() + 0.5);
    const platform::Platform& p = main.platform();
    ad1 = std::make_shared<Ad>(main, p.stage, url, SLOT_NO);
    ad2 = std::make_shared<Ad>(main, p.stage, url, SLOT_NO);
    ad1->_set(ax, ay, aw, ah, RELOAD_SEC);
    ad2->_setOnly(ax, ay, aw, ah, RELOAD_SEC);
    ad = ad1.get();
    if (p.timers) m_timer = p.timers->setInterval(TIMER_MS, [this] { onTimer(); });
}

InterAdMC::~InterAdMC() {
    if (main.platform().timers) main.platform().timers->clear(m_timer);
    close_btn->removeAllListenersOf(this);
}

void InterAdMC::onTimer() {
    if (main.getChudanFlg() == 1) return;
    // The slot loaded longer ago is refreshed; equal stamps (two zeros too) refresh ad1.
    if (ad1->timeStamp > ad2->timeStamp)
        ad2->_reload();
    else
        ad1->_reload();
}

void InterAdMC::closeOverlays() {
    // Both closes report back to the controller, which then wakes the banners, so a caller that
    // wants them quiet must pause them after this call.
    if (Appjisha* jisha = main.getAd_appJisha()) jisha->call_stop(0);
    if (Zengamen* zengamen = main.getAd_zengamen()) zengamen->call_zengamen_stop(0);
}

bool InterAdMC::_start() {
    interCnt = 0;
    gotoAndStop(1);
    if (dispFlg == 1) {
        closeOverlays();
        main.ad_chudan_all();
        return false;
    }
    auto ready = [](const Ad& slot) { return slot.compFlg == 1 && slot.ngFlg == 0; };
    const bool r1 = ready(*ad1), r2 = ready(*ad2);
    // With both ready the later stamp wins: 100 against 200 shows ad2, and equal stamps also give
    // ad2.
    if (r1 && r2)
        ad = ad1->timeStamp > ad2->timeStamp ? ad1.get() : ad2.get();
    else if (r1)
        ad = ad1.get();
    else
        ad = ad2.get();
    // Nothing has been closed or paused yet, so a failed attempt leaves the screen as it was; only
    // interCnt has been reset.
    if (!r1 && !r2) return false;

    closeOverlays();
    main.ad_chudan_all();
    dispFlg = 1;
    visible = true;
    ad->_start();
    if (auto* up = parent()) up->setChildIndex(this, up->numChildren() - 1);
    gotoAndStop(1);
    close_btn->removeAllListenersOf(this);
    close_btn->addEventListener(platform::EventType::MOUSE_UP, this,
                                [this](platform::Event&) { closeTap(); });
    return true;
}

void InterAdMC::closeTap() {
    close_btn->removeAllListenersOf(this); // once
    visible = false;
    if (ad) ad->_stop();
    main.ad_active_all();
    dispFlg = 0;
}

void InterAdMC::_stop() {
    if (dispFlg != 1 && !visible) return;
    close_btn->removeAllListenersOf(this);
    visible = false;
    if (ad) ad->_stop();
    dispFlg = 0;
    interCnt = 0;
}

bool InterAdMC::sinsaCheck() {
    // One good footer page opens the gate for the life of this object, even if the footer fails
    // later.
    if (checkOKFlg == 1) return true;
    const Ad* footer = main.getFooterAd();
    if (footer && footer->ngFlg == 0 && footer->compFlg == 1) {
        checkOKFlg = 1;
        return true;
    }
    return false;
}

} // namespace vako
