// What the advert slots and overlays ask of the application controller: the visible area,
// whether the application is suspended, the platform's services, and the callbacks through
// which they report being shown, failing and closing. The controller implements it.
#pragma once

#include "common/DisplayArea.hpp"

#include <string>

namespace vako::platform {
struct Platform;
class ClipLibrary;
} // namespace vako::platform

namespace vako {

class Ad;
class Appjisha;
class Zengamen;

/// How the advertising network's addresses are told apart (settings whose values we choose).
struct AdNetwork {
    /// Text that every address of the network contains.
    std::string marker;
    /// The network's public web site, without scheme.
    std::string site;
};

class AdHost {
  public:
    virtual ~AdHost() = default;

    [[nodiscard]] virtual AdNetwork adNetwork() const = 0;
    /// Text that the network's click-through addresses contain: the full-screen advert and the
    /// promotions let only these through inside their views. By default the network's marker.
    [[nodiscard]] virtual std::string adClickMarker() const { return adNetwork().marker; }

    [[nodiscard]] virtual DisplayArea displayArea() const = 0;
    /// 1 while the application is suspended, else 0.
    [[nodiscard]] virtual int getChudanFlg() const = 0;
    [[nodiscard]] virtual const platform::Platform& platform() const = 0;
    [[nodiscard]] virtual platform::ClipLibrary& clips() const = 0;

    // A slot's page loaded and is shown / failed (AdNo 6, 7, 8 or 999).
    virtual void callBackAdOK(int AdNo) = 0;
    virtual void callBackAdNG(int AdNo) = 0;
    // The full-screen advert.
    virtual void call_zengamen_ok() = 0;
    virtual void call_zengamen_ng() = 0;
    virtual void call_zengamen_stop(int flg) = 0;
    // The own-app promotions.
    virtual void call_appJisha_start() = 0;
    virtual void call_appJisha_stop(int flg) = 0;

    // What the interstitial asks of the controller besides: hide and bring back the three
    // slots, the overlays it closes, and the footer slot whose first advert opens its gate.
    // A controller without them (a test's) answers nothing.
    virtual void ad_chudan_all() {}
    virtual void ad_active_all() {}
    [[nodiscard]] virtual Appjisha* getAd_appJisha() const { return nullptr; }
    [[nodiscard]] virtual Zengamen* getAd_zengamen() const { return nullptr; }
    [[nodiscard]] virtual const Ad* getFooterAd() const { return nullptr; }
};

} // namespace vako
