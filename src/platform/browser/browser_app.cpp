/*
 * Runs the game inside a browser page: it builds the platform services, drives the stage from the
 * page's main loop and takes input back from the page through exported C functions. The
 * constructor fills the platform table and start() draws once and installs the loop, whose passes
 * fire timers, poll HTTP and, when the pacer says so, advance and draw a frame. Rendering also
 * sets the view that pointer positions are converted with. The exported functions find the app
 * through one global pointer and do nothing while it is null. A last group of them answers text
 * queries about what is on screen, for the console and tests.
 */
#include "platform/browser/browser_app.hpp"

#include "platform/browser/page_calls.hpp"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace vako::platform::browser {

namespace {
// Set by the constructor and cleared by the destructor only if it still points at that object, so
// destroying an older app does not unhook a newer one.
BrowserApp* g_app = nullptr;
// Origin of PageClock::nowMs(), in milliseconds.
double g_start = 0;

class PageLog final : public LogSink {
  public:
    void line(const std::string& text) override { vako_js_log(text.c_str()); }
};

// The function-local static is built on first use and outlives the app, so the pointers to it
// handed to the browser service and the platform table stay valid.
PageLog& pageLog() {
    static PageLog log;
    return log;
}
} // namespace

// Milliseconds since the app was constructed, with the fraction cut off: 1016.7 gives 1016.
std::int64_t PageClock::nowMs() const {
    return static_cast<std::int64_t>(emscripten_get_now() - g_start);
}

// Wall-clock time, which can jump when the system clock is corrected; frame pacing uses nowMs()
// instead.
std::int64_t PageClock::unixMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int PageDevice::screenWidth() const {
    return vako_js_canvas_width();
}

int PageDevice::screenHeight() const {
    return vako_js_canvas_height();
}

void PageDevice::setKeepAwake(bool awake) {
    vako_js_keep_awake(awake ? 1 : 0);
}

BrowserApp* BrowserApp::current() {
    return g_app;
}

BrowserApp::BrowserApp() {
    // Comes before anything that is given the clock: moving the origin later would make nowMs()
    // jump backwards for it.
    g_start = emscripten_get_now();
    g_app = this;
    m_renderer = std::make_unique<CanvasRenderer>();
    m_device = std::make_unique<PageDevice>();
    m_timers = std::make_unique<Timers>(m_clock);
    m_audio = std::make_unique<BrowserAudio>();
    m_clips = std::make_unique<ClipLibrary>(VAKO_ASSETS_DIR);
    m_stage = std::make_shared<Stage>();
    Stage::setCurrent(m_stage.get());
    m_http = std::make_unique<FetchHttp>();
    m_webViews = std::make_unique<FrameWebViews>();
    m_browser = std::make_unique<TabBrowser>(&pageLog());

    // The table only borrows these objects. This app owns them, apart from the log, so nothing may
    // use the table once the app is gone.
    m_platform.stage = m_stage.get();
    m_platform.clips = m_clips.get();
    m_platform.clock = &m_clock;
    m_platform.timers = m_timers.get();
    m_platform.device = m_device.get();
    m_platform.audio = m_audio.get();
    m_platform.log = &pageLog();
    m_platform.http = m_http.get();
    m_platform.webViews = m_webViews.get();
    m_platform.browser = m_browser.get();
    m_platform.storageDir = "/save"; // the page keeps it in IndexedDB
}

BrowserApp::~BrowserApp() {
    if (Stage::current() == m_stage.get()) Stage::setCurrent(nullptr);
    // Drops the app's hold on the stage here, while the renderer, clips, audio and the other
    // members still exist; they are destroyed after this body ends.
    m_stage.reset();
    if (g_app == this) g_app = nullptr;
}

void BrowserApp::start() {
    render();
    vako_js_ready();
    // A rate of 0 ties the loop to the browser's animation frames, and the last 0 makes this call
    // return at once. The app must therefore outlive start(), because the loop keeps its raw
    // pointer.
    emscripten_set_main_loop_arg([](void* app) { static_cast<BrowserApp*>(app)->pass(); }, this, 0, 0);
}

void BrowserApp::pass() {
    // Checked first, so that after an exit request no timer, HTTP answer or frame is handled any
    // more.
    if (m_device->exitRequested()) {
        emscripten_cancel_main_loop();
        return;
    }
    m_timers->fireDue();
    m_http->poll();
    if (m_pacer.frameDue(m_clock.nowMs(), m_stage->frameRate())) {
        // The time reported to the page covers the stage's frame and its drawing, not the timers
        // or the HTTP poll above.
        const double start = emscripten_get_now();
        m_stage->frame();
        ++m_frames;
        render();
        vako_js_frame_time(emscripten_get_now() - start);
    } else if (vako_js_canvas_width() != m_outW || vako_js_canvas_height() != m_outH) {
        render(); // resized while frames are stopped
    }
}

