// Name resolution never holds up the loop: a host name whose answer is slow to come (the
// resolver is faked here, below the HTTP library, and answers only when the test says) must
// let every poll, cancel and the client's end return at once.
#include "platform/net/curl_http.hpp"

#include <condition_variable>
#include <dlfcn.h>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <netdb.h>
#include <string>

namespace {

// Names ending in ".slow.test" wait here until released; every other name goes through.
struct SlowNames {
    std::mutex mutex;
    std::condition_variable changed;
    int inside = 0;
    bool released = false;
} g_slow;

bool isSlow(const char* node) {
    const std::string n = node ? node : "";
    return n.size() > 10 && n.compare(n.size() - 10, 10, ".slow.test") == 0;
}

} // namespace

// The test program's own getaddrinfo comes first for the libraries it loads.
extern "C" int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints,
                           struct addrinfo** res) {
    using Real = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "getaddrinfo"));
    if (!isSlow(node)) return real(node, service, hints, res);
    std::unique_lock lock(g_slow.mutex);
    ++g_slow.inside;
    g_slow.changed.notify_all();
    g_slow.changed.wait(lock, [] { return g_slow.released; });
    --g_slow.inside;
    g_slow.changed.notify_all();
    return EAI_NONAME;
}

namespace vako {
namespace {

using platform::HttpRequest;
using platform::HttpResponse;
using platform::net::CurlHttp;

struct SlowResolverTest : ::testing::Test {
    void SetUp() override {
        std::lock_guard lock(g_slow.mutex);
        g_slow.released = false;
    }
    // Lets every waiting lookup answer and waits until they have (no thread outlives a test).
    void TearDown() override {
        std::unique_lock lock(g_slow.mutex);
        g_slow.released = true;
        g_slow.changed.notify_all();
        g_slow.changed.wait(lock, [] { return g_slow.inside == 0; });
    }
    // Polls until a lookup is under way in the resolver.
    static bool resolving(CurlHttp& http) {
        for (int i = 0; i < 20000; ++i) {
            http.poll();
            std::unique_lock lock(g_slow.mutex);
            if (g_slow.changed.wait_for(lock, std::chrono::milliseconds(1), [] { return g_slow.inside > 0; }))
                return true;
        }
        return false;
    }
    // Runs `step` on another thread; false when it has not returned while the lookup is held.
    // (A step that waited for the resolver would wait for ever: the test releases it only
    // after this.) The limit only bounds a failing run.
    static bool returnsAtOnce(const std::function<void()>& step) {
        auto done = std::async(std::launch::async, step);
        const bool returned = done.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        if (!returned) {
            std::lock_guard lock(g_slow.mutex);
            g_slow.released = true;
            g_slow.changed.notify_all();
        }
        done.wait();
        return returned;
    }
};

TEST_F(SlowResolverTest, ACancelDuringALookupReturnsAtOnce) {
    CurlHttp http;
    bool reported = false;
    HttpRequest req;
    req.url = "http://ads.slow.test:8731/ad/vako/vako_fotter.php";
    const auto id = http.get(req, [&](const HttpResponse&) { reported = true; });
    ASSERT_TRUE(resolving(http));
    EXPECT_TRUE(returnsAtOnce([&] {
        http.cancel(id);
        http.poll();
    }));
    EXPECT_EQ(http.active(), 0u);
    EXPECT_FALSE(reported) << "a cancelled request never reports";
}

TEST_F(SlowResolverTest, TheClientEndsDuringALookupAtOnce) {
    auto http = std::make_unique<CurlHttp>();
    HttpRequest req;
    req.url = "http://ads.slow.test/page";
    http->get(req, [](const HttpResponse&) {});
    ASSERT_TRUE(resolving(*http));
    EXPECT_TRUE(returnsAtOnce([&] { http.reset(); }));
}

TEST_F(SlowResolverTest, PollsGoOnWhileALookupWaits) {
    CurlHttp http;
    std::optional<HttpResponse> answer;
    HttpRequest req;
    req.url = "http://ads.slow.test/page";
    http.get(req, [&](const HttpResponse& r) { answer = r; });
    ASSERT_TRUE(resolving(http));
    EXPECT_TRUE(returnsAtOnce([&] {
        for (int i = 0; i < 100; ++i)
            http.poll();
    }));
    EXPECT_FALSE(answer.has_value());
    {
        std::lock_guard lock(g_slow.mutex);
        g_slow.released = true;
        g_slow.changed.notify_all();
    }
    for (int i = 0; i < 20000 && !answer; ++i) {
        http.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->completed) << "an unknown name fails the request";
}

} // namespace
} // namespace vako
