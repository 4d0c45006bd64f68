#include "ads/Zengamen.hpp"

#include "ads/AdHost.hpp"
#include "platform/platform.hpp"

namespace vako {

Zengamen::Zengamen(AdHost& oyaMain, platform::Stage* /*stage*/, std::string domain, int appID,
                   std::string vNo, int kindNo)
    : oya(oyaMain), kind(kindNo) {
    name = "ad_zengamen";
    oya.clips().build(*this, "Zengamen");
    stop();
    haikei = &child<platform::MovieClip>("haikei");
    loading = &child<platform::DisplayObject>("loading");
    mememe = &child<platform::DisplayObject>("mememe");
    adZengamen = std::make_unique<AdZengamen>(*this, std::move(domain), appID, std::move(vNo));
    haikei->gotoAndStop(kind == 0 || kind == 1 ? 1 : 2);
    haikei->child<platform::DisplayObject>("close_btn")
        .addEventListener(platform::EventType::MOUSE_DOWN, this,
                          [this](platform::Event&) { call_zengamen_stop(0); });
    haikei->visible = false;
    loading->visible = false;
    park();
    adZengamen->_set(80, 283);
}

Zengamen::~Zengamen() {
    disarm();
    if (haikei) haikei->child<platform::DisplayObject>("close_btn").removeAllListenersOf(this);
}

void Zengamen::park() {
    x = PARKED;
    y = PARKED;
}

void Zengamen::disarm() {
    if (timerFlg == 1 && oya.platform().timers) oya.platform().timers->clear(m_timer);
    timerFlg = 0;
}

void Zengamen::toTop() {
    if (auto* up = parent()) up->setChildIndex(this, up->numChildren() - 1);
}

void Zengamen::_start() {
    if (m_removed) return;
    haikei->visible = false;
    toTop();
    if (stat == 2) {
        x = 0;
        y = 0;
        adZengamen->_start();
    } else if (stat == 9) {
        // failed once: stays away for the rest of the run, silently
    } else {
        x = 0;
        y = 0;
        loading->visible = true;
        disarm();
        if (platform::Timers* timers = oya.platform().timers) {
            m_timer = timers->setTimeout(TIME_OUT_MS, [this] { onTimeOut(); });
            timerFlg = 1;
        }
        // Last: a load that cannot even start reports _error at once.
        adZengamen->_start();
    }
}

void Zengamen::_complete() {
    haikei->visible = true;
    disarm();
    loading->visible = false;
    stat = 2;
    x = 0;
    y = 0;
    oya.call_zengamen_ok();
}

void Zengamen::_error() {
    stat = 9;
    disarm();
    loading->visible = false;
    park();
    adZengamen->_stop();
    oya.call_zengamen_ng();
}

void Zengamen::onTimeOut() {
    timerFlg = 0;
    if (stat == 2 || stat == 9) return;
    // Closed by the controller in the meantime (a scene change): that close tells nobody, and
    // neither does its time-out, or the banners would come back under whatever came next.
    if (adZengamen->StartFlg != 1) return;
    try {
        park();
        loading->visible = false;
        adZengamen->_stop();
        oya.call_zengamen_ng();
    } catch (...) {
        // Whatever broke, the overlay leaves for good rather than stay half open.
        stat = 9;
        m_removed = true;
        haikei->child<platform::DisplayObject>("close_btn").removeAllListenersOf(this);
        disarm();
        if (auto* up = parent()) up->removeChild(this);
        adZengamen->_stop();
    }
}

void Zengamen::call_zengamen_stop(int flg) {
    disarm();
    loading->visible = false;
    park();
    adZengamen->_stop();
    oya.call_zengamen_stop(flg);
}

} // namespace vako