void BrowserApp::render() {
    const int w = vako_js_canvas_width(), h = vako_js_canvas_height();
    // A canvas without area leaves the stored size and view alone, so pointer conversion keeps the
    // last usable scale. Once the canvas has a size again, a difference from the stored one is
    // picked up by pass().
    if (w <= 0 || h <= 0) return;
    // The fit is worked out only when the size changes, and the web views are told at the same
    // moment so that they stay aligned with the drawn stage.
    if (w != m_outW || h != m_outH) {
        m_outW = w;
        m_outH = h;
        m_view = StageScale::fit(w, h);
        m_webViews->setView(m_view.scale, m_view.offsetX, m_view.offsetY);
    }
    m_renderer->setView(m_view, w, h);
    m_stage->render(*m_renderer);
}

void BrowserApp::pointer(PointerKind kind, double px, double py) {
    const Point p = m_view.toCanvas(px, py);
    switch (kind) {
    case PointerKind::Down:
        m_pointerDown = true;
        m_stage->pointerDown(p.x, p.y);
        break;
    case PointerKind::Move:
        m_stage->pointerMove(p.x, p.y);
        break;
    case PointerKind::Up:
        // A release whose press was not seen here is dropped, for example when the button went
        // down outside the canvas.
        if (!m_pointerDown) break;
        m_pointerDown = false;
        m_stage->pointerUp(p.x, p.y);
        break;
    // Ignored during a press, which then stays open until its Up arrives.
    case PointerKind::Leave:
        // A finger lifted off the screen's edge.
        if (!m_pointerDown) m_stage->pointerLeave();
        break;
    }
}

void BrowserApp::visibility(bool visible) {
    // Drops repeated reports: with m_suspended false, a second "visible" returns here, so
    // onSuspend and onResume strictly alternate.
    if (visible == !m_suspended) return;
    m_suspended = !visible;
    const AppNotices& n = m_device->notices();
    if (!visible && n.onSuspend) n.onSuspend();
    if (visible && n.onResume) n.onResume();
}

} // namespace vako::platform::browser

using vako::platform::browser::BrowserApp;
using vako::platform::browser::PointerKind;

extern "C" {
// The page's number is cast straight to PointerKind, so both sides must agree on the enumerators'
// values; one that matches no case has no effect.
EMSCRIPTEN_KEEPALIVE void vako_pointer(int kind, double x, double y) {
    if (BrowserApp* app = BrowserApp::current()) app->pointer(static_cast<PointerKind>(kind), x, y);
}
EMSCRIPTEN_KEEPALIVE void vako_visibility(int visible) {
    if (BrowserApp* app = BrowserApp::current()) app->visibility(visible != 0);
}
EMSCRIPTEN_KEEPALIVE void vako_view_event(int id, int kind, const char* text) {
    if (BrowserApp* app = BrowserApp::current()) {
        // The platform table holds the web views by their general type, while event() is called on
        // the page's own class, hence the cast.
        auto* views = dynamic_cast<vako::platform::browser::FrameWebViews*>(app->platform().webViews);
        if (views) views->event(id, kind, text ? text : "");
    }
}
}

// ---- what the page's console (and the browser test) may ask of the screen ----
namespace {

using vako::platform::DisplayObject;
using vako::platform::DisplayObjectContainer;

// Every object named `name` whose ancestors are all shown (itself may be a hidden hit area),
// topmost first.
void findNamed(const DisplayObject& obj, const std::string& name, std::vector<const DisplayObject*>& out) {
    // Tested before the visibility check, so a hidden object can match itself while its children
    // are not searched.
    if (obj.name == name) out.push_back(&obj);
    if (!obj.visible || obj.alpha <= 0 || obj.scaleX == 0 || obj.scaleY == 0) return;
    if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&obj)) {
        const auto& kids = c->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            findNamed(**it, name, out);
    }
}

// True for the same object or when either one contains the other. A tap on a button may land on
// its label or on a container around it; two siblings do not count.
bool related(const DisplayObject* a, const DisplayObject* b) {
    for (const DisplayObject* p = a; p; p = p->parent())
        if (p == b) return true;
    for (const DisplayObject* p = b; p; p = p->parent())
        if (p == a) return true;
    return false;
}

