/*
 * Fetches web pages, has worker jobs lay them out and rasterise them, and shows each view's result
 * as an SDL texture placed on the canvas. A load runs from loadURL() through fetch(), onResponse()
 * and parse() to next(), which goes round for style sheets, then pictures, before finish() swaps
 * the new page in. Page work happens in jobs posted to the service's worker, and what a job
 * returns is applied to the view afterwards. The service has to be polled for deadlines to be
 * enforced, and drawn for views to learn the current scale and redraw themselves.
 */
#include "platform/sdl/sdl_webviews.hpp"

#include "platform/html/html_page.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <stdexcept>

namespace vako::platform::sdl {

using html::HtmlPage;
using html::Raster;

// Callbacks hold the view weakly, so neither a request nor a job keeps it alive. Those of a load
// also carry the m_gen they started under and do nothing once it differs, which is how an answer
// to an abandoned load is ignored.
class SdlWebView : public WebView, public std::enable_shared_from_this<SdlWebView> {
  public:
    explicit SdlWebView(SdlWebViews* service) : m_svc(service) {}
    // Requests can only be cancelled through the service, so a detached view skips that and just
    // frees its texture.
    ~SdlWebView() override {
        if (m_svc) {
            if (m_request) m_svc->m_http.cancel(m_request);
            for (auto id : m_imageRequests)
                m_svc->m_http.cancel(id);
        }
        dropTexture();
    }

    bool loadURL(const std::string& url) override {
        if (!isWebAddress(url) || !m_svc) return false;
        // Must come before the fields below: stop() clears m_loading and bumps m_gen, so the
        // requests of this load start under the new generation. A refused address returns earlier
        // and leaves the current load running.
        stop();
        m_location = url;
        m_loading = true;
        m_hops = 0;
        // Set once per load and not renewed by redirects, so a chain of slow hops cannot extend
        // the time.
        m_deadline = m_svc->nowMs() + SdlWebViews::PAGE_DEADLINE_MS;
        fetch(url);
        return true;
    }
    // Ends the load but leaves m_page and the texture alone, so the page already shown stays on
    // screen. The generation is bumped even without a service.
    void stop() override {
        ++m_gen; // whatever is under way reports nothing now
        m_loading = false;
        if (!m_svc) return;
        if (m_request) m_svc->m_http.cancel(m_request);
        m_request = 0;
        for (auto id : m_imageRequests)
            m_svc->m_http.cancel(id);
        m_imageRequests.clear();
    }
    void setViewPort(const ViewRect& rect) override {
        // Only a change of size needs a new layout; a moved view draws the same texture elsewhere.
        // The mark also survives a load in progress, so the new page is redrawn at the new size.
        const bool resized = rect.width != m_rect.width || rect.height != m_rect.height;
        m_rect = rect;
        if (resized) m_stale = true;
    }
    [[nodiscard]] ViewRect viewPort() const override { return m_rect; }
    [[nodiscard]] std::string location() const override { return m_location; }
    [[nodiscard]] std::string title() const override { return m_title; }

    // Called when the service goes away before the view, whose owner may still hold it. With m_svc
    // null, loadURL() refuses and draw() and tap() do nothing; the destructor later finds no
    // texture left to free.
    void detach() {
        m_svc = nullptr;
        dropTexture();
    }

