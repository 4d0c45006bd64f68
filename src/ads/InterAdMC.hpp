// The interstitial advert shown between scenes. Its shape only: the drawing and its two slots
// arrive with the advert work; until then it is never ready and never shows.
#pragma once

#include "platform/display.hpp"

#include <string>

namespace vako {

class AdHost;

class InterAdMC : public platform::MovieClip {
  public:
    InterAdMC(AdHost& main, std::string url);

    /// Shows the interstitial when a slot is ready; true when this call put it on screen.
    virtual bool _start() { return false; }
    /// Closes without bringing the banners back.
    virtual void _stop() { visible = false; }
    /// The gate: whether an interstitial may be shown at all.
    virtual bool sinsaCheck() { return false; }
    void interAdCntClear() { interCnt = 0; }

    AdHost& main;
    std::string url;
    int dispFlg = 0;
    /// Scene starts since the last interstitial; raised by the controller.
    int interCnt = 0;
    int checkOKFlg = 0;
};

} // namespace vako
