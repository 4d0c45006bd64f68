/*
 * Runs one advert slot as a small state machine over a web view. Placement methods store a
 * rectangle, load() requests a page, and the view's callbacks judge the result and show or hide
 * the slot, telling the owner through callBackAdOK and callBackAdNG. A one-second timer drives
 * refreshes and retries. The shared state is ngFlg (99 never loaded, 1 failed, 0 loading or
 * loaded), compFlg (1 once the page has passed), StartFlg (the owner wants it) and timerFlg (the
 * interval is running). A slot needs both a placement and _start before it appears, in either
 * order.
 */
#include "ads/Ad.hpp"

#include "common/MyUtil.hpp"
#include "platform/platform.hpp"

#include <cstdlib>

namespace vako {

namespace {
constexpr int HIDDEN_Y = -1000;
constexpr int BANNER_HEIGHT = 100;
} // namespace

Ad::Ad(AdHost& oyaMain, platform::Stage* stage, std::string url, int adNo)
    : oya(oyaMain), target_stage(stage), AdNo(adNo) {
    // The version is appended with "&", so url must already carry a query string.
    adUrl = std::move(url) + "&airVer=" + std::to_string(runtimeVersion(platform::appDescriptor()));
    const platform::Platform& p = oya.platform();
    if (p.webViews) webView = p.webViews->create();
    if (webView) {
        webView->setHidden(true);
        webView->setViewPort({0, HIDDEN_Y, 0, 0});
        // These handlers capture this, so the destructor has to clear them: webView is a shared
        // pointer, and another holder could keep the view alive after the slot is gone.
        webView->onComplete = [this](const std::string& title) { onConmplete(title); };
        webView->onError = [this](const std::string&) { onWebViewError(); };
        webView->onLocationChanging = [this](platform::WebView::LocationChange& c) {
            onWebViewLocChanging(c);
        };
    }
}

Ad::~Ad() {
    stopTimer();
    if (webView) {
        webView->onComplete = nullptr;
        webView->onError = nullptr;
        webView->onLocationChanging = nullptr;
        webView->stop();
    }
}

int Ad::runtimeVersion(const std::string& descriptor) {
    const auto app = descriptor.find("<application");
    if (app == std::string::npos) return 0;
    const auto ns = descriptor.find("xmlns=\"", app);
    const auto tagEnd = descriptor.find('>', app);
    if (ns == std::string::npos || ns > tagEnd) return 0;
    const auto start = ns + 7;
    const auto end = descriptor.find('"', start);
    if (end == std::string::npos) return 0;
    const std::string nspace = descriptor.substr(start, end - start);
    const std::string last = nspace.substr(nspace.rfind('/') + 1);
    int n = 0;
    std::size_t i = 0;
    // The bound on n stops before an int can overflow: the largest value that still takes another
    // digit is 99999999, giving at most 999999999. A namespace ending in "/" leaves no digits and
    // yields 0.
    for (; i < last.size() && last[i] >= '0' && last[i] <= '9' && n < 100000000; ++i)
        n = n * 10 + (last[i] - '0');
    return i == 0 ? 0 : n;
}

bool Ad::isFailedTitle(const std::string& title) {
    return title.empty() || title.find("404") != std::string::npos ||
           title.find("Not") != std::string::npos || title.find("ページが") != std::string::npos;
}

// ---- placing ----

void Ad::_setOnly(int x, int y, int width, int height, int reloadSec) {
    adX = x;
    adY = y;
    adW = width;
    adH = height;
    reload_sec = reloadSec;
    // The rectangle is applied by show() or hide(), so a slot that isn't ready still remembers it
    // for later. The owner gets no callback from here.
    if (StartFlg == 1 && compFlg == 1 && ngFlg == 0 && !m_interrupted)
        show();
    else
        hide();
}

void Ad::_set(int x, int y, int width, int height, int reloadSec) {
    _setOnly(x, y, width, height, reloadSec);
    // A load already in progress has ngFlg 0 and a fresh count, so placing the slot again does not
    // normally restart it. A reload_sec of 0 makes the last test true every time. Loading does not
    // depend on StartFlg: a page fetched before _start stays hidden, ready to be shown.
    if (ngFlg == 99 || ngFlg == 1 || timerCnt >= reload_sec) _reload();
}

Ad::Banner Ad::banner(Edge edge, int y) const {
    // Works in stage units. The stage is taken as fitted whole and centred on the screen, so
    // whatever the screen shows beyond it lies at negative coordinates or past SW and SH.
    const DisplayArea area = oya.displayArea();
    const int SW = area.stageWidth, SH = area.stageHeight;
    const platform::Device* device = oya.platform().device;
    const long long RX = device ? device->screenWidth() : SW;
    const long long RY = device ? device->screenHeight() : SH;
    // RY / RX against SH / SW, compared exactly.
    const long long lhs = RY * SW, rhs = SH * RX;
    // W and H are the visible extent in stage units when the other dimension fits exactly. For a
    // 640 x 960 stage on a 720 x 1560 screen, H is 1386 and dy is 213, so DisplayHeader sits at y
    // = -213 and DisplayFotter at 960 + 213 - 100 = 1073. On a 1024 x 768 screen W is 1280 and dx
    // is 320, so the band runs from x = -320 over 1280 units.
    const int W = RY > 0 ? static_cast<int>(static_cast<double>(RX) / static_cast<double>(RY) * SH) : SW;
    const int H = RX > 0 ? static_cast<int>(static_cast<double>(RY) / static_cast<double>(RX) * SW) : SH;
    const int dx = (W - SW) / 2;
    const int dy = (H - SH) / 2;
    // Equal and wider screens share the rows; a wider one widens the band into its side bars.
    int rowY = y;
    switch (edge) {
    case Edge::StageHeader:
    case Edge::DisplayHeader:
        rowY = 0;
        break;
    case Edge::StageFotter:
    case Edge::DisplayFotter:
        rowY = SH - BANNER_HEIGHT;
        break;
    case Edge::DisplayFotter2:
        rowY = SH - 180;
        break;
    case Edge::DisplayBanner:
        rowY = y;
        break;
    }
    if (RX <= 0 || RY <= 0 || lhs == rhs) return {0, rowY, SW};
    if (lhs < rhs) return {-dx, rowY, W}; // wider: bars left and right
    // Taller: bars above and below.
    switch (edge) {
    case Edge::StageHeader:
        return {0, 1, SW};
    case Edge::StageFotter:
        return {0, SH - BANNER_HEIGHT - 1, SW};
    case Edge::DisplayHeader:
        return {0, -dy, SW};
    case Edge::DisplayFotter:
        return {0, SH + dy - BANNER_HEIGHT, SW};
    case Edge::DisplayFotter2:
        return {0, SH + dy - 180, SW};
    case Edge::DisplayBanner:
        return {0, y, SW};
    }
    return {0, rowY, SW};
}

// The band is computed at the moment of the call, so a changed screen size takes effect only when
// the slot is next placed.
#define VAKO_AD_PLACE(name, edge, op)                                                                        \
    void Ad::name(int reloadSec) {                                                                           \
        const Banner b = banner(edge);                                                                       \
        op(b.x, b.y, b.width, BANNER_HEIGHT, reloadSec);                                                     \
    }
VAKO_AD_PLACE(_setStageHeader, Edge::StageHeader, _set)
VAKO_AD_PLACE(_setOnlyStageHeader, Edge::StageHeader, _setOnly)
VAKO_AD_PLACE(_setStageFotter, Edge::StageFotter, _set)
VAKO_AD_PLACE(_setOnlyStageFotter, Edge::StageFotter, _setOnly)
VAKO_AD_PLACE(_setDisplayHeader, Edge::DisplayHeader, _set)
VAKO_AD_PLACE(_setOnlyDisplayHeader, Edge::DisplayHeader, _setOnly)
VAKO_AD_PLACE(_setDisplayFotter, Edge::DisplayFotter, _set)
VAKO_AD_PLACE(_setOnlyDisplayFotter, Edge::DisplayFotter, _setOnly)
VAKO_AD_PLACE(_setDisplayFotter2, Edge::DisplayFotter2, _set)
#undef VAKO_AD_PLACE

void Ad::_setDisplayBanner(int y, int reloadSec) {
    const Banner b = banner(Edge::DisplayBanner, y);
    _set(b.x, b.y, b.width, BANNER_HEIGHT, reloadSec);
}

void Ad::_setOnlyDisplayBanner(int y, int reloadSec) {
    const Banner b = banner(Edge::DisplayBanner, y);
    _setOnly(b.x, b.y, b.width, BANNER_HEIGHT, reloadSec);
}

// ---- loading ----

void Ad::_reload() {
    load();
}

void Ad::load() {
    // The count restarts when the request is made, not when the page arrives, so load time is part
    // of the refresh interval.
    timerCnt = 0;
    ngFlg = 0;
    compFlg = 0;
    // adUrl stays without the random part, because onWebViewLocChanging compares against both
    // forms.
    adUrl_ram = adUrl + "&xram=" + std::to_string(MyUtil::xGetRandomNet(1, 1000));
    // The view keeps its rectangle while it loads.
    if (!webView || !webView->loadURL(adUrl_ram)) {
        hide();
        ngFlg = 1;
        oya.callBackAdNG(AdNo);
    }
}

void Ad::onConmplete(const std::string& title) {
    // onWebViewError has already told the owner, so this path hides without a second callback.
    if (ngFlg == 1) { // an error was reported for this load
        hide();
        return;
    }
    if (isFailedTitle(title)) {
        ngFlg = 1;
        hide();
        oya.callBackAdNG(AdNo);
        return;
    }
    ngFlg = 0;
    compFlg = 1;
    // Kept apart from adUrl_ram, which the next load() overwrites while this page is still on
    // screen and can be tapped.
    m_passedRam = adUrl_ram;
    timeStamp = oya.platform().clock ? oya.platform().clock->unixSeconds() : 0;
    // _chudan clears timerFlg but leaves StartFlg at 1, so testing both keeps a page that finishes
    // during an interruption hidden. compFlg is set by then, which lets _onActive show it without
    // another load.
    if (StartFlg == 1 && timerFlg == 1) {
        show();
        oya.callBackAdOK(AdNo);
    } else {
        hide();
        oya.callBackAdNG(AdNo);
    }
}

void Ad::onWebViewError() {
    ngFlg = 1;
    hide();
    oya.callBackAdNG(AdNo);
}

void Ad::onWebViewLocChanging(platform::WebView::LocationChange& change) {
    if (!webView) return;
    const std::string& next = change.location;
    // A tap is judged by the page it was made on: while a refresh loads, that is the page that
    // passed before, still on screen, not the one on its way.
    const bool tap = !change.shownLocation.empty();
    const std::string current = tap ? change.shownLocation : webView->location();
    const bool passed =
        tap ? !m_passedRam.empty() && current == m_passedRam : compFlg == 1 && current == adUrl_ram;
    // Strips the random part: "U&xram=7" becomes "U", which can then match adUrl. The view moving
    // to its own address, with or without that part, is therefore not taken for a tap.
    std::string cut = current;
    if (const auto at = current.find("&xram="); at != std::string::npos && at > 0)
        cut = current.substr(0, at);
    const AdNetwork net = oya.adNetwork();
    // The network's own serving and click-through steps happen inside the view.
    if (!net.marker.empty() && next.find(net.marker) != std::string::npos &&
        next.find("https://" + net.site) == std::string::npos &&
        next.find("http://" + net.site) == std::string::npos)
        return;
    // A tap on the loaded advert: the advertised page opens in the system browser.
    if (cut == adUrl && current != next && cut != next && passed) {
        change.preventDefault();
        if (platform::SystemBrowser* browser = oya.platform().browser) browser->open(next);
    }
}

// ---- the owner's wishes and interruptions ----

void Ad::_start() {
    StartFlg = 1;
    m_interrupted = false;
    if (ngFlg == 0 && compFlg == 1) {
        show();
        oya.callBackAdOK(AdNo);
    } else if (ngFlg == 99 || ngFlg == 1) {
        load();
    }
    // A load in progress is left to finish; its completion shows the slot.
    if (reload_sec > 0 && timerFlg == 0) startTimer();
}

void Ad::_stop() {
    StartFlg = 0;
    oya.callBackAdNG(AdNo);
    hide();
    // The timer keeps running: a slot stopped past its interval refreshes on its next start.
}

void Ad::_chudan() {
    // StartFlg is left alone, so _onActive can tell a slot that was wanted before the interruption
    // from one that was stopped. timerCnt also keeps its value and counting resumes from there.
    hide();
    oya.callBackAdNG(AdNo);
    stopTimer();
    m_interrupted = true;
}

void Ad::_onActive() {
    m_interrupted = false;
    if (StartFlg == 1 && ngFlg == 0 && compFlg == 1) {
        show();
        oya.callBackAdOK(AdNo);
    } else if (StartFlg == 1 && ngFlg == 1) {
        load();
    }
    // m_hasTimer limits this to slots whose timer has run before; the first start belongs to
    // _start.
    if (StartFlg == 1 && m_hasTimer && timerFlg == 0) startTimer();
}

void Ad::onTimer() {
    if (oya.getChudanFlg() == 1) return; // suspended: the tick is not counted
    timerCnt += 1;
    // After a failure the shorter or longer wait in reload_sec_ng applies instead: at its initial
    // 10, the tenth counted tick retries.
    if (timerCnt < (ngFlg == 1 ? reload_sec_ng : reload_sec)) return;
    // With a reload_sec of 30, a slot stopped at 20 counts on past 30 without loading; once
    // started again, the next tick loads.
    if (StartFlg != 1) return; // the count stays: the next _start or _set refreshes at once
    load();
}

void Ad::startTimer() {
    platform::Timers* timers = oya.platform().timers;
    if (!timers) return;
    // Each call registers a new interval and overwrites m_timer, so callers must check that
    // timerFlg is 0 or the earlier id could no longer be cleared.
    m_timer = timers->setInterval(1000, [this] { onTimer(); });
    m_hasTimer = true;
    timerFlg = 1;
}

void Ad::stopTimer() {
    if (timerFlg == 1 && oya.platform().timers) oya.platform().timers->clear(m_timer);
    timerFlg = 0;
}

void Ad::show() {
    if (!webView) return;
    // Position first, then reveal, so the view does not appear at its parked place; hide() uses
    // the reverse order.
    webView->setViewPort({adX, adY, adW, adH});
    webView->setHidden(false);
}

void Ad::hide() {
    if (!webView) return;
    webView->setHidden(true);
    // Only the view is moved away. adY keeps the wanted row, which show() puts back.
    webView->setViewPort({adX, HIDDEN_Y, adW, adH});
}

} // namespace vako