    // ---- drawing and taps, from the service ----
    [[nodiscard]] bool shows() const {
        return m_texture && !hidden() && m_rect.width > 0 && m_rect.height > 0;
    }
    // One deadline for the whole load: every hop, every picture.
    void checkDeadline(std::int64_t now) {
        if (m_loading && now >= m_deadline) {
            // Stopping first clears m_loading, so the error is reported once, and a load started
            // by the handler is not stopped here.
            stop();
            if (onError) onError("page took too long");
        }
    }
    [[nodiscard]] std::int64_t msLeft() const {
        // At least 1, so that a deadline already passed does not become a zero or negative
        // timeout.
        return std::max<std::int64_t>(1, m_deadline - m_svc->nowMs());
    }
    [[nodiscard]] bool contains(Point p) const {
        // The right and bottom edges are outside: with x 100 and width 50, 149.9 is in and 150 is
        // not.
        return shows() && p.x >= m_rect.x && p.y >= m_rect.y && p.x < m_rect.x + m_rect.width &&
               p.y < m_rect.y + m_rect.height;
    }
    void draw(const StageScale& view) {
        if (!m_svc) return;
        // One redraw at a time: while m_redrawing is set, further size or scale changes wait and
        // are picked up by a later draw. The old texture is stretched to the rectangle meanwhile.
        if (m_page && !m_redrawing && (m_stale || std::abs(m_texScale - view.scale) > 1e-6))
            redraw(view.scale);
        if (!shows()) return;
        const SDL_FRect dst{float(view.offsetX + m_rect.x * view.scale),
                            float(view.offsetY + m_rect.y * view.scale), float(m_rect.width * view.scale),
                            float(m_rect.height * view.scale)};
        SDL_RenderCopyF(m_svc->m_renderer, m_texture, nullptr, &dst);
    }
    void tap(Point p) {
        if (!m_page || !m_svc) return;
        const int gen = m_gen;
        // Page coordinates start at the view's corner and ignore the scale: a tap at 130.7 in a
        // view at x 100 is page x 30.
        const int x = static_cast<int>(std::floor(p.x - m_rect.x));
        const int y = static_cast<int>(std::floor(p.y - m_rect.y));
        auto page = m_page;
        auto self = weak_from_this();
        const std::string shown = m_shownLocation;
        // The hit test runs as a job because the page may be in use by another one, such as a
        // redraw. If a load starts or ends before the answer arrives, the tap is dropped.
        m_svc->m_worker.post([page, x, y, self, gen, shown]() -> std::function<void()> {
            std::string href = page->tap(x, y);
            if (href.empty()) return nullptr;
            return [self, gen, href, shown] {
                auto v = self.lock();
                if (v && v->m_gen == gen) v->follow(href, shown);
            };
        });
    }

  private:
    // A link or redirect: asked first, then taken as a new load.
    void follow(const std::string& href, const std::string& shown) {
        LocationChange change{href, shown};
        // The handler may call loadURL() or stop(), both of which change m_gen; comparing
        // afterwards keeps the link from overriding that choice.
        const int gen = m_gen;
        if (onLocationChanging) onLocationChanging(change);
        if (change.cancelled || gen != m_gen) return; // cancelled, or the handler loaded elsewhere
        if (!isWebAddress(href)) {
            if (m_svc && m_svc->m_log) m_svc->m_log->line("web view: not following a non-web address");
            return;
        }
        loadURL(href);
    }

    void fetch(const std::string& url) {
        HttpRequest req;
        req.url = url;
        req.maxRedirects = 0; // hop by hop, so that each is asked about
        limitTime(req);
        const int gen = m_gen;
        auto self = weak_from_this();
        m_request = m_svc->m_http.get(req, [self, gen](const HttpResponse& r) {
            auto v = self.lock();
            if (v && v->m_gen == gen) v->onResponse(r);
        });
    }

    void limitTime(HttpRequest& req) const {
        // The request's own limits still hold when they are shorter. With 4000 ms left, a 10000 ms
        // total becomes 4000, and the connect limit is cut to at most that.
        req.totalTimeoutMs = std::min(req.totalTimeoutMs, msLeft());
        req.connectTimeoutMs = std::min(req.connectTimeoutMs, req.totalTimeoutMs);
    }

    void fail(const std::string& error) {
        // State is settled before onError runs, so the handler can start a new load at once.
        // m_page is untouched: an earlier page stays visible after a failed load.
        m_loading = false;
        ++m_gen;
        if (onError) onError(error);
    }

    void onResponse(const HttpResponse& r) {
        m_request = 0;
        if (!r.completed) return fail(r.error.empty() ? "load failed" : r.error);
        if (r.status >= 300 && r.status < 400 && !r.location.empty()) {
            // Counts before comparing, so exactly MAX_REDRAWS hops are followed and the next one
            // fails.
            if (++m_hops > SdlWebViews::MAX_REDIRECTS) return fail("too many redirects");
            LocationChange change{r.location};
            const int gen = m_gen;
            if (onLocationChanging) onLocationChanging(change);
            if (gen != m_gen) return; // the handler started or stopped a load itself
            if (change.cancelled) {
                m_loading = false;
                ++m_gen;
                return;
            }
            if (!isWebAddress(r.location)) return fail("redirect to a non-web address");
            m_location = r.location;
            return fetch(r.location);
        }
        // Any other completed answer is parsed as a page, whatever its status, so the body of a
        // 404 is shown too.
        parse(r.body);
    }

