/*
 * Carries web requests, embedded web views and new tabs between the game and the page. A request
 * is entered in its client's active map and in a static in-flight map; the fetch callback fills in
 * the response and queues it, and poll later runs the completion. Web views are owned by their
 * callers and found by id when the page reports an event, and they are placed again whenever the
 * scale or offset changes. Addresses are checked with isWebAddress before the page or the fetch
 * sees them.
 */
#include "platform/browser/browser_net.hpp"

#include "platform/browser/page_calls.hpp"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace vako::platform::browser {

// Shared by the client's active map, the in-flight map and the finished queue, so it lives until
// the last of them lets go. The owner pointer is only compared, not followed, once the fetch has
// started.
struct FetchHttp::Transfer {
    FetchHttp* owner = nullptr;
    Id id = 0;
    HttpRequest request;
    Done done;
    bool cancelled = false;
    bool finished = false;
    HttpResponse response;
};

namespace {

std::vector<std::shared_ptr<FetchHttp::Transfer>>& finishedQueue() {
    static std::vector<std::shared_ptr<FetchHttp::Transfer>> queue;
    return queue;
}

// Keeps a transfer alive while the fetch holds its raw pointer in userData, even after cancel or
// the client's destruction has dropped the other reference.
std::map<FetchHttp::Transfer*, std::shared_ptr<FetchHttp::Transfer>>& inFlight() {
    static std::map<FetchHttp::Transfer*, std::shared_ptr<FetchHttp::Transfer>> flying;
    return flying;
}

// The name must be given in lower case, since it is searched in a lowered copy. Lowering goes byte
// by byte, so a position found there is also valid in the original text, from which the value is
// cut with its case intact.
std::string headerValue(emscripten_fetch_t* fetch, const char* name) {
    const std::size_t len = emscripten_fetch_get_response_headers_length(fetch);
    if (len == 0 || len > 65536) return {};
    // One byte more than the reported length leaves room for the terminator, which the resize then
    // cuts off.
    std::string all(len + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, all.data(), all.size());
    all.resize(std::strlen(all.c_str()));
    std::string lower = all;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const std::string key = std::string(name) + ":";
    std::size_t at = lower.find(key);
    if (at == std::string::npos || (at > 0 && lower[at - 1] != '\n')) return {};
    at += key.size();
    const std::size_t end = all.find_first_of("\r\n", at);
    std::string v = all.substr(at, end == std::string::npos ? std::string::npos : end - at);
    while (!v.empty() && v.front() == ' ')
        v.erase(v.begin());
    return v;
}

void finish(emscripten_fetch_t* fetch, bool ok) {
    auto* raw = static_cast<FetchHttp::Transfer*>(fetch->userData);
    auto& flying = inFlight();
    const auto it = flying.find(raw);
    if (it == flying.end()) {
        emscripten_fetch_close(fetch);
        return;
    }
    std::shared_ptr<FetchHttp::Transfer> t = it->second;
    flying.erase(it);
    HttpResponse& r = t->response;
    r.finalUrl = t->request.url;
    r.status = fetch->status;
    // A status above 0 means the server answered, so a 404 that arrives through onerror still
    // counts as completed and keeps its body. Only a failure with status 0 takes the error branch
    // below.
    if (ok || fetch->status > 0) {
        if (fetch->numBytes > t->request.maxBodyBytes) {
            r.completed = false;
            r.error = "body larger than " + std::to_string(t->request.maxBodyBytes) + " bytes";
        } else {
            r.completed = fetch->status > 0;
            r.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
            r.contentType = headerValue(fetch, "content-type");
            if (!r.completed) r.error = "no answer";
        }
    } else {
        r.error = fetch->statusText[0] ? fetch->statusText : "network error";
    }
    // Closing frees the fetch and its data, so body, header and status text must have been copied
    // by now.
    emscripten_fetch_close(fetch);
    if (!t->cancelled) finishedQueue().push_back(std::move(t));
}

} // namespace

FetchHttp::~FetchHttp() {
    // Fetches may outlast the client; the mark makes finish drop their results instead of queueing
    // them.
    for (auto& [id, t] : m_active)
        t->cancelled = true;
}

