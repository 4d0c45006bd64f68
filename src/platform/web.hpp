// The platform's network services: HTTP GET, web views laid over the canvas, and the system
// browser. Every completion and event arrives on the main loop's thread, never from inside the
// call that started it, so a handler may start, stop or drop the request that reported.
// Addresses are absolute http or https addresses; anything else is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vako::platform {

/// True for "http://host..." and "https://host..." (scheme case-insensitive, a host present).
[[nodiscard]] bool isWebAddress(std::string_view url);
/// `ref` (absolute, root-relative, relative, or "//host/...") resolved against `base`; empty
/// when it cannot be made into a web address.
[[nodiscard]] std::string resolveAddress(std::string_view base, std::string_view ref);

struct HttpRequest {
    std::string url;
    /// Redirects followed by the client itself; 0 leaves a redirect as the response (a web view
    /// follows them itself, so that it can be told about each hop).
    int maxRedirects = 5;
    std::int64_t connectTimeoutMs = 8000;
    std::int64_t totalTimeoutMs = 20000;
    /// Bodies larger than this fail the request (counted as they arrive, compressed or not).
    std::size_t maxBodyBytes = 256 * 1024;
};

struct HttpResponse {
    /// The transfer completed: an answer arrived (any status). False for I/O errors, time-outs,
    /// refused addresses, too many redirects and oversized bodies.
    bool completed = false;
    int status = 0;
    std::string body;
    std::string contentType;
    /// The redirect target of a 3xx answer (resolved), when redirects were not followed.
    std::string location;
    /// The address answered last (after followed redirects).
    std::string finalUrl;
    std::string error;
};

class HttpClient {
  public:
    using Id = std::int64_t;
    using Done = std::function<void(const HttpResponse&)>;
    virtual ~HttpClient() = default;
    /// Starts a GET; `done` runs exactly once, later, on the loop thread, unless cancelled.
    virtual Id get(const HttpRequest& request, Done done) = 0;
    /// Drops a request; its `done` never runs. Unknown ids are ignored.
    virtual void cancel(Id id) = 0;
};

/// A rectangle in canvas units (the 640 x 960 stage's coordinates).
struct ViewRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ViewRect&) const = default;
};

/// A web page shown over a rectangle of the canvas, above the display tree. It never
/// navigates on its own: a link tap or a redirect first asks onLocationChanging, which may
/// cancel it.
class WebView {
  public:
    struct LocationChange {
        std::string location;
        /// For a tap: the address of the page on screen, which a load in progress may be about
        /// to replace (judge the tap by that page). Empty for a step of a load (a redirect).
        std::string shownLocation{};
        bool cancelled = false;
        void preventDefault() { cancelled = true; }
    };
    virtual ~WebView() = default;

    /// Starts loading `url` (dropping a load in progress). False when it cannot even start
    /// (not a web address); no event follows then.
    virtual bool loadURL(const std::string& url) = 0;
    /// Drops a load in progress; no event follows for it.
    virtual void stop() = 0;
    virtual void setViewPort(const ViewRect& rect) = 0;
    [[nodiscard]] virtual ViewRect viewPort() const = 0;
    /// A hidden view is neither drawn nor takes taps, wherever its rectangle lies: a rectangle
    /// parked off the canvas can still be inside a tall window. Views start shown.
    virtual void setHidden(bool hidden) { m_hidden = hidden; }
    [[nodiscard]] bool hidden() const { return m_hidden; }
    /// The address of the page shown or being loaded (after the redirects taken so far).
    [[nodiscard]] virtual std::string location() const = 0;
    [[nodiscard]] virtual std::string title() const = 0;

    /// The page has loaded (and its pictures have arrived or failed); with its title.
    std::function<void(const std::string& title)> onComplete;
    /// The page could not be loaded.
    std::function<void(const std::string& error)> onError;
    /// The view is about to go to another address (a tap on a link, a redirect).
    std::function<void(LocationChange&)> onLocationChanging;

  protected:
    bool m_hidden = false;
};

class WebViews {
  public:
    virtual ~WebViews() = default;
    /// A new view, with an empty rectangle (nothing shown) until placed.
    virtual std::shared_ptr<WebView> create() = 0;
};

class SystemBrowser {
  public:
    virtual ~SystemBrowser() = default;
    /// Opens `url` in the user's browser; false (and a log line) for anything that is not a
    /// web address or cannot be started.
    virtual bool open(const std::string& url) = 0;
};

/// The application's packaging descriptor, compiled in; its namespace ends in the runtime
/// version that the adverts report.
[[nodiscard]] const std::string& appDescriptor();

} // namespace vako::platform
