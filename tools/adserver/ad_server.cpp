#include "ad_server.hpp"

#include "ad_pages.hpp"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <httplib.h>
#include <random>

namespace vako::adserver {

namespace {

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
    std::string query;
    for (const auto& [k, v] : req.params)
        query += (query.empty() ? "?" : "&") + k + "=" + v;
    std::string line = req.method + " " + req.path + query + " " + std::to_string(res.status) + " " +
                       std::to_string(res.body.size()) + "B";
    for (auto& c : line)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    return line;
}

} // namespace

bool applySwitch(Faults& f, const std::string& key, const std::string& value) {
    const auto flag = [&value] { return value.empty() || value == "1" || value == "on"; };
    if (key == "slow") {
        try {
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
    } else if (key == "push") {
        try {
            const int status = std::stoi(value);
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
    if (!m_log) m_log = [](const std::string& line) { std::fprintf(stderr, "adserver: %s\n", line.c_str()); };
}

AdServer::~AdServer() {
    stop();
}

std::string AdServer::origin() const {
    return "http://127.0.0.1:" + std::to_string(m_port);
}

void AdServer::setFaults(const Faults& f) {
    std::lock_guard lock(m_mutex);
    m_faults = f;
}

Faults AdServer::faults() const {
    std::lock_guard lock(m_mutex);
    return m_faults;
}

int AdServer::start(int port) {
    m_server = std::make_unique<httplib::Server>();
    routes();
    // Only this machine may ask: the server exists for the game beside it and for tests.
    const int bound = port == 0 ? m_server->bind_to_any_port("127.0.0.1")
                                : (m_server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound < 0) {
        m_server.reset();
        return -1;
    }
    m_port = bound;
    m_thread = std::thread([srv = m_server.get()] { srv->listen_after_bind(); });
    // stop() does nothing to a server that has not begun listening: wait until it has, so that
    // a stop or refusal right after the start cannot leave the listener running for ever.
    for (int i = 0; i < 5000 && !m_server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    m_listening = true;
    return m_port;
}

void AdServer::stop() {
    m_stopping = true;
    if (m_refuser.joinable()) m_refuser.join();
    m_stopping = false;
    m_listening = false;
    if (m_server) m_server->stop();
    if (m_thread.joinable()) m_thread.join();
    m_server.reset();
}

void AdServer::refuseFor(int seconds) {
    if (m_refuser.joinable()) m_refuser.join();
    m_listening = false;
    if (m_server) m_server->stop();
    if (m_thread.joinable()) m_thread.join();
    m_server.reset();
    const int port = m_port;
    m_refuser = std::thread([this, port, seconds] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!m_stopping && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (m_stopping) return;
        m_log("listening again on " + std::to_string(port));
        start(port);
    });
    if (seconds == 0) m_refuser.join();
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
                std::mt19937 rng(static_cast<unsigned>(intParam(req, "xram", 7)));
                std::string junk(48 * 1024, '\0');
                for (auto& c : junk)
                    c = static_cast<char>(rng());
                res.set_content(junk, "text/html");
                return;
            }
            if (f.oversized) {
                std::string big = "<html><head><title>大きすぎる広告</title></head><body>";
                while (big.size() < 1024 * 1024)
                    big += "<p>ぽかぽか温泉 ぽかぽか温泉 ぽかぽか温泉</p>\n";
                res.set_content(big + "</body></html>", "text/html; charset=utf-8");
                return;
            }
            const int pick = intParam(req, "xram", 0);
            std::string page = slot == Slot::OtherApps
                                   ? otherAppsPage(origin(), intParam(req, "width", 620), intParam(req, "height", 840))
                                   : advertPage(slot, pick, origin(), intParam(req, "width", 0), intParam(req, "height", 0));
            if (f.title != Faults::Title::Normal) {
                const std::string title = f.title == Faults::Title::NotFound ? "404 Not Found"
                                          : f.title == Faults::Title::PageGa ? "ページが見つかりません"
                                                                             : "";
                const auto a = page.find("<title>") + 7;
                page.replace(a, page.find("</title>") - a, title);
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
    s.Get(R"(/install/([A-Za-z0-9_]+)_install\.php)", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("OK", "text/plain");
    });
    // The push server's side: 200 takes the token; the switch makes it refuse with another status.
    s.Get("/APN/regist.php", [this](const httplib::Request& req, httplib::Response& res) {
        const int status = faults().pushStatus;
        res.status = status;
        const bool complete = req.has_param("registration_id") && req.has_param("app_id") &&
                              req.has_param("client_id") && req.has_param("apn_div");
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
    s.Get(R"(/shop/([a-z]+))", [](const httplib::Request& req, httplib::Response& res) {
        const std::string page = shopPage(req.matches[1]);
        if (page.empty())
            res.status = 404;
        else
            res.set_content(page, "text/html; charset=utf-8");
    });
    s.Get(R"(/loop/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
        const long n = std::stol(std::string(req.matches[1]).substr(0, 9));
        res.set_redirect(origin() + "/loop/" + std::to_string(n + 1));
    });
    // The advertising network: its serving chain, its click step and its public site.
    const std::string net = std::string("/") + NETWORK_MARKER;
    s.Get(net + "/serve", [this, net](const httplib::Request& req, httplib::Response& res) {
        const int hop = intParam(req, "hop", 1);
        if (hop < 3)
            res.set_redirect(origin() + net + "/serve?hop=" + std::to_string(hop + 1));
        else
            res.set_content(networkAdvert(origin(), NETWORK_MARKER), "text/html; charset=utf-8");
    });
    s.Get(net + "/click", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string to = req.has_param("to") ? req.get_param_value("to") : "shiokaze";
        res.set_redirect(origin() + "/shop/" + (shopPage(to).empty() ? std::string("shiokaze") : to));
    });
    s.Get("/adnet/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(networkSite(), "text/html; charset=utf-8");
    });

    // Switches while running: /_switch?slow=3, ?title=404, ?refuse=10, ?clear ...
    s.Get("/_switch", [this](const httplib::Request& req, httplib::Response& res) {
        Faults f = faults();
        int refuse = -1;
        std::string bad;
        for (const auto& [k, v] : req.params) {
            if (k == "refuse")
                refuse = std::atoi(v.c_str());
            else if (!applySwitch(f, k, v))
                bad += k + " ";
        }
        if (!bad.empty()) {
            res.status = 400;
            res.set_content("unknown switch: " + bad + "\n", "text/plain");
            return;
        }
        setFaults(f);
        res.set_content("ok\n", "text/plain");
        if (refuse > 0) {
            // After this answer has gone: the listener closes from another thread.
            std::thread([this, refuse] { refuseFor(refuse); }).detach();
        }
    });
}

} // namespace vako::adserver
