// Fakes of the network services (platform/web.hpp): an HTTP client whose requests the test
// answers, web views whose loads the test completes or fails, and a browser that only records.
#pragma once

#include "platform/services.hpp"
#include "platform/web.hpp"

#include <memory>
#include <string>
#include <vector>

namespace vako::platform::fakes {

class FakeHttp : public HttpClient {
  public:
    struct Pending {
        Id id;
        HttpRequest request;
        Done done;
    };
    Id get(const HttpRequest& request, Done done) override;
    void cancel(Id id) override;

    /// Answers the oldest open request (false when none is open).
    bool answer(const HttpResponse& response);
    /// Answers it as a completed 200 with `body`.
    bool answerOk(const std::string& body = "ok");
    /// Fails it as an I/O error would.
    bool fail(const std::string& error = "connection refused");

    std::vector<Pending> open;     ///< requests not yet answered, oldest first
    std::vector<std::string> sent; ///< every address requested, in order
    int cancelled = 0;

  private:
    Id m_next = 1;
};

class FakeWebView : public WebView {
  public:
    bool loadURL(const std::string& url) override;
    void stop() override;
    void setViewPort(const ViewRect& rect) override { m_rect = rect; }
    [[nodiscard]] ViewRect viewPort() const override { return m_rect; }
    [[nodiscard]] std::string location() const override { return m_location; }
    [[nodiscard]] std::string title() const override { return m_title; }

    /// The load in progress completes with `title` (nothing when none is in progress).
    void complete(const std::string& title);
    /// The load in progress fails.
    void fail(const std::string& error = "load failed");
    /// The page goes to `url` (a tap on a link, a redirect): asks onLocationChanging and, if
    /// not cancelled, the view is then at `url` and loading it. Returns whether it went.
    bool navigate(const std::string& url);

    std::vector<std::string> loads; ///< every address loaded (loadURL and followed changes)
    bool loading = false;
    int stops = 0;

  private:
    ViewRect m_rect;
    std::string m_location;
    std::string m_title;
};

class FakeWebViews : public WebViews {
  public:
    std::shared_ptr<WebView> create() override;
    std::vector<std::shared_ptr<FakeWebView>> views; ///< in order of creation
};

class RecordingBrowser : public SystemBrowser {
  public:
    bool open(const std::string& url) override {
        opened.push_back(url);
        return isWebAddress(url);
    }
    std::vector<std::string> opened;
};

} // namespace vako::platform::fakes
