// The reference advert server: every path the game asks of an advert server (the three advert
// pages, the full-screen advert, the other-apps page, the install and push registrations), the
// pages' pictures, the advertised shops' own pages and a pretend advertising network, on
// 127.0.0.1 only. Fault switches make it misbehave in each way the game must survive; they
// are set in code, on the command line, or while running through "/_switch?...".
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace vako::adserver {

struct Faults {
    enum class Title { Normal, NotFound, PageGa, Empty };
    int slowSeconds = 0;          ///< every advert page answers this late
    Title title = Title::Normal;  ///< advert pages with a failing title
    bool oversized = false;       ///< advert pages of 1 MB
    bool redirectLoop = false;    ///< advert pages redirect for ever
    bool garbage = false;         ///< advert pages are random bytes
    bool adNetwork = false;       ///< advert pages come through the network's redirect chain
    int pushStatus = 200;         ///< the status of the push registration's answer
};

/// Parses "--slow N", "--title 404|pagega|empty", "--oversized", "--loop", "--garbage",
/// "--adnet", "--push 500" style words (and the same keys of /_switch: slow=N, title=..., oversized=1 ...).
/// Returns false on an unknown word.
bool applySwitch(Faults& faults, const std::string& key, const std::string& value);

class AdServer {
  public:
    using Log = std::function<void(const std::string& line)>;
    /// Logs one line per request (to stderr when `log` is empty).
    explicit AdServer(Log log = {});
    ~AdServer();
    AdServer(const AdServer&) = delete;
    AdServer& operator=(const AdServer&) = delete;

    /// Listens on 127.0.0.1:`port` (0: a free port); returns the port, or -1 when it cannot bind.
    int start(int port = 0);
    void stop();
    [[nodiscard]] int port() const { return m_port; }
    /// "http://127.0.0.1:PORT".
    [[nodiscard]] std::string origin() const;

    /// Also serves the files under `dir` (the browser build's site) at "/", beside the advert
    /// paths; set before start().
    void setStaticRoot(std::string dir) { m_staticRoot = std::move(dir); }

    void setFaults(const Faults& f);
    [[nodiscard]] Faults faults() const;
    /// Closes the listening socket for `seconds` (connections are refused), then listens again
    /// on the same port. 0 listens again now.
    void refuseFor(int seconds);

    /// Whether the port takes connections now (false while refusing).
    [[nodiscard]] bool listening() const { return m_listening.load(); }
    /// Requests answered so far (any path).
    [[nodiscard]] long requests() const { return m_requests.load(); }
    /// The text every address of our advertising network contains.
    static constexpr const char* NETWORK_MARKER = "adnet.127.0.0.1";

  private:
    void listen();
    void routes();
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    std::thread m_refuser;
    Log m_log;
    mutable std::mutex m_mutex;
    Faults m_faults;
    std::string m_staticRoot;
    int m_port = -1;
    std::atomic<long> m_requests{0};
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_listening{false};
};

} // namespace vako::adserver
