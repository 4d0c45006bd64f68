/*
 * Runs the web view of the full-screen overlay through loading, showing and hiding. _start shows a
 * page that has already passed or begins a load, whose outcome comes back through the view's
 * callbacks; these update ngFlg and compFlg and report to the overlay with _complete or _error.
 * StartFlg decides whether a page that passes is shown at once.
 */
#include "ads/AdZengamen.hpp"

#include "ads/Ad.hpp"
#include "ads/AdHost.hpp"
#include "ads/Zengamen.hpp"
#include "common/MyUtil.hpp"
#include "platform/platform.hpp"

namespace vako {

namespace {
constexpr int HIDDEN_Y = -1000;
} // namespace

bool overlayOpensInBrowser(const std::string& current, const std::string& next, const std::string& adUrl,
                           const std::string& adUrl_ram, int compFlg, const std::string& marker) {
    // An empty marker is skipped, because find would match it in every address and no link would
    // ever leave the view.
    if (!marker.empty() && next.find(marker) != std::string::npos) return false;
    std::string cut = current;
    if (const auto at = current.find("&xram="); at != std::string::npos && at > 0)
        cut = current.substr(0, at);
    // compFlg keeps redirects during the first load in the view. With adUrl P and a loaded address
    // of P&xram=7, the cut gives P, so a tap leading elsewhere returns true.
    return current == adUrl_ram && cut == adUrl && next != current && compFlg == 1;
}

void followOverlayLink(const platform::WebView& view, platform::WebView::LocationChange& change,
                       const std::string& adUrl, const std::string& adUrl_ram, int compFlg,
                       const AdHost& host) {
    if (!overlayOpensInBrowser(view.location(), change.location, adUrl, adUrl_ram, compFlg,
                               host.adClickMarker()))
        return;
    change.preventDefault();
    if (platform::SystemBrowser* browser = host.platform().browser) browser->open(change.location);
}

AdZengamen::AdZengamen(Zengamen& overlay, std::string domain, int appID, std::string vNo)
    : oya2(overlay),
      adUrl(domain + "/app_cm/300x250_disp_ver2.php?app_id=" + std::to_string(appID) + "&v_no=" + vNo +
            "&airVer=" + std::to_string(Ad::runtimeVersion(platform::appDescriptor()))) {
    const platform::Platform& p = oya2.oya.platform();
    if (p.webViews) webView = p.webViews->create();
    if (webView) {
        webView->setHidden(true);
        webView->setViewPort({adX, HIDDEN_Y, adW, adH});
        webView->onComplete = [this](const std::string& title) { onConmplete(title); };
        webView->onError = [this](const std::string&) { onWebViewError(); };
        webView->onLocationChanging = [this](platform::WebView::LocationChange& c) {
            onWebViewLocChanging(c);
        };
    }
}

AdZengamen::~AdZengamen() {
    if (!webView) return;
    // The view is shared and its callbacks hold this object's address, so they are cleared before
    // stop, which could otherwise report into an object being destroyed.
    webView->onComplete = nullptr;
    webView->onError = nullptr;
    webView->onLocationChanging = nullptr;
    webView->stop();
}

void AdZengamen::_set(int x, int y) {
    adX = x;
    adY = y;
    adW = 480;
    adH = 400;
    hide();
}

void AdZengamen::_start() {
    StartFlg = 1;
    if (compFlg == 1) {
        show();
        oya2._complete();
        return;
    }
    compFlg = 0;
    ngFlg = 0;
    adUrl_ram = adUrl + "&xram=" + std::to_string(MyUtil::xGetRandomNet(1, 1000));
    // A missing view or a refused load is an error at once. The overlay's _error calls _stop on
    // this object, and ngFlg ends as 1 so that a late completion only hides the view.
    if (!webView || !webView->loadURL(adUrl_ram)) {
        oya2._error();
        hide();
        ngFlg = 1;
    }
}

void AdZengamen::_stop() {
    StartFlg = 0;
    hide();
    // A page that has passed is kept for the next opening; only a load in progress goes.
    if (webView && compFlg != 1) webView->stop();
}

void AdZengamen::onConmplete(const std::string& title) {
    if (ngFlg == 1) {
        hide();
        return;
    }
    if (Ad::isFailedTitle(title)) {
        ngFlg = 1;
        hide();
        oya2._error();
        return;
    }
    ngFlg = 0;
    compFlg = 1;
    // A page that passes after the overlay has closed is remembered through compFlg but stays
    // hidden.
    if (StartFlg == 1) {
        show();
        oya2._complete();
    }
}

void AdZengamen::onWebViewError() {
    ngFlg = 1;
    hide();
    oya2._error();
}

void AdZengamen::onWebViewLocChanging(platform::WebView::LocationChange& change) {
    if (webView) followOverlayLink(*webView, change, adUrl, adUrl_ram, compFlg, oya2.oya);
}

void AdZengamen::show() {
    if (!webView) return;
    webView->setViewPort({adX, adY, adW, adH});
    webView->setHidden(false);
}

void AdZengamen::hide() {
    if (!webView) return;
    webView->setHidden(true);
    webView->setViewPort({adX, HIDDEN_Y, adW, adH});
}

} // namespace vako
