// Helpers for tests against the reference advert server on a free port of 127.0.0.1: the
// server's log, and waiting for the network in real time while the fake clock stands still.
#pragma once

#include "ad_server.hpp"
#include "platform/sdl/headless.hpp"

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vako::testing {

/// The reference server, started on a free port; its request lines are kept.
class TestServer {
  public:
    TestServer()
        : server([this](const std::string& line) {
              std::lock_guard lock(m_mutex);
              m_lines.push_back(line);
          }) {
        port = server.start(0);
    }
    // Requests still in flight log into m_lines: the server stops before it goes.
    ~TestServer() { server.stop(); }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;
    [[nodiscard]] std::vector<std::string> lines() const {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    /// Lines whose request path starts with `path`.
    [[nodiscard]] std::vector<std::string> requests(const std::string& path) const {
        std::vector<std::string> out;
        for (const auto& l : lines())
            if (l.rfind("GET " + path, 0) == 0) out.push_back(l);
        return out;
    }
    /// Every line so far, one per line (for failure messages).
    [[nodiscard]] std::string log() const {
        std::string s;
        for (const auto& l : lines())
            s += l + "\n";
        return s;
    }
    void faults(const std::function<void(adserver::Faults&)>& change) {
        adserver::Faults f = server.faults();
        change(f);
        server.setFaults(f);
    }

    adserver::AdServer server;
    int port = -1;

  private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

/// Runs loop passes without moving the fake clock until `done` or `seconds` of real time pass.
inline bool waitFor(platform::sdl::Headless& hl, const std::function<bool()>& done, double seconds = 30) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        hl.advance(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

/// The title's full-screen advert comes first: the player closes it when its page is already
/// on screen, else the game's clock runs on past its time-out and it gives up. Either way the
/// title is free, without waiting in real time.
template <class Game> void dismissFullScreenAdvert(platform::sdl::Headless& hl, Game& game) {
    auto& zen = *game.ad_zengamen;
    hl.advance(0);
    if (zen.x != 0) return;
    if (zen.stat == 2) {
        const auto b = zen.haikei->template child<platform::DisplayObject>("close_btn").getBounds(nullptr);
        hl.tap(b.x + b.width / 2, b.y + b.height / 2);
        return;
    }
    hl.advance(3000);
}

} // namespace vako::testing
