/*
 * Runs a loopback HTTP server that hands out advert pages and can be switched, while running, into
 * slow, broken or endless answers. A request passes from the listener thread to a connection
 * thread, whose handler copies the current faults once and builds its answer from that copy. A
 * separate control thread closes and reopens the listener, because a handler that closed it would
 * wait for itself. `m_life` guards opening and closing, `m_ask` the messages to the control
 * thread, and `m_mutex` the faults and the adverts on show. Where both are needed, `m_life` is
 * taken before `m_ask`.
 */
#include "ad_server.hpp"

#include "ad_pages.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iterator>
#include <httplib.h>
#include <random>

namespace vako::adserver {

namespace {

// Leading digits are enough: "12px" gives 12, while "abc" or a number too large for int throws
// inside `stoi` and gives `fallback`.
int intParam(const httplib::Request& req, const char* key, int fallback) {
    if (!req.has_param(key)) return fallback;
    try {
        return std::stoi(req.get_param_value(key));
    } catch (...) {
        return fallback;
    }
}

// A request as one log line: method, path with query, status, client.
std::string logLine(const httplib::Request& req, const httplib::Response& res) {
    // Rebuilt from the parsed parameters, so values appear decoded and their order may differ from
    // what the client sent.
    std::string query;
    for (const auto& [k, v] : req.params)
        query += (query.empty() ? "?" : "&") + k + "=" + v;
    std::string line = req.method + " " + req.path + query + " " + std::to_string(res.status) + " " +
                       std::to_string(res.body.size()) + "B";
    // A decoded line break in a parameter would otherwise split the entry in two. The cast keeps
    // UTF-8 bytes, which are negative where char is signed, from counting as control characters.
    for (auto& c : line)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    return line;
}

} // namespace

// Changes `f` only when it returns true; an unknown key or an unusable value leaves it as it was.
// "clear" ignores its value and also wipes whatever earlier calls set on the same `f`.
bool applySwitch(Faults& f, const std::string& key, const std::string& value) {
    // Any other text, such as "0" or "true", turns the flag off and still counts as accepted.
    const auto flag = [&value] { return value.empty() || value == "1" || value == "on"; };
    if (key == "slow") {
        try {
            // Negative delays become 0, so "-5" means no delay; text without a number throws and
            // is refused.
            f.slowSeconds = std::max(0, std::stoi(value));
        } catch (...) {
            return false;
        }
    } else if (key == "title") {
        if (value == "404")
            f.title = Faults::Title::NotFound;
        else if (value == "pagega")
            f.title = Faults::Title::PageGa;
        else if (value == "empty")
            f.title = Faults::Title::Empty;
        else if (value == "normal")
            f.title = Faults::Title::Normal;
        else
            return false;
    } else if (key == "oversized") {
        f.oversized = flag();
    } else if (key == "loop") {
        f.redirectLoop = flag();
    } else if (key == "garbage") {
        f.garbage = flag();
    } else if (key == "adnet") {
        f.adNetwork = flag();
    } else if (key == "nested") {
        f.nested = flag();
    } else if (key == "spanbomb") {
        f.spanBomb = flag();
    } else if (key == "picturebomb") {
        f.pictureBomb = flag();
    } else if (key == "styleloop") {
        f.styleLoop = flag();
    } else if (key == "trickle") {
        f.trickle = flag();
    } else if (key == "push") {
        try {
            const int status = std::stoi(value);
            // Keeps the stored status within 100 to 599: 99 and 600 are both refused.
            if (status < 100 || status > 599) return false;
            f.pushStatus = status;
        } catch (...) {
            return false;
        }
    } else if (key == "clear") {
        f = Faults{};
    } else {
        return false;
    }
    return true;
}

AdServer::AdServer(Log log) : m_log(std::move(log)) {
    // An empty `Log` is replaced here so that later calls need no check. Connection threads and
    // the control thread both call it, so a supplied function must cope with concurrent calls.
    if (!m_log) m_log = [](const std::string& line) { std::fprintf(stderr, "adserver: %s\n", line.c_str()); };
}

// The threads must be joined before the members go: destroying a joinable `std::thread` ends the
// program.
AdServer::~AdServer() {
    stop();
}

// Uses the port of the last successful bind, so it is meaningful only after a successful
// `start()`.
std::string AdServer::origin() const {
    return "http://127.0.0.1:" + std::to_string(m_port);
}

void AdServer::setFaults(const Faults& f) {
    std::lock_guard lock(m_mutex);
    m_faults = f;
}

// `change` runs with `m_mutex` held, so it must not call `faults()`, `setFaults()` or
// `changeFaults()`: the mutex is not recursive and the thread would block itself.
void AdServer::changeFaults(const std::function<void(Faults&)>& change) {
    std::lock_guard lock(m_mutex);
    change(m_faults);
}

// Returns a copy, so a handler sees one consistent set and can sleep without holding the lock.
Faults AdServer::faults() const {
    std::lock_guard lock(m_mutex);
    return m_faults;
}

// One thread per connection, up to a bound: a few slow clients cannot take every worker.
class ConnectionThreads : public httplib::TaskQueue {
  public:
    // Starts a worker while fewer than `MAX_CONNECTIONS` are live; beyond that the job waits in
    // `m_queue` until a worker in `run()` finishes its own. `m_live` is read after `reap()`, which
    // lets go of the lock for a while.
    void enqueue(std::function<void()> fn) override {
        std::unique_lock lock(m_mutex);
        reap(lock);
        if (m_live >= AdServer::MAX_CONNECTIONS) {
            m_queue.push_back(std::move(fn));
            return;
        }
        ++m_live;
        // Started under the lock: even a very short job cannot report its end before its handle is
        // in `m_threads`, where `reap()` looks for it.
        m_threads.emplace_back([this, fn = std::move(fn)]() mutable { run(std::move(fn)); });
    }
    void shutdown() override {
        std::unique_lock lock(m_mutex);
        // A worker leaves only when the queue is empty, so zero live workers also means no waiting
        // jobs. The wait releases the mutex that workers need in order to finish.
        m_wake.wait(lock, [this] { return m_live == 0; });
        reap(lock);
        for (auto& t : m_threads)
            if (t.joinable()) t.join();
        m_threads.clear();
    }