    // What a parse leaves for the loop thread: the page, or why not, and what it asks for next.
    struct Parsed {
        std::shared_ptr<HtmlPage> page;
        std::string error;
        std::vector<std::string> sheets, images;
        Raster raster;
    };
    // Runs inside a worker job. Sheets are asked for before pictures, and the raster is made only
    // when neither is wanted, so at most one of the three is filled. An error leaves `page` null,
    // which next() takes as failure.
    static Parsed examine(std::shared_ptr<HtmlPage> page, bool sheetsAllowed, double scale) {
        Parsed p;
        if (!page->error().empty()) {
            p.error = page->error();
            return p;
        }
        if (sheetsAllowed) p.sheets = page->wantedStylesheets();
        if (p.sheets.empty()) p.images = page->wantedImages();
        if (p.sheets.empty() && p.images.empty()) p.raster = page->draw(scale);
        p.page = std::move(page);
        return p;
    }
    void next(Parsed p, double scale) {
        if (!p.page) return fail("page could not be read: " + p.error);
        m_title = p.page->title();
        if (!p.sheets.empty()) return fetchSheets(p.page, p.sheets);
        if (!p.images.empty()) return fetchImages(p.page, p.images);
        finish(p.page, std::move(p.raster), scale);
    }

    void parse(const std::string& body) {
        const int gen = m_gen;
        auto self = weak_from_this();
        // Address, size and scale are copied here because the job must not read the view's members
        // while the loop changes them.
        const std::string base = m_location;
        const int w = m_rect.width, h = m_rect.height;
        const double scale = m_svc->m_scale;
        m_sheetRounds = 0;
        m_svc->m_worker.post([self, gen, body, base, w, h, scale]() -> std::function<void()> {
            Parsed p;
            try {
                p = examine(std::make_shared<HtmlPage>(body, base, w, h), true, scale);
            } catch (const std::exception& e) {
                // Resetting the whole result drops a page that was only partly examined.
                p = {};
                p.error = e.what();
            }
            return [self, gen, p = std::move(p), scale]() mutable {
                auto v = self.lock();
                if (v && v->m_gen == gen) v->next(std::move(p), scale);
            };
        });
    }

    using Bodies = std::shared_ptr<std::map<std::string, std::string>>;

    // Fetches every address at once under the page's deadline; `then` runs when the last has
    // answered (a failed one as empty), unless the view has moved on to another page.
    void fetchAll(const std::shared_ptr<HtmlPage>& page, const std::vector<std::string>& urls,
                  std::size_t maxBodyBytes,
                  void (SdlWebView::*then)(const std::shared_ptr<HtmlPage>&, const Bodies&)) {
        auto bodies = std::make_shared<std::map<std::string, std::string>>();
        // Counts requests rather than map entries, so an address listed twice still brings it to
        // zero. An empty list would never call `then`; next() only passes lists with something in
        // them.
        auto left = std::make_shared<std::size_t>(urls.size());
        const int gen = m_gen;
        auto self = weak_from_this();
        for (const auto& url : urls) {
            HttpRequest req;
            req.url = url;
            req.maxRedirects = 3;
            req.maxBodyBytes = maxBodyBytes;
            limitTime(req);
            const auto id =
                m_svc->m_http.get(req, [self, gen, page, bodies, left, url, then](const HttpResponse& r) {
                    auto v = self.lock();
                    if (!v || v->m_gen != gen) return;
                    (*bodies)[url] = r.completed && r.status < 400 ? r.body : std::string();
                    // A failed request counts as answered too, so one missing sheet or picture
                    // does not hold up the page.
                    if (--*left == 0) {
                        v->m_imageRequests.clear();
                        ((*v).*then)(page, bodies);
                    }
                });
            m_imageRequests.push_back(id);
        }
    }

