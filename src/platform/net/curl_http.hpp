// The desktop HTTP client: libcurl's multi interface, driven by poll() from the main loop, so
// that no request ever blocks a frame: names are resolved on the library's own thread, and a
// cancel never waits for that thread. Completions run from poll(), on the loop thread.
// Only http and https (for redirects too); peers are verified; bodies are capped as they arrive.
#pragma once

#include "platform/services.hpp"
#include "platform/web.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vako::platform::net {

class CurlHttp : public HttpClient {
  public:
    explicit CurlHttp(LogSink* log = nullptr);
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    Id get(const HttpRequest& request, Done done) override;
    void cancel(Id id) override;

    /// Moves every transfer on without waiting and runs the completions that are ready.
    void poll();
    /// Requests started and not yet completed or cancelled.
    [[nodiscard]] std::size_t active() const { return m_transfers.size() + m_refused.size(); }

  private:
    struct Transfer;
    void finish(Transfer& t, int code);

    void* m_multi = nullptr; // CURLM*
    LogSink* m_log;
    Id m_next = 1;
    std::map<Id, std::unique_ptr<Transfer>> m_transfers;
    std::vector<std::pair<Id, Done>> m_refused; // answered at the next poll, never inside get()
};

} // namespace vako::platform::net