  private:
    // The job runs unlocked; the lock covers only the choice between leaving and taking the next
    // job. A worker that takes a queued job stays counted in `m_live`.
    void run(std::function<void()> fn) {
        for (;;) {
            fn();
            std::lock_guard lock(m_mutex);
            if (m_queue.empty()) {
                --m_live;
                // A thread cannot join itself, so it leaves its id for `reap()`, under the same
                // lock that lowers `m_live`.
                m_done.push_back(std::this_thread::get_id());
                m_wake.notify_all();
                return;
            }
            fn = std::move(m_queue.front());
            m_queue.pop_front();
        }
    }
    // Joins threads that have ended (they only unlock the mutex after saying so).
    void reap(std::unique_lock<std::mutex>& lock) {
        // Called with the lock held and returns with it held, but releases it while joining so
        // that other workers can go on. Callers must not rely on state read before the call.
        std::vector<std::thread> ended;
        for (auto it = m_threads.begin(); it != m_threads.end();) {
            if (std::find(m_done.begin(), m_done.end(), it->get_id()) != m_done.end()) {
                ended.push_back(std::move(*it));
                it = m_threads.erase(it);
            } else {
                ++it;
            }
        }
        // Cleared before unlocking: ids posted during the joins must survive for the next pass,
        // and an old id may be reused by a new thread.
        m_done.clear();
        lock.unlock();
        for (auto& t : ended)
            t.join();
        lock.lock();
    }
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_queue;
    std::vector<std::thread> m_threads;
    std::vector<std::thread::id> m_done;
    // Counts workers that have not yet decided to leave, not handles: an ended thread stays in
    // `m_threads` until it is reaped.
    int m_live = 0;
};

// Returns the bound port, or -1 when binding fails; port 0 lets the system choose a free one. The
// control thread outlives refusals, so it is created only when none exists, with `m_quit` reset so
// that a start after `stop()` works.
int AdServer::start(int port) {
    std::lock_guard life(m_life);
    const int bound = listenLocked(port);
    if (bound > 0 && !m_control.joinable()) {
        {
            std::lock_guard lock(m_ask);
            m_quit = false;
        }
        m_control = std::thread([this] { control(); });
    }
    return bound;
}

// Expects `m_life` held and no listener running, since assigning over a joinable `m_thread` would
// end the program.
int AdServer::listenLocked(int port) {
    m_server = std::make_unique<httplib::Server>();
    // httplib takes ownership of the queue and calls its `shutdown()` when listening ends.
    m_server->new_task_queue = [] { return new ConnectionThreads; };
    m_server->set_read_timeout(READ_TIMEOUT_S, 0);
    // Routes are registered before the listener thread exists, so no request reads the tables
    // while they are being filled.
    routes();
    // Only this machine may ask: the server exists for the game beside it and for tests.
    const int bound = port == 0 ? m_server->bind_to_any_port("127.0.0.1")
                                : (m_server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound < 0) {
        m_server.reset();
        return -1;
    }
    // Kept after closing, so that a refusal can end on the same port; a failed bind leaves the
    // earlier value in place.
    m_port = bound;
    // The thread holds a plain pointer, which is why `closeLocked()` joins it before resetting
    // `m_server`.
    m_thread = std::thread([srv = m_server.get()] { srv->listen_after_bind(); });
    // stop() does nothing to a server that has not begun listening: wait until it has, so that
    // a stop or refusal right after the start cannot leave the listener running for ever.
    for (int i = 0; i < 5000 && !m_server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    m_listening = true;
    return m_port;
}

// Expects `m_life` held and may be called when already closed. The flag falls first because
// endless trickle pages watch it; otherwise the join would wait for their workers for ever. The
// join also waits for handlers still sleeping or answering, so no handler may call this.
void AdServer::closeLocked() {
    m_listening = false;
    if (m_server) m_server->stop();
    if (m_thread.joinable()) m_thread.join();
    m_server.reset();
}

void AdServer::stop() {
    {
        // Set under `m_ask` so that the control thread cannot miss it between testing `m_quit` and
        // going to sleep.
        std::lock_guard lock(m_ask);
        m_quit = true;
    }
    m_wake.notify_all();
    // Joined before `m_life` is taken, because the control thread may itself need `m_life` to
    // finish its step. Once it is gone, nothing reopens the listener behind the close below.
    if (m_control.joinable()) m_control.join();
    std::lock_guard life(m_life);
    closeLocked();
}

// Returns once the listener is closed, so the seconds count from the end of the last connection.
// With 10, the control thread listens again about ten seconds later; zero or less restarts at once
// on the same port.
void AdServer::refuseFor(int seconds) {
    std::lock_guard life(m_life);
    closeLocked();
    if (seconds <= 0) {
        listenLocked(m_port);
        return;
    }
    {
        std::lock_guard lock(m_ask);
        m_closed = true;
        m_reopenAt = Clock::now() + std::chrono::seconds(seconds);
    }
    m_wake.notify_all();
}

// Carries out the refusals that handlers ask for, and listens again when one ends: the
// listener can only be closed from outside its own threads.
void AdServer::control() {
    std::unique_lock lock(m_ask);
    while (!m_quit) {
        if (m_askRefuse >= 0) {
            const int seconds = m_askRefuse;
            // -1 means nothing asked. It is reset before unlocking, so a request arriving during
            // `refuseFor()` is kept for the next round.
            m_askRefuse = -1;
            // `refuseFor()` takes `m_life` and then `m_ask`, so holding `m_ask` here would block
            // this thread on itself.
            lock.unlock();
            refuseFor(seconds);
            lock.lock();
            continue;
        }
        if (m_closed) {
            if (Clock::now() >= m_reopenAt) {
                m_closed = false;
                lock.unlock();
                {
                    std::lock_guard life(m_life);
                    // The listener may have been started again in the meantime; then there is
                    // nothing to reopen.
                    if (!m_listening) {
                        m_log("listening again on " + std::to_string(m_port));
                        listenLocked(m_port);
                    }
                }
                lock.lock();
                continue;
            }
            // No predicate is needed: after any wake, early or spurious, the loop tests quitting,
            // new requests and the deadline afresh.
            m_wake.wait_until(lock, m_reopenAt);
        } else {
            m_wake.wait(lock);
        }
    }
}

// Picks an advert that no other slot shows and remembers it until this slot asks again.
int AdServer::pickFor(Slot slot, int pick) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The second step brings negative picks into range: -1 % 4 is -1, plus 4 is 3, so advert 3.
    int at = ((pick % ADVERT_COUNT) + ADVERT_COUNT) % ADVERT_COUNT;
    const auto takenByAnother = [&](int a) {
        for (const auto& [other, shown] : m_shown)
            if (other != slot && shown == a) return true;
        return false;
    };
    // With 3 and 0 taken elsewhere, a pick of 3 moves to 0 and then 1. The four slots that come
    // here leave at least one of four adverts free; the bound on `tries` ends the search even if
    // that changes.
    for (int tries = 0; tries < ADVERT_COUNT && takenByAnother(at); ++tries)
        at = (at + 1) % ADVERT_COUNT;
    m_shown[slot] = at;
    return at;
}

void AdServer::routes() {
    httplib::Server& s = *m_server;
    // Short keep-alive: stopping (or refusing for a while) should not wait on idle clients.
    s.set_keep_alive_timeout(1);
    s.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        ++m_requests;
        m_log(logLine(req, res));
    });
    // The browser build fetches the advert pages from its own page, which may live on another
    // host: they are public, asked for without credentials.
    s.set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
        res.set_header("Access-Control-Allow-Origin", "*");
    });
    if (!m_staticRoot.empty()) {
        s.set_mount_point("/", m_staticRoot);
        for (const auto& [ext, type] : {std::pair{"wasm", "application/wasm"}, {"data", "application/octet-stream"},
                                        {"webmanifest", "application/manifest+json"}, {"woff2", "font/woff2"},
                                        {"ogg", "audio/ogg"}, {"json", "application/json"}})
            s.set_file_extension_and_mimetype_mapping(ext, type);
        s.set_file_request_handler([root = m_staticRoot](const httplib::Request& req, httplib::Response& res) {
            // Every visit asks whether a file changed; the service worker keeps them offline.
            res.set_header("Cache-Control", "no-cache");
            // The program and its data go out compressed when the build left a .gz beside them.
            const bool big = req.path.ends_with(".wasm") || req.path.ends_with(".data");
            // Other files, and clients that do not accept gzip, get the plain file.
            if (!big || req.get_header_value("Accept-Encoding").find("gzip") == std::string::npos) return;
            std::ifstream in(root + req.path + ".gz", std::ios::binary);
            if (!in) return;
            res.body.assign(std::istreambuf_iterator<char>(in), {});
            res.set_header("Content-Encoding", "gzip");
        });
    }

    // An advert page, through the fault switches.
    const auto advert = [this](Slot slot) {
        return [this, slot](const httplib::Request& req, httplib::Response& res) {
            // The order below decides which fault wins. The delay combines with any other; after
            // it the first match answers, and the title switch affects only the ordinary page. The
            // other-apps page is exempt from the network, hostile and trickle faults, but not from
            // the rest.
            const Faults f = faults();
            if (f.slowSeconds > 0) std::this_thread::sleep_for(std::chrono::seconds(f.slowSeconds));
            if (f.redirectLoop) {
                res.set_redirect(origin() + "/loop/1");
                return;
            }
            if (f.adNetwork && slot != Slot::OtherApps) {
                res.set_redirect(origin() + "/" + NETWORK_MARKER + "/serve?hop=1");
                return;
            }
            if (f.garbage) {
                // Seeded from the request, so the same `xram` gives the same junk and a failure
                // can be repeated.
                std::mt19937 rng(static_cast<unsigned>(intParam(req, "xram", 7)));
                std::string junk(48 * 1024, '\0');
                for (auto& c : junk)
                    c = static_cast<char>(rng());
                res.set_content(junk, "text/html");
                return;
            }
            if (f.oversized) {
                std::string big = "<html><head><title>大きすぎる広告</title></head><body>";
                // Filling stops at the first paragraph that reaches 1 MiB, so the page ends
                // slightly above it.
                while (big.size() < 1024 * 1024)
                    big += "<p>ぽかぽか温泉 ぽかぽか温泉 ぽかぽか温泉</p>\n";
                res.set_content(big + "</body></html>", "text/html; charset=utf-8");
                return;
            }
            if (slot != Slot::OtherApps && (f.nested || f.spanBomb || f.pictureBomb || f.styleLoop)) {
                // One page at a time: with several switches on, the earliest in this chain is
                // served.
                const Hostile kind = f.nested        ? Hostile::Nested
                                     : f.spanBomb    ? Hostile::SpanBomb
                                     : f.pictureBomb ? Hostile::PictureBomb
                                                     : Hostile::StyleLoop;
                res.set_content(hostilePage(kind, origin()), "text/html; charset=utf-8");
                return;
            }
            if (f.trickle && slot != Slot::OtherApps) {
                // A page that never ends: a few bytes a second for as long as the client listens.
                res.set_chunked_content_provider(
                    "text/html; charset=utf-8", [this](std::size_t offset, httplib::DataSink& sink) {
                        // `offset` counts the bytes already sent: the opening goes out at once,
                        // and later pieces follow half a second apart.
                        if (offset > 0) std::this_thread::sleep_for(std::chrono::milliseconds(500));
                        const std::string part =
                            offset == 0 ? "<html><head><title>のんびり便</title>" : "<p>ゆっくり</p>";
                        ++m_trickled;
                        // Returning false ends the answer, either because the client has gone or
                        // because `closeLocked()` is waiting for this worker.
                        return m_listening.load() && sink.write(part.data(), part.size());
                    });
                return;
            }
            // The other-apps page shows no single advert, so it skips `pickFor()` and reserves
            // nothing in `m_shown`.
            const int pick = slot == Slot::OtherApps ? 0 : pickFor(slot, intParam(req, "xram", 0));
            std::string page =
                slot == Slot::OtherApps
                    ? otherAppsPage(origin(), intParam(req, "width", 620), intParam(req, "height", 840))
                    : advertPage(slot, pick, origin(), intParam(req, "width", 0), intParam(req, "height", 0));
            if (f.title != Faults::Title::Normal) {
                const std::string title = f.title == Faults::Title::NotFound ? "404 Not Found"
                                          : f.title == Faults::Title::PageGa ? "ページが見つかりません"
                                                                             : "";
                // 7 is the length of "<title>", so `a` is where the title text begins. This relies
                // on generated pages holding a lower-case title element.
                const auto a = page.find("<title>") + 7;
                page.replace(a, page.find("</title>") - a, title);
                // Only this variant changes the status; the other two titles arrive with an
                // ordinary success.
                if (f.title == Faults::Title::NotFound) res.status = 404;
            }
            res.set_content(page, "text/html; charset=utf-8");
        };
    };
    s.Get("/ad/vako/vako_fotter.php", advert(Slot::Footer));
    s.Get("/ad/vako/vako_300_250.php", advert(Slot::Box300));
    s.Get("/ad/vako/vako_600_500.php", advert(Slot::Box600));
    s.Get("/app_cm/300x250_disp_ver2.php", advert(Slot::FullScreen));
    s.Get("/prof/index_ver3.php", advert(Slot::OtherApps));

    // Registrations: any completed answer counts.
    s.Get(R"(/install/([A-Za-z0-9_]+)_install\.php)",
          [](const httplib::Request&, httplib::Response& res) { res.set_content("OK", "text/plain"); });
    // The push server's side: 200 takes the token; the switch makes it refuse with another status.
    s.Get("/APN/regist.php", [this](const httplib::Request& req, httplib::Response& res) {
        const int status = faults().pushStatus;
        res.status = status;
        const bool complete = req.has_param("registration_id") && req.has_param("app_id") &&
                              req.has_param("client_id") && req.has_param("apn_div");
        // An incomplete registration gets 400 only while the switch stands at 200. With the switch
        // at 503, every registration gets 503, complete or not.
        if (!complete && status == 200) res.status = 400;
        res.set_content(res.status == 200 ? "OK" : "NG", "text/plain");
    });

    s.Get(R"(/img/([a-z_]+)\.svg)", [](const httplib::Request& req, httplib::Response& res) {
        const std::string svg = picture(req.matches[1]);
        if (svg.empty()) {
            res.status = 404;
            return;
        }
        res.set_header("Cache-Control", "max-age=86400");
        res.set_content(svg, "image/svg+xml");
    });
    s.Get(R"(/bomb/(\d{1,4}))", [](const httplib::Request& req, httplib::Response& res) {
        // The route admits at most four digits, so `stoi` cannot overflow.
        res.set_content(bombPicture(std::stoi(req.matches[1])), "image/png");
    });
    s.Get("/css/loop.css", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(loopStylesheet(intParam(req, "n", 1)), "text/css");
    });
    s.Get(R"(/shop/([a-z]+))", [](const httplib::Request& req, httplib::Response& res) {
        const std::string page = shopPage(req.matches[1]);
        if (page.empty())
            res.status = 404;
        else
            res.set_content(page, "text/html; charset=utf-8");
    });
    s.Get(R"(/loop/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
        // Nine digits always fit a long, so the loop never breaks on overflow: /loop/1000000000 is
        // cut to 100000000 and leads to /loop/100000001.
        const long n = std::stol(std::string(req.matches[1]).substr(0, 9));
        res.set_redirect(origin() + "/loop/" + std::to_string(n + 1));
    });
    // The advertising network: its serving chain, its click step and its public site.
    const std::string net = std::string("/") + NETWORK_MARKER;
    s.Get(net + "/serve", [this, net](const httplib::Request& req, httplib::Response& res) {
        const int hop = intParam(req, "hop", 1);
        // An advert slot redirects to hop 1, which leads to 2 and then 3, where the advert is
        // served: three redirects in all. A missing hop counts as 1.
        if (hop < 3)
            res.set_redirect(origin() + net + "/serve?hop=" + std::to_string(hop + 1));
        else
            res.set_content(networkAdvert(origin(), NETWORK_MARKER), "text/html; charset=utf-8");
    });
    s.Get(net + "/click", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string to = req.has_param("to") ? req.get_param_value("to") : "shiokaze";
        // Only names that `shopPage()` knows are passed on, so a tap with an unknown name still
        // lands on a page that exists.
        res.set_redirect(origin() + "/shop/" + (shopPage(to).empty() ? std::string("shiokaze") : to));
    });
    s.Get("/adnet/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(networkSite(), "text/html; charset=utf-8");
    });

    // Switches while running: /_switch?slow=3, ?title=404, ?refuse=10, ?clear ...
    s.Get("/_switch", [this](const httplib::Request& req, httplib::Response& res) {
        int refuse = -1;
        std::string bad;
        changeFaults([&](Faults& current) {
            // Edits a copy, so a request applies whole or not at all: slow=3 beside an unknown
            // title value leaves the delay unchanged and answers 400.
            Faults f = current;
            for (const auto& [k, v] : req.params) {
                // Text that is not a number becomes 0, which asks for no refusal, and 5000 is cut
                // to 3600. A refusal sent along with a bad switch is dropped.
                if (k == "refuse")
                    refuse = std::clamp(std::atoi(v.c_str()), 0, 3600);
                else if (!applySwitch(f, k, v))
                    bad += k + " ";
            }
            if (bad.empty()) current = f;
        });
        if (!bad.empty()) {
            res.status = 400;
            res.set_content("unknown switch: " + bad + "\n", "text/plain");
            return;
        }
        res.set_content("ok\n", "text/plain");
        if (refuse > 0) {
            // The control thread closes the listener, after this answer has gone.
            {
                std::lock_guard lock(m_ask);
                m_askRefuse = refuse;
            }
            m_wake.notify_all();
        }
    });
}

} // namespace vako::adserver