    // Linked and imported style sheets, a round of imports at a time, under the page's deadline.
    void fetchSheets(const std::shared_ptr<HtmlPage>& page, const std::vector<std::string>& urls) {
        ++m_sheetRounds;
        fetchAll(page, urls, HtmlPage::MAX_STYLESHEET_BYTES, &SdlWebView::reparseWithSheets);
    }

    void reparseWithSheets(const std::shared_ptr<HtmlPage>& page, const Bodies& texts) {
        const int gen = m_gen;
        auto self = weak_from_this();
        // With a limit of 3, rounds 1 and 2 may ask for more sheets and round 3 may not. The page
        // then goes on to its pictures with the styles it has, which also ends sheets that import
        // each other.
        const bool more = m_sheetRounds < SdlWebViews::MAX_IMPORT_DEPTH;
        const double scale = m_svc->m_scale;
        m_svc->m_worker.post([self, gen, page, texts, more, scale]() -> std::function<void()> {
            Parsed p;
            try {
                for (const auto& [url, css] : *texts)
                    page->addStylesheet(url, css);
                page->reparse();
                p = examine(page, more, scale);
            } catch (const std::exception& e) {
                p = {};
                p.error = e.what();
            }
            return [self, gen, p = std::move(p), scale]() mutable {
                auto v = self.lock();
                if (v && v->m_gen == gen) v->next(std::move(p), scale);
            };
        });
    }

    void fetchImages(const std::shared_ptr<HtmlPage>& page, const std::vector<std::string>& urls) {
        fetchAll(page, urls, HttpRequest{}.maxBodyBytes, &SdlWebView::drawWithImages);
    }

    void drawWithImages(const std::shared_ptr<HtmlPage>& page, const Bodies& bytes) {
        const int gen = m_gen;
        auto self = weak_from_this();
        const int w = m_rect.width, h = m_rect.height;
        const double scale = m_svc->m_scale;
        m_svc->m_worker.post([self, gen, page, bytes, w, h, scale]() -> std::function<void()> {
            Raster raster;
            try {
                for (const auto& [url, data] : *bytes)
                    page->addImage(url, data);
                // Laid out again now that the pictures are added, and at the view's present size,
                // which may have changed since parse().
                page->layout(w, h);
                if (page->error().empty()) raster = page->draw(scale);
            } catch (...) {
                raster = {};
            }
            return [self, gen, page, raster = std::move(raster), scale]() mutable {
                auto v = self.lock();
                if (v && v->m_gen == gen) v->finish(page, std::move(raster), scale);
            };
        });
    }

    void finish(const std::shared_ptr<HtmlPage>& page, Raster raster, double scale) {
        // Checked before anything is replaced, so a failed drawing leaves the previous page, its
        // address and its texture in place.
        if (raster.pixels.empty()) return fail("page could not be drawn");
        m_page = page;
        m_shownLocation = m_location;
        upload(raster, scale);
        m_loading = false;
        // Bumped before onComplete, so taps still being looked up on the previous page are dropped
        // and the handler is free to start another load.
        ++m_gen;
        if (onComplete) onComplete(m_title);
    }

    // Draws the shown page again for a new scale or rectangle; the old texture stays meanwhile.
    void redraw(double scale) {
        m_redrawing = true;
        // Cleared before the job is posted: a resize while it runs sets the mark again and leads
        // to another redraw.
        m_stale = false;
        auto page = m_page;
        auto self = weak_from_this();
        const int w = m_rect.width, h = m_rect.height;
        m_svc->m_worker.post([self, page, w, h, scale]() -> std::function<void()> {
            Raster raster;
            try {
                // Layout is skipped when only the scale changed. Sides below 1 are compared as 1.
                if (page->width() != std::max(1, w) || page->height() != std::max(1, h)) page->layout(w, h);
                raster = page->draw(scale);
            } catch (...) {
            }
            return [self, page, raster = std::move(raster), scale] {
                auto v = self.lock();
                if (!v) return;
                v->m_redrawing = false;
                // Compares the page instead of m_gen, because the shown page may be redrawn while
                // another load is under way. A raster of a page replaced meanwhile is discarded.
                if (v->m_page == page && !raster.pixels.empty()) v->upload(raster, scale);
            };
        });
    }

