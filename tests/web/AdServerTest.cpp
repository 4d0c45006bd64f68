// The reference server under the load a careless or hostile client makes: switches thrown from
// many connections at once, and connections that trickle their requests.
#include "WebTestUtil.hpp"

#include <arpa/inet.h>
#include <atomic>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vako {
namespace {

using testing::TestServer;

// Asks until the server answers (it may be refusing for a while); false after `tries`.
bool answers(int port, const std::string& path, int tries = 400) {
    for (int i = 0; i < tries; ++i) {
        httplib::Client c("127.0.0.1", port);
        c.set_connection_timeout(2, 0);
        c.set_read_timeout(10, 0);
        if (auto r = c.Get(path.c_str()); r && r->status == 200) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
}

TEST(AdServer, SwitchesThrownAtOnceFromManyConnections) {
    TestServer srv;
    ASSERT_GT(srv.port, 0);
    std::vector<std::thread> clients;
    for (int t = 0; t < 8; ++t)
        clients.emplace_back([port = srv.port, t] {
            const char* paths[] = {"/_switch?refuse=1", "/_switch?slow=0", "/_switch?title=404",
                                   "/_switch?clear=1", "/_switch?refuse=1&nested=1"};
            for (int i = 0; i < 6; ++i) {
                httplib::Client c("127.0.0.1", port);
                c.set_connection_timeout(1, 0);
                (void)c.Get(paths[(t + i) % 5]);
            }
        });
    for (auto& c : clients)
        c.join();
    // Still one server, listening again on its port, answering adverts.
    EXPECT_TRUE(answers(srv.port, "/_switch?clear=1"));
    EXPECT_TRUE(answers(srv.port, "/ad/vako/vako_fotter.php?app_id=51"));
    EXPECT_TRUE(srv.server.listening());
}

TEST(AdServer, ClientsThatTrickleTheirRequestsStarveNoOne) {
    TestServer srv;
    ASSERT_GT(srv.port, 0);
    // 100 connections that each send half a request line (connected side by side: one after
    // another they would wait on the listen queue)...
    std::vector<int> slow;
    std::vector<pollfd> pending;
    for (int i = 0; i < 100; ++i) {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(srv.port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int rc = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ASSERT_TRUE(rc == 0 || errno == EINPROGRESS);
        slow.push_back(fd);
        pending.push_back({fd, POLLOUT, 0});
    }
    for (auto& p : pending) {
        ASSERT_EQ(poll(&p, 1, 30000), 1);
        const char part[] = "GET /ad/vako/vako_fotter.php HTTP/1.1\r\nHost: 127";
        ASSERT_GT(write(p.fd, part, sizeof part - 1), 0);
    }
    // ... and keep sending a byte more, well inside the server's time-out for one read.
    std::atomic<bool> done{false};
    std::thread trickle([&] {
        while (!done) {
            for (int fd : slow)
                (void)!write(fd, "0", 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
    });
    httplib::Client c("127.0.0.1", srv.port);
    c.set_read_timeout(30, 0); // only bounds a failing run
    auto r = c.Get("/ad/vako/vako_fotter.php?app_id=51");
    done = true;
    trickle.join();
    for (int fd : slow)
        close(fd);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
}

} // namespace
} // namespace vako
