// The web view of an own-app promotion: shows the promotion page over the overlay's `_in`
// frame, keeps a page that passed for later openings, and sends a tapped link to the system
// browser. Detached (an empty rectangle) while the overlay is closed.
#pragma once

#include "platform/web.hpp"

#include <memory>
#include <string>

namespace vako {

class Appjisha;

class AdAppJisha {
  public:
    /// `adUrl` is the page address without the runtime version, which is added here.
    AdAppJisha(Appjisha& oya2, std::string adUrl);
    virtual ~AdAppJisha();
    AdAppJisha(const AdAppJisha&) = delete;
    AdAppJisha& operator=(const AdAppJisha&) = delete;

    /// Takes the rectangle from the overlay's `_in` and detaches the view.
    virtual void _set();
    /// The overlay wants the page: shown at once when the last load passed, else loaded.
    virtual void _start();
    /// Detached.
    virtual void _stop();

    std::shared_ptr<platform::WebView> webView;
    Appjisha& oya2;
    std::string adUrl;
    std::string adUrl_ram;
    /// 99 never loaded, 0 loaded or loading, 1 failed.
    int ngFlg = 99;
    int compFlg = 0;
    /// 1 while the overlay wants the page shown; read by the controller.
    int StartFlg = 0;
    int adX = 0, adY = 0, adW = 0, adH = 0;

  protected:
    void onConmplete(const std::string& title);
    void onWebViewError();
    void onWebViewLocChanging(platform::WebView::LocationChange& change);
    void attach();
    void detach();
};

} // namespace vako