    void upload(const Raster& r, double scale) {
        if (!m_svc) return;
        // A raster of the same pixel size reuses the texture; otherwise a new one is made, since a
        // texture's size is fixed.
        if (!m_texture || m_texW != r.width || m_texH != r.height) {
            dropTexture();
            // Pages are opaque: in the window's own layout (alpha ignored) a copy is a memcpy.
            m_texture = SDL_CreateTexture(m_svc->m_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC,
                                          r.width, r.height);
            if (!m_texture) return;
            // Pages are opaque (drawn on white): copying without blending is much cheaper.
            SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
            m_texW = r.width;
            m_texH = r.height;
        }
        // The last argument is the bytes per row, at four bytes a pixel: 300 pixels make 1200.
        SDL_UpdateTexture(m_texture, nullptr, r.pixels.data(), r.width * 4);
        m_texScale = scale;
    }
    void dropTexture() {
        if (m_texture) SDL_DestroyTexture(m_texture);
        m_texture = nullptr;
        m_texW = m_texH = 0;
    }

    SdlWebViews* m_svc;
    ViewRect m_rect;
    std::string m_location;
    std::string m_title;
    int m_gen = 0; // bumped whenever a load starts, ends or is dropped
    bool m_loading = false;
    int m_hops = 0;
    int m_sheetRounds = 0;
    HttpClient::Id m_request = 0;
    // Holds the style sheet requests as well as the pictures'; both go through fetchAll().
    std::vector<HttpClient::Id> m_imageRequests;
    std::shared_ptr<HtmlPage> m_page; // the page shown; worked on only by worker jobs
    std::string m_shownLocation;      // its address
    std::int64_t m_deadline = 0;      // of the load in progress, on the service's clock
    SDL_Texture* m_texture = nullptr;
    int m_texW = 0, m_texH = 0;
    double m_texScale = 0;
    bool m_redrawing = false;
    bool m_stale = false;
};

SdlWebViews::SdlWebViews(SDL_Renderer* renderer, HttpClient& http, LogSink* log)
    : m_renderer(renderer), m_http(http), m_log(log) {}

// Views belong to whoever called create() and may outlive the service, so those still alive are
// told to let go of it.
SdlWebViews::~SdlWebViews() {
    for (auto& w : m_views)
        if (auto v = w.lock()) v->detach();
}

std::shared_ptr<WebView> SdlWebViews::create() {
    auto v = std::make_shared<SdlWebView>(this);
    // The list holds weak pointers, so entries of views already gone are cleared out here,
    // whenever a new one is made.
    std::erase_if(m_views, [](const auto& w) { return w.expired(); });
    m_views.push_back(v);
    return v;
}

void SdlWebViews::poll() {
    // Goes before the deadline check, so a load that finishes here is no longer loading and is not
    // reported as late.
    m_worker.poll();
    const std::int64_t now = nowMs();
    for (auto& w : m_views)
        if (auto v = w.lock()) v->checkDeadline(now);
}

std::int64_t SdlWebViews::nowMs() const {
    if (m_clock) return m_clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SdlWebViews::draw(const StageScale& view) {
    // Kept for loads, which rasterise at the scale of the latest frame; if it has changed by the
    // time they finish, draw() redraws the page.
    m_scale = view.scale;
    for (auto& w : m_views)
        if (auto v = w.lock()) v->draw(view);
}

bool SdlWebViews::pointerDown(Point p) {
    // The view made last lies on top.
    for (auto it = m_views.rbegin(); it != m_views.rend(); ++it) {
        if (auto v = it->lock(); v && v->contains(p)) {
            m_pressed = v;
            return true;
        }
    }
    m_pressed.reset();
    return false;
}

bool SdlWebViews::pointerMove(Point) {
    // True while the view that took the press still exists, even when the pointer has left its
    // rectangle.
    return !m_pressed.expired();
}

bool SdlWebViews::pointerUp(Point p) {
    auto v = m_pressed.lock();
    if (!v) return false;
    m_pressed.reset();
    // A release outside the view is no tap, but it still counts as handled because the press was
    // the view's.
    if (v->contains(p)) v->tap(p);
    return true;
}

} // namespace vako::platform::sdl
