// The reference advert server: every path the game asks of an advert server (the three advert
// pages, the full-screen advert, the other-apps page, the install and push registrations), the
// pages' pictures, the advertised shops' own pages and a pretend advertising network, on
// 127.0.0.1 only. Fault switches make it misbehave in each way the game must survive; they
// are set in code, on the command line, or while running through "/_switch?...".
#pragma once

#include "ad_pages.hpp"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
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
    int slowSeconds = 0;         ///< every advert page answers this late
    Title title = Title::Normal; ///< advert pages with a failing title
    bool oversized = false;      ///< advert pages of 1 MB
    bool redirectLoop = false;   ///< advert pages redirect for ever
    bool garbage = false;        ///< advert pages are random bytes
    bool adNetwork = false;      ///< advert pages come through the network's redirect chain
    int pushStatus = 200;        ///< the status of the push registration's answer
    bool nested = false;         ///< advert pages nested 20 000 deep
    bool spanBomb = false;       ///< advert pages of table cells spanning 99 999 columns and rows
    bool pictureBomb = false;    ///< advert pages of pictures declaring enormous sizes
    bool styleLoop = false;      ///< advert pages whose style sheet imports itself for ever
    bool trickle = false;        ///< advert pages that arrive a few bytes a second, never ending
};

/// Parses "--slow N", "--title 404|pagega|empty", "--oversized", "--loop", "--garbage",
/// "--adnet", "--push 500", "--nested", "--spanbomb", "--picturebomb", "--styleloop", "--trickle" style words
/// (and the same keys of /_switch: slow=N, title=..., oversized=1 ...). Returns false on an unknown word.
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
    /// Changes the faults in one step (concurrent switches do not lose each other's changes).
    void changeFaults(const std::function<void(Faults&)>& change);
    /// Closes the listening socket for `seconds` (connections are refused), then listens again
    /// on the same port. 0 listens again now. Safe from any thread but the server's own (its
    /// handlers ask through "/_switch?refuse=N", which the control thread carries out).
    void refuseFor(int seconds);

    /// Whether the port takes connections now (false while refusing).
    [[nodiscard]] bool listening() const { return m_listening.load(); }
    /// Pieces of never-ending pages sent so far (the trickle switch).
    [[nodiscard]] long trickled() const { return m_trickled.load(); }
    /// Requests answered so far (any path).
    [[nodiscard]] long requests() const { return m_requests.load(); }
    /// The advert a page for `slot` shows, from the asked `pick`: the next one along when
    /// another slot was last given the same (two slots shown together never show one shop twice).
    int pickFor(Slot slot, int pick);
    /// The text every address of our advertising network contains.
    static constexpr const char* NETWORK_MARKER = "adnet.127.0.0.1";

    /// Seconds one read of a request may wait: a client that trickles its request is cut off.
    static constexpr int READ_TIMEOUT_S = 2;
    /// Connections served at once, each on a thread of its own (slow ones cannot starve others).
    static constexpr int MAX_CONNECTIONS = 256;

  private:
    using Clock = std::chrono::steady_clock;
    int listenLocked(int port);
    void closeLocked();
    void control();
    void routes();
    std::unique_ptr<httplib::Server> m_server; // these three under m_life
    std::thread m_thread;
    int m_port = -1;
    std::mutex m_life;
    // Refusals asked for and their end, under m_ask (never held while the server stops).
    std::mutex m_ask;
    std::condition_variable m_wake;
    int m_askRefuse = -1;
    bool m_closed = false;
    Clock::time_point m_reopenAt{};
    bool m_quit = false;
    std::thread m_control;
    Log m_log;
    mutable std::mutex m_mutex;
    Faults m_faults;
    std::map<Slot, int> m_shown; // the advert each slot was last given
    std::string m_staticRoot;
    std::atomic<long> m_requests{0};
    std::atomic<long> m_trickled{0};
    std::atomic<bool> m_listening{false};
};

} // namespace vako::adserver
