// The desktop web view and HTTP client against the reference advert server on 127.0.0.1: pages
// load and draw at their rectangle through the letterbox, taps reach links, redirects are
// asked about one by one, and every fault of the server ends in an event, never a crash.
#include "WebTestUtil.hpp"
#include "platform/html/html_page.hpp"
#include "platform/net/curl_http.hpp"
#include "platform/sdl/sdl_webviews.hpp"

#include <gtest/gtest.h>

namespace vako {
namespace {

using platform::ViewRect;
using platform::WebView;
using testing::TestServer;
using testing::waitFor;

// Keeps the view's callbacks as short strings in order of arrival, so a test can compare a whole
// sequence. attach() stores this object's address in the view's callbacks, so the object must stay
// where it is while the view can still fire.
struct Events {
    std::vector<std::string> log;       // "complete TITLE", "error", "change URL"
    std::vector<std::string> cancelFor; // addresses whose change is cancelled
    void attach(WebView& v) {
        v.onComplete = [this](const std::string& t) { log.push_back("complete " + t); };
        v.onError = [this](const std::string&) { log.push_back("error"); };
        v.onLocationChanging = [this](WebView::LocationChange& c) {
            // Logged before the cancel list is looked at, so a cancelled change appears in the log
            // like any other.
            log.push_back("change " + c.location);
            // A match anywhere in the address cancels it: "/shop/" stops a link to any shop,
            // "hop=2" just the second hop of the network's chain.
            for (const auto& u : cancelFor)
                if (c.location.find(u) != std::string::npos) c.preventDefault();
        };
    }
    // True once a load has finished either way; "change" lines do not count. It looks at the whole
    // log, so an old "complete" still counts until the log is cleared.
    [[nodiscard]] bool ended() const {
        for (const auto& l : log)
            if (l.rfind("complete", 0) == 0 || l == "error") return true;
        return false;
    }
    [[nodiscard]] std::string last() const { return log.empty() ? "" : log.back(); }
};

// Members are built in this order and destroyed in reverse: the view is created from hl and so
// must follow it, and srv, declared first, outlives them both.
struct WebViewTest : ::testing::Test {
    TestServer srv;
    platform::sdl::Headless hl;
    std::shared_ptr<WebView> view = hl.platform().webViews->create();
    Events ev;