HttpClient::Id FetchHttp::get(const HttpRequest& request, Done done) {
    const Id id = m_next++;
    auto t = std::make_shared<Transfer>();
    t->owner = this;
    t->id = id;
    t->request = request;
    t->done = std::move(done);
    m_active.emplace(id, t);
    // A refused address also goes through the queue, so the caller gets its id first and the
    // completion runs from poll as for any other request.
    if (!isWebAddress(request.url)) {
        t->response.error = "not a web address";
        finishedQueue().push_back(t);
        return id;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // At least 1, because a timeout of 0 means no limit to the browser's request.
    attr.timeoutMSecs = static_cast<unsigned long>(std::max<std::int64_t>(1, request.totalTimeoutMs));
    attr.userData = t.get();
    attr.onsuccess = [](emscripten_fetch_t* f) { finish(f, true); };
    attr.onerror = [](emscripten_fetch_t* f) { finish(f, false); };
    // Entered before the fetch starts, so the callback finds the transfer however early it comes.
    inFlight().emplace(t.get(), t);
    emscripten_fetch(&attr, request.url.c_str());
    return id;
}

// The fetch itself runs on; only its result is discarded. An unknown or already delivered id is
// ignored.
void FetchHttp::cancel(Id id) {
    const auto it = m_active.find(id);
    if (it == m_active.end()) return;
    it->second->cancelled = true;
    m_active.erase(it);
}

void FetchHttp::poll() {
    // The batch is taken out first, so a completion that calls get with a refused address adds to
    // the next batch and not to the vector being walked.
    auto ready = std::move(finishedQueue());
    finishedQueue().clear();
    for (auto& t : ready) {
        // Checked here as well as in finish, since an earlier completion in this batch may have
        // cancelled this transfer.
        if (t->cancelled || t->owner != this) continue;
        m_active.erase(t->id);
        if (t->done) t->done(t->response);
    }
}

// ---- web views ----

class FrameWebViews::Frame final : public WebView {
  public:
    Frame(FrameWebViews& owner, int id) : m_owner(&owner), m_id(id) { vako_js_view_create(id); }
    ~Frame() override { vako_js_view_destroy(m_id); }

    bool loadURL(const std::string& url) override {
        if (!isWebAddress(url)) return false;
        m_location = url;
        m_title.clear();
        vako_js_view_load(m_id, url.c_str());
        return true;
    }
    void stop() override { vako_js_view_stop(m_id); }
    void setViewPort(const ViewRect& rect) override {
        m_rect = rect;
        place();
    }
    [[nodiscard]] ViewRect viewPort() const override { return m_rect; }
    [[nodiscard]] std::string location() const override { return m_location; }
    [[nodiscard]] std::string title() const override { return m_title; }

    // Only the position is scaled here: with scale 2 and offset 10, a slot at x 30 lands at pixel
    // 70, while its width goes over unscaled beside the scale.
    void place() {
        const double s = m_owner->m_scale;
        // The page is laid out at the slot's size in canvas units and scaled as the canvas is.
        vako_js_view_place(m_id, m_rect.x * s + m_owner->m_offsetX, m_rect.y * s + m_owner->m_offsetY,
                           m_rect.width, m_rect.height, s);
    }
    void event(int kind, const std::string& text) {
        if (kind == 0) {
            m_title = text;
            if (onComplete) onComplete(text);
        } else if (kind == 1) {
            if (onError) onError(text);
        } else if (kind == 2) {
            // A tapped link may be relative, so it is resolved against the current location. The
            // view moves on only if the handler leaves the change uncancelled.
            const std::string next = resolveAddress(m_location, text);
            if (next.empty()) return;
            LocationChange change{next};
            if (onLocationChanging) onLocationChanging(change);
            if (!change.cancelled) loadURL(next);
        }
    }

  private:
    FrameWebViews* m_owner;
    int m_id;
    ViewRect m_rect;
    std::string m_location, m_title;
};

std::shared_ptr<WebView> FrameWebViews::create() {
    const int id = m_next++;
    auto view = std::make_shared<Frame>(*this, id);
    // Held weakly: the caller's pointer alone keeps the view, and with it the page's frame, alive.
    m_views[id] = view;
    return view;
}

void FrameWebViews::event(int id, int kind, const std::string& text) {
    const auto it = m_views.find(id);
    if (it == m_views.end()) return;
    // The locked pointer keeps the view alive while its handlers run, even if one of them releases
    // the caller's last reference.
    if (auto view = it->second.lock()) {
        view->event(kind, text);
    } else {
        m_views.erase(it);
    }
}

// The values are stored before the loop because place reads them back from here. Entries of
// destroyed views are removed on the way.
void FrameWebViews::setView(double scale, double offsetX, double offsetY) {
    m_scale = scale;
    m_offsetX = offsetX;
    m_offsetY = offsetY;
    for (auto it = m_views.begin(); it != m_views.end();) {
        if (auto view = it->second.lock()) {
            view->place();
            ++it;
        } else {
            it = m_views.erase(it);
        }
    }
}

bool TabBrowser::open(const std::string& url) {
    // The page is asked only for a web address, and its answer of 0 counts as not opened.
    if (!isWebAddress(url) || vako_js_open_tab(url.c_str()) == 0) {
        if (m_log) m_log->line("not opened: " + url);
        return false;
    }
    return true;
}

} // namespace vako::platform::browser
