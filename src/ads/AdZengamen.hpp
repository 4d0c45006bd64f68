// The web view of the full-screen advert: loads the full-screen page into the rectangle
// (adX, adY, 480, 400), keeps a page that passed for later openings, and sends a tapped
// advert's link to the system browser.
#pragma once

#include "platform/web.hpp"

#include <memory>
#include <string>

namespace vako {

class AdHost;
class Zengamen;

class AdZengamen {
  public:
    AdZengamen(Zengamen& oya2, std::string domain, int appID, std::string vNo);
    virtual ~AdZengamen();
    AdZengamen(const AdZengamen&) = delete;
    AdZengamen& operator=(const AdZengamen&) = delete;

    /// Rectangle (x, y, 480, 400), hidden.
    virtual void _set(int x, int y);
    /// The overlay wants the page: shown at once when it passed before, else loaded.
    virtual void _start();
    /// Hidden, and any load in progress stopped.
    virtual void _stop();

    std::shared_ptr<platform::WebView> webView;
    Zengamen& oya2;
    /// The page address with the runtime version; every load appends "&xram=" and a number.
    std::string adUrl;
    std::string adUrl_ram;
    /// 99 never loaded, 0 loaded or loading, 1 failed.
    int ngFlg = 99;
    /// 1 when the page passed the page test.
    int compFlg = 0;
    /// 1 while the overlay wants the page shown; read by the controller.
    int StartFlg = 0;
    int adX = 0, adY = 0, adW = 480, adH = 400;

  protected:
    void onConmplete(const std::string& title);
    void onWebViewError();
    void onWebViewLocChanging(platform::WebView::LocationChange& change);
    void show();
    void hide();
};

} // namespace vako

namespace vako {

/// The link rule of the overlays' web views: whether the change from `current` to `next` is a
/// tap away from the fully loaded page, to be cancelled and opened in the system browser.
/// Addresses containing the ad network's click-host `marker` always stay in the view.
[[nodiscard]] bool overlayOpensInBrowser(const std::string& current, const std::string& next,
                                         const std::string& adUrl, const std::string& adUrl_ram, int compFlg,
                                         const std::string& marker);

/// Applies the link rule to a coming location change of an overlay's view: a tap away from the
/// loaded page is cancelled and opened in the system browser.
void followOverlayLink(const platform::WebView& view, platform::WebView::LocationChange& change,
                       const std::string& adUrl, const std::string& adUrl_ram, int compFlg,
                       const AdHost& host);

} // namespace vako
