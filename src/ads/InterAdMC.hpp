// The interstitial advert: a full-screen drawing with a close button and a 600 x 500 advert in
// it, shown between scenes and on the way back into the game. It keeps two slots (999)
// loading in turn, so that a fresh advert is ready when it is wanted, and shows only a slot
// whose page has arrived.
#pragma once

#include "ads/Ad.hpp"
#include "platform/display.hpp"
#include "platform/services.hpp"

#include <memory>
#include <string>

namespace vako {

class AdHost;

class InterAdMC : public platform::MovieClip {
  public:
    InterAdMC(AdHost& main, std::string url);
    ~InterAdMC() override;

    /// Shows the interstitial when a slot is ready; true when this call put it on screen.
    virtual bool _start();
    /// Closes without bringing the banners back.
    virtual void _stop();
    /// The gate: whether an interstitial may be shown at all in this run.
    virtual bool sinsaCheck();
    void interAdCntClear() { interCnt = 0; }

    static constexpr std::int64_t TIMER_MS = 100000;
    static constexpr int SLOT_NO = 999;
    static constexpr int RELOAD_SEC = 3600;

    AdHost& main;
    std::string url;
    std::shared_ptr<Ad> ad1, ad2;
    /// The slot chosen for the current or last display.
    Ad* ad = nullptr;
    int dispFlg = 0;
    /// Scene starts since the last interstitial; raised by the controller.
    int interCnt = 0;
    int checkOKFlg = 0;
    platform::MovieClip* close_btn = nullptr;
    platform::DisplayObject* ad_dummy = nullptr;
    platform::DisplayObject* waku = nullptr;

  protected:
    void onTimer();
    void closeTap();
    void closeOverlays();

  private:
    platform::Timers::Id m_timer = 0;
};

} // namespace vako
