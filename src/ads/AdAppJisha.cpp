/*
 * Carries an overlay's promotion page in a web view laid over the overlay's _in frame. _set stores
 * the rectangle and has to run before _start, because attach() uses the stored numbers. _start
 * loads the page or shows one that has passed, and the outcome goes to the overlay through
 * _complete or _error. An empty rectangle takes the view off the screen while its page is kept.
 */
#include "ads/AdAppJisha.hpp"

#include "ads/Ad.hpp"
#include "ads/AdHost.hpp"
#include "ads/AdZengamen.hpp"
#include "ads/Appjisha.hpp"
#include "common/MyUtil.hpp"
#include "platform/platform.hpp"

namespace vako {

AdAppJisha::AdAppJisha(Appjisha& overlay, std::string url)
    : oya2(overlay),
      adUrl(std::move(url) + "&airVer=" + std::to_string(Ad::runtimeVersion(platform::appDescriptor()))) {
    const platform::Platform& p = oya2.oya.platform();
    if (p.webViews) webView = p.webViews->create();
    if (webView) {
        webView->setViewPort({});
        webView->onComplete = [this](const std::string& title) { onConmplete(title); };
        webView->onError = [this](const std::string&) { onWebViewError(); };
        webView->onLocationChanging = [this](platform::WebView::LocationChange& c) {
            onWebViewLocChanging(c);
        };
    }
}

AdAppJisha::~AdAppJisha() {
    if (!webView) return;
    webView->onComplete = nullptr;
    webView->onError = nullptr;
    webView->onLocationChanging = nullptr;
    webView->stop();
}

void AdAppJisha::_set() {
    const platform::DisplayObject& in = *oya2._in;
    adX = static_cast<int>(in.x);
    // The overlay's own position is left out, so the rectangle fits the overlay opened at (0, 0)
    // even when this runs while it is parked.
    adY = static_cast<int>(in.y + (oya2.parent() ? oya2.parent()->y : 0));
    // Adding 0.5 before the cast rounds to the nearest unit: 619.6 becomes 620.
    adW = static_cast<int>(in.width() + 0.5);
    adH = static_cast<int>(in.height() + 0.5);
    detach();
}

void AdAppJisha::_start() {
    StartFlg = 1;
    if (ngFlg == 0 && compFlg == 1) {
        attach();
        oya2._complete();
        return;
    }
    // A load in progress is left to finish; its completion shows the page.
    if (ngFlg == 0) return;
    compFlg = 0;
    ngFlg = 0;
    adUrl_ram = adUrl + "&xram=" + std::to_string(MyUtil::xGetRandomNet(1, 1000));
    if (!webView || !webView->loadURL(adUrl_ram)) {
        oya2._error();
        detach();
        // With ngFlg at 1 the next _start loads again instead of waiting for a completion.
        ngFlg = 1;
    }
}

void AdAppJisha::_stop() {
    StartFlg = 0;
    detach();
}

void AdAppJisha::onConmplete(const std::string& title) {
    if (Ad::isFailedTitle(title)) {
        ngFlg = 1;
        detach();
        oya2._error();
        return;
    }
    ngFlg = 0;
    compFlg = 1;
    // A page that finishes after _stop is kept unseen, and the next _start attaches it at once.
    if (StartFlg == 1) {
        attach();
        oya2._complete();
    }
}

void AdAppJisha::onWebViewError() {
    ngFlg = 1;
    detach();
    oya2._error();
}

void AdAppJisha::onWebViewLocChanging(platform::WebView::LocationChange& change) {
    if (webView) followOverlayLink(*webView, change, adUrl, adUrl_ram, compFlg, oya2.oya);
}

void AdAppJisha::attach() {
    if (webView) webView->setViewPort({adX, adY, adW, adH});
}

void AdAppJisha::detach() {
    if (webView) webView->setViewPort({});
}

} // namespace vako