// The topmost object of that name that a tap at its centre would reach, in the window.
const DisplayObject* findShown(const vako::platform::Stage& stage, const std::string& name,
                               const vako::platform::Rect& window) {
    std::vector<const DisplayObject*> named;
    findNamed(stage, name, named);
    for (const DisplayObject* obj : named) {
        const auto b = obj->getBounds(nullptr);
        if (b.empty() || !window.contains(b.x + b.width / 2, b.y + b.height / 2)) continue;
        // Bounds of x 100 and width 40 are probed at x 120. If something unrelated covers that
        // point, the search goes on to the next object of the same name.
        const DisplayObject* hit = stage.hitTarget(b.x + b.width / 2, b.y + b.height / 2);
        if (hit && related(hit, obj)) return obj;
    }
    return nullptr;
}

// The texts drawn inside the window (dialogs put away lie far outside it).
void shownTexts(const DisplayObject& obj, const vako::platform::Rect& window, std::string& out) {
    if (!obj.visible || obj.alpha <= 0 || obj.scaleX == 0 || obj.scaleY == 0) return;
    if (const auto* t = dynamic_cast<const vako::platform::TextField*>(&obj)) {
        const auto b = t->getBounds(nullptr);
        if (!t->text.empty() && window.contains(b.x + b.width / 2, b.y + b.height / 2)) out += t->text + "\n";
    }
    // Children are visited first to last, so the lines come out from back to front.
    if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&obj))
        for (const auto& kid : c->children())
            shownTexts(*kid, window, out);
}

// The topmost text field reading `text` drawn inside the window.
const DisplayObject* findText(const DisplayObject& obj, const std::string& text,
                              const vako::platform::Rect& window) {
    if (!obj.visible || obj.alpha <= 0 || obj.scaleX == 0 || obj.scaleY == 0) return nullptr;
    if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&obj)) {
        const auto& kids = c->children();
        // Goes from the last child, drawn on top, to the first. Unlike findShown there is no tap
        // test, so a text covered by something else is still found.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (const DisplayObject* hit = findText(**it, text, window)) return hit;
    }
    if (const auto* t = dynamic_cast<const vako::platform::TextField*>(&obj)) {
        const auto b = t->getBounds(nullptr);
        if (t->text == text && window.contains(b.x + b.width / 2, b.y + b.height / 2)) return t;
    }
    return nullptr;
}

// Holds the result of the query functions below, which return a pointer into it. The caller must
// copy the text before the next query, which overwrites it.
std::string g_answer;

std::string boundsText(const DisplayObject& obj) {
    const auto b = obj.getBounds(nullptr);
    return std::to_string(b.x) + " " + std::to_string(b.y) + " " + std::to_string(b.width) + " " +
           std::to_string(b.height);
}

} // namespace

extern "C" {
/// "x y width height" in canvas units of the topmost shown object of that name ("" if none).
EMSCRIPTEN_KEEPALIVE const char* vako_find(const char* name) {
    // Cleared before the checks, so a failed query returns an empty string, not null or the
    // previous answer.
    g_answer.clear();
    BrowserApp* app = BrowserApp::current();
    if (!app || !name) return g_answer.c_str();
    if (const DisplayObject* obj = findShown(*app->platform().stage, name, app->windowInCanvas()))
        g_answer = boundsText(*obj);
    return g_answer.c_str();
}
/// The same for the topmost text drawn in the window that reads `text` (a button's label).
EMSCRIPTEN_KEEPALIVE const char* vako_find_text(const char* text) {
    g_answer.clear();
    BrowserApp* app = BrowserApp::current();
    if (!app || !text) return g_answer.c_str();
    if (const DisplayObject* obj = findText(*app->platform().stage, text, app->windowInCanvas()))
        g_answer = boundsText(*obj);
    return g_answer.c_str();
}
/// Every text drawn in the window, one a line.
EMSCRIPTEN_KEEPALIVE const char* vako_texts() {
    g_answer.clear();
    if (BrowserApp* app = BrowserApp::current())
        shownTexts(*app->platform().stage, app->windowInCanvas(), g_answer);
    return g_answer.c_str();
}
/// Where the canvas sits in the page's canvas pixels: "scale offsetX offsetY".
EMSCRIPTEN_KEEPALIVE const char* vako_view() {
    g_answer.clear();
    if (BrowserApp* app = BrowserApp::current()) g_answer = app->viewText();
    return g_answer.c_str();
}
}
