// The network in the browser: HTTP GET through emscripten's fetch (the browser's own, so the
// server must allow this page's origin), web views as sandboxed frames laid over the canvas
// (no scripts, no navigation of the page; the page loads the HTML itself to learn its title and
// to hold its size to the cap, and every link tap is first offered to onLocationChanging), and
// the user's browser as a new tab (http and https only).
#pragma once

#include "platform/services.hpp"
#include "platform/web.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vako::platform::browser {

class FetchHttp final : public HttpClient {
  public:
    ~FetchHttp() override;
    Id get(const HttpRequest& request, Done done) override;
    void cancel(Id id) override;
    /// Delivers finished transfers (their completion runs on the next pass, never inside get).
    void poll();

    struct Transfer;

  private:
    Id m_next = 1;
    std::map<Id, std::shared_ptr<Transfer>> m_active;
};

class FrameWebViews final : public WebViews {
  public:
    std::shared_ptr<WebView> create() override;
    /// An event of view `id` from the page: 0 loaded (text: title), 1 failed (text: error),
    /// 2 a link tapped (text: its address).
    void event(int id, int kind, const std::string& text);
    /// Views move with the letterbox; canvas units to canvas pixels.
    void setView(double scale, double offsetX, double offsetY);

    class Frame;

  private:
    int m_next = 1;
    std::map<int, std::weak_ptr<Frame>> m_views;
    double m_scale = 1, m_offsetX = 0, m_offsetY = 0;
};

class TabBrowser final : public SystemBrowser {
  public:
    explicit TabBrowser(LogSink* log) : m_log(log) {}
    bool open(const std::string& url) override;

  private:
    LogSink* m_log;
};

} // namespace vako::platform::browser