    void SetUp() override {
        // The port stays -1 until the server has started; a failure here keeps the test body from
        // running.
        ASSERT_GT(srv.port, 0);
        ev.attach(*view);
    }
    std::string url(const std::string& path) const { return srv.server.origin() + path; }
    // Loads and waits for the page's end (complete or error).
    void load(const std::string& path, double seconds = 10) {
        // A failed ASSERT leaves load() but not the test that called it, whose later checks still
        // run. A second load() in one test needs ev.log cleared first, or the wait is over at
        // once.
        ASSERT_TRUE(view->loadURL(url(path)));
        ASSERT_TRUE(waitFor(
            hl, [&] { return ev.ended(); }, seconds))
            << path;
    }
};

TEST_F(WebViewTest, AFooterAdvertLoadsAndDrawsAtItsRectangle) {
    // The band covers y 860 to 959, so below, y 950 lies inside it and y 850 ten pixels above its
    // top edge.
    view->setViewPort({0, 860, 640, 100});
    load("/ad/vako/vako_fotter.php?app_id=51&v_no=2.0.0&airVer=1&xram=4");
    EXPECT_EQ(ev.last(), "complete こむぎ亭 焼きたてパン");
    EXPECT_EQ(view->title(), "こむぎ亭 焼きたてパン");
    EXPECT_EQ(srv.requests("/img/").size(), 1u) << "its picture was fetched";
    // The picture may still be in work when the page reports complete, so the capture waits until
    // the views are idle.
    ASSERT_TRUE(waitFor(hl, [&] { return !hl.app().webViews().busy(); }));
    auto shot = hl.capture();
    // The banner's lemon ground inside the band, the scene's own drawing above it.
    EXPECT_EQ(platform::sdl::Headless::pixel(shot.get(), 250, 950) & 0xFFFFFF, 0xFFF1A6u);
    EXPECT_NE(platform::sdl::Headless::pixel(shot.get(), 250, 850) & 0xFFFFFF, 0xFFF1A6u);
    // Moved off the screen, it is drawn nowhere.
    view->setViewPort({0, -1000, 640, 100});
    // From y -1000 the view ends at -900, so the old spot must no longer show the banner's ground.
    shot = hl.capture();
    EXPECT_NE(platform::sdl::Headless::pixel(shot.get(), 250, 950) & 0xFFFFFF, 0xFFF1A6u);
}

TEST_F(WebViewTest, ATapOnTheAdvertAsksToGoToItsLink) {
    view->setViewPort({0, 860, 640, 100});
    load("/ad/vako/vako_fotter.php?app_id=51&xram=1");
    ASSERT_TRUE(waitFor(hl, [&] { return !hl.app().webViews().busy(); }));
    ev.cancelFor = {"/shop/"};
    // The middle of the band: 640 / 2 across and 860 + 100 / 2 down. The whole banner is one link,
    // so the exact point matters little.
    hl.tap(320, 910);
    // Entry 0 is the load's "complete", so a second entry means the tap has been answered.
    ASSERT_TRUE(waitFor(hl, [&] { return ev.log.size() > 1; }));
    EXPECT_EQ(ev.last(), "change " + url("/shop/shiokaze"));
    EXPECT_EQ(view->location(), url("/ad/vako/vako_fotter.php?app_id=51&xram=1")) << "cancelled: it stays";
    // Not cancelled, the view goes there itself.
    ev.cancelFor.clear();
    hl.tap(320, 910);
    // Four entries by now: complete, the cancelled change, the allowed change, and the shop page's
    // complete.
    ASSERT_TRUE(waitFor(hl, [&] { return ev.log.size() > 3; }));
    EXPECT_EQ(ev.log[2], "change " + url("/shop/shiokaze"));
    EXPECT_EQ(ev.log[3], "complete 港の雑貨店 しおかぜ堂");
}

TEST_F(WebViewTest, EachFaultEndsInAnEvent) {
    const struct {
        const char* what;
        std::function<void(adserver::Faults&)> fault;
        std::string end; // the last event
    } cases[] = {
        {"404 title", [](auto& f) { f.title = adserver::Faults::Title::NotFound; }, "complete 404 Not Found"},
        {"ページが title", [](auto& f) { f.title = adserver::Faults::Title::PageGa; },
         "complete ページが見つかりません"},
        {"empty title", [](auto& f) { f.title = adserver::Faults::Title::Empty; }, "complete "},
        {"oversized", [](auto& f) { f.oversized = true; }, "error"},
        {"redirect loop", [](auto& f) { f.redirectLoop = true; }, "error"},
        {"garbage", [](auto& f) { f.garbage = true; }, "complete "},
        {"slow", [](auto& f) { f.slowSeconds = 1; }, "complete 星見の丘 展望台"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // faults() hands over the server's present settings, so without the reset the fault of the
        // previous case would still be on.
        srv.faults([&](adserver::Faults& f) {
            f = {};
            c.fault(f);
        });
        // Without this, load() would see the previous case's end and return before the new page
        // had arrived.
        ev.log.clear();
        view->setViewPort({0, 0, 640, 100});
        load("/ad/vako/vako_fotter.php?xram=6");
        EXPECT_EQ(ev.last(), c.end);
    }
}

// What an advertising network could send: each ends in an event and the view lives on to
// show the next page; a page that is only slow to arrive ends at its load's deadline.
TEST_F(WebViewTest, HostilePagesEndInAnEvent) {
    std::int64_t now = 0;
    hl.app().webViews().setClock([&] { return now; });
    const struct {
        const char* what;
        std::function<void(adserver::Faults&)> fault;
        std::string end;
        bool endless = false;
    } cases[] = {
        {"nested", [](auto& f) { f.nested = true; }, "error"},
        {"table-span bomb", [](auto& f) { f.spanBomb = true; }, "error"},
        {"picture bomb", [](auto& f) { f.pictureBomb = true; }, "complete くもの上の市場"},
        {"style sheet loop", [](auto& f) { f.styleLoop = true; }, "complete くもの上の市場"},
        {"trickle", [](auto& f) { f.trickle = true; }, "error", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        srv.faults([&](adserver::Faults& f) {
            f = {};
            c.fault(f);
        });
        ev.log.clear();
        view->setViewPort({0, 0, 640, 100});
        ASSERT_TRUE(view->loadURL(url("/ad/vako/vako_fotter.php?xram=2")));
        // The load's clock stands still until a never-ending page has begun to arrive.
        if (c.endless) {
            const long before = srv.server.trickled();
            ASSERT_TRUE(waitFor(hl, [&] { return srv.server.trickled() >= before + 3; }));
            EXPECT_FALSE(ev.ended());
            now += platform::sdl::SdlWebViews::PAGE_DEADLINE_MS;
            // At once, not when the transfer's own time-out (in real time) would end it.
            ASSERT_TRUE(waitFor(
                hl, [&] { return ev.ended(); }, 8));
        }
        ASSERT_TRUE(waitFor(hl, [&] { return ev.ended(); }));
        EXPECT_EQ(ev.last(), c.end);
    }
    // The loop was cut at the page's number of style sheets; the first one styled the page.
    EXPECT_LE(srv.requests("/css/loop.css").size(), platform::html::HtmlPage::MAX_STYLESHEETS);
    EXPECT_GE(srv.requests("/css/loop.css").size(), 2u) << "an import was followed";
    srv.faults([](auto& f) {
        f = {};
        f.styleLoop = true;
    });
    ev.log.clear();
    view->setViewPort({0, 860, 640, 100});
    load("/ad/vako/vako_fotter.php?xram=3");
    ASSERT_TRUE(waitFor(hl, [&] { return !hl.app().webViews().busy(); }));
    EXPECT_EQ(platform::sdl::Headless::pixel(hl.capture().get(), 600, 950) & 0xFFFFFF, 0xDCCDF2u);
    // And the view shows a good page again.
    srv.faults([](auto& f) { f = {}; });
    ev.log.clear();
    load("/ad/vako/vako_fotter.php?xram=4");
    EXPECT_EQ(ev.last(), "complete こむぎ亭 焼きたてパン");
}

TEST_F(WebViewTest, TheNetworksRedirectChainIsAskedHopByHop) {
    srv.faults([](auto& f) { f.adNetwork = true; });
    view->setViewPort({0, 0, 640, 100});
    load("/ad/vako/vako_fotter.php?xram=1");
    const std::string net = url(std::string("/") + adserver::AdServer::NETWORK_MARKER);
    // The address given to loadURL is not in the list: just the three redirects after it are asked
    // about.
    const std::vector<std::string> want{"change " + net + "/serve?hop=1", "change " + net + "/serve?hop=2",
                                        "change " + net + "/serve?hop=3", "complete みどりの広告ネット"};
    EXPECT_EQ(ev.log, want);
    EXPECT_EQ(view->location(), net + "/serve?hop=3");

    // A cancelled hop ends the load without an event.
    ev.log.clear();
    ev.cancelFor = {"hop=2"};
    ASSERT_TRUE(view->loadURL(url("/ad/vako/vako_fotter.php?xram=1")));
    ASSERT_TRUE(waitFor(hl, [&] { return ev.log.size() >= 2; }));
    // The log already holds hops 1 and 2; these further passes give a third hop or an error the
    // chance to show up.
    for (int i = 0; i < 50; ++i)
        hl.advance(0);
    EXPECT_EQ(ev.log.size(), 2u);
}

TEST_F(WebViewTest, RefusedConnectionsAndNonWebAddresses) {
    srv.server.refuseFor(0); // closes and opens again: nothing refused yet
    load("/ad/vako/vako_300_250.php?xram=2");
    EXPECT_EQ(ev.last(), "complete 星見の丘 展望台");
    srv.server.stop();
    ev.log.clear();
    load("/ad/vako/vako_300_250.php?xram=2");
    EXPECT_EQ(ev.log, std::vector<std::string>{"error"});
    // These are turned down by loadURL's own return value, without waiting for an event; the last
    // two have no scheme at all.
    for (const char* bad :
         {"file:///etc/passwd", "javascript:alert(1)", "ftp://127.0.0.1/x", "127.0.0.1/ad", ""})
        EXPECT_FALSE(view->loadURL(bad)) << bad;
}

TEST(HttpClient, BoundsAndAnswers) {
    TestServer srv;
    platform::net::CurlHttp http;
    // Turns the callback interface into a plain call: sends the request, polls until the answer
    // arrives or ten seconds pass, and returns a copy. A path without "://" gets the server's
    // origin in front.
    const auto get = [&](const std::string& path, int redirects = 5) {
        platform::HttpResponse out;
        bool done = false;
        platform::HttpRequest req;
        req.url = path.find("://") == std::string::npos ? srv.server.origin() + path : path;
        req.maxRedirects = redirects;
        http.get(req, [&](const platform::HttpResponse& r) {
            out = r;
            done = true;
        });
        // The answer must come out of poll(), so callers may finish their own set-up after get()
        // returns.
        EXPECT_FALSE(done) << "never answered inside get()";
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done && std::chrono::steady_clock::now() < until) {
            http.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(done) << path;
        return out;
    };
    auto r = get("/install/vako_install.php?ram=12&os=2");
    EXPECT_TRUE(r.completed);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "OK");
    EXPECT_EQ(get("/shop/nothing").status, 404) << "an error status is still an answer";
    EXPECT_TRUE(get("/shop/nothing").completed);

    srv.faults([](auto& f) { f.oversized = true; });
    r = get("/ad/vako/vako_600_500.php");
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.error, "body too large");
    EXPECT_TRUE(r.body.empty());

    // Clearing first also takes off the oversized fault set above, which would otherwise spoil the
    // redirect checks.
    srv.faults([](auto& f) {
        f = {};
        f.redirectLoop = true;
    });
    EXPECT_FALSE(get("/ad/vako/vako_600_500.php").completed) << "redirects are bounded";
    // With no redirects allowed, the 302 itself is the answer, and its target is handed back as a
    // full address.
    r = get("/ad/vako/vako_600_500.php", 0);
    EXPECT_TRUE(r.completed);
    EXPECT_EQ(r.status, 302);
    EXPECT_EQ(r.location, srv.server.origin() + "/loop/1");

    EXPECT_FALSE(get("file:///etc/hostname").completed);
    EXPECT_FALSE(get("gopher://127.0.0.1/").completed);
    // Failed and refused requests must be released as well, not just the ones that succeeded.
    EXPECT_EQ(http.active(), 0u);

    // A cancelled request never answers.
    bool called = false;
    platform::HttpRequest req;
    req.url = srv.server.origin() + "/shop/komugi";
    const auto id = http.get(req, [&](const platform::HttpResponse&) { called = true; });
    // Cancelled before the first poll(); the hundred polls after it would deliver the answer if
    // the request were still alive.
    http.cancel(id);
    for (int i = 0; i < 100; ++i) {
        http.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(called);
}

} // namespace
} // namespace vako
