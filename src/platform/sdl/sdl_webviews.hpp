// The desktop web views: each page is fetched with the platform's HTTP client (redirects one
// hop at a time, each asked through onLocationChanging), parsed, laid out and drawn on the
// page worker's thread, and shown as a texture over the canvas at the view's rectangle, through
// the letterbox, above the display tree. Taps inside a shown view go to its page.
#pragma once

#include "platform/html/page_worker.hpp"
#include "platform/services.hpp"
#include "platform/stage.hpp"
#include "platform/web.hpp"

#include <SDL.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vako::platform::sdl {

class SdlWebView;

class SdlWebViews : public WebViews {
  public:
    SdlWebViews(SDL_Renderer* renderer, HttpClient& http, LogSink* log = nullptr);
    ~SdlWebViews() override;
    SdlWebViews(const SdlWebViews&) = delete;
    SdlWebViews& operator=(const SdlWebViews&) = delete;

    std::shared_ptr<WebView> create() override;

    /// Hands finished page work to the views (on the loop thread).
    void poll();
    /// Draws every view that has a page, after the stage, for the letterbox `view`.
    void draw(const StageScale& view);
    /// Pointer at canvas coordinates; true when a view took it (the stage must not see it).
    bool pointerDown(Point p);
    bool pointerMove(Point p);
    bool pointerUp(Point p);
    /// Page work queued or running.
    [[nodiscard]] bool busy() const { return m_worker.busy(); }

    /// Redirects followed one after another before a load fails.
    static constexpr int MAX_REDIRECTS = 10;
    /// Rounds of style sheets fetched for a page (a sheet's imports are the next round).
    static constexpr int MAX_IMPORT_DEPTH = 3;
    /// A whole page load (its redirects and pictures) has this long, then fails.
    static constexpr std::int64_t PAGE_DEADLINE_MS = 15000;
    /// The clock of the loads' deadlines, in milliseconds (a steady clock unless set).
    void setClock(std::function<std::int64_t()> nowMs) { m_clock = std::move(nowMs); }

  private:
    friend class SdlWebView;
    [[nodiscard]] std::int64_t nowMs() const;
    std::function<std::int64_t()> m_clock;
    SDL_Renderer* m_renderer;
    HttpClient& m_http;
    LogSink* m_log;
    html::PageWorker m_worker;
    std::vector<std::weak_ptr<SdlWebView>> m_views;
    std::weak_ptr<SdlWebView> m_pressed;
    double m_scale = 1;
};

} // namespace vako::platform::sdl
