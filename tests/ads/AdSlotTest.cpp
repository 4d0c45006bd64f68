// The advert slot against fake web views, a fake clock and a recording controller: the page
// test, the timer's refresh and retry, interruption, link taps and the placement family.
#include "AdTestHost.hpp"
#include "ads/Ad.hpp"
#include "common/MyUtil.hpp"

#include <gtest/gtest.h>

namespace vako {
namespace {

using testing::AdTestHost;
// The address already has a query, so the slot appends its own parameters with "&": first
// "&airVer=1", then "&xram=" and a number at each placing that loads.
constexpr const char* URL = "http://ads.test/ad/vako/vako_600_500.php?app_id=51&v_no=2.0.0";
constexpr platform::ViewRect SHOWN{20, 230, 600, 500};
// SHOWN with nothing but y changed. Comparing with the whole rectangle therefore also checks that
// a hidden slot keeps its x and size.
constexpr platform::ViewRect HIDDEN{20, -1000, 600, 500};

// Member order matters here: the slot is built on the host, and `host.view()` looks up view 0 with
// a checked index, which throws until the slot's constructor has created that view.
struct AdSlotTest : ::testing::Test {
    AdTestHost host;
    // The last argument is the slot's number, which comes back in its callbacks as "OK6" or "NG6".
    Ad ad{host, &host.tp.stage, URL, 6};
    platform::fakes::FakeWebView& view = host.view();

    // Placed at SHOWN, loaded (and so never yet shown), then started: on screen.
    void showLoaded(int reload = 300) {
        // Placing starts the load and the page then passes while the slot is still stopped, so it
        // is `_start` that brings the slot on screen. `reload` is the refresh interval in seconds.
        ad._set(SHOWN.x, SHOWN.y, SHOWN.width, SHOWN.height, reload);
        view.complete("パン工房 こむぎ亭");
        ad._start();
        ASSERT_EQ(view.viewPort(), SHOWN);
        // Drops the callbacks of the set-up, so a test reads just those it causes itself.
        host.takeCalls();
    }
};

TEST_F(AdSlotTest, AddressesCarryTheRuntimeVersionAndAFreshNumber) {
    EXPECT_EQ(ad.adUrl, std::string(URL) + "&airVer=1");
    EXPECT_EQ(view.viewPort().y, -1000) << "hidden until placed";
    // The seed makes the run repeatable. The checks below ask for a range and not for a particular
    // number, so they don't depend on the generator's sequence.
    MyUtil::seed(7);
    ad._set(SHOWN.x, SHOWN.y, SHOWN.width, SHOWN.height, 900);
    const std::string prefix = ad.adUrl + "&xram=";
    // Fatal on purpose: with a shorter address, the `substr` at the prefix's length would throw.
    ASSERT_EQ(ad.adUrl_ram.substr(0, prefix.size()), prefix);
    const std::string number = ad.adUrl_ram.substr(prefix.size());
    // `stoi` stops quietly at the first non-digit ("12x" gives 12), so the digits are checked
    // before converting.
    ASSERT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << ad.adUrl_ram;
    const int r = std::stoi(number);
    EXPECT_GE(r, 1);
    EXPECT_LE(r, 1000);
    EXPECT_EQ(view.loads, std::vector<std::string>{ad.adUrl_ram});
    EXPECT_EQ(view.viewPort(), HIDDEN) << "a slot not started stays hidden while it loads";
}

// The version is the whole part of the number after the namespace's slash: "air/3.9" gives 3 and
// "app/12.0" gives 12. A namespace without a number, no namespace, another root element and empty
// text each give 0.
TEST(AdRuntimeVersion, FromTheDescriptorsNamespace) {
    const struct {
        const char* descriptor;
        int version;
    } cases[] = {
        {R"(<application xmlns="urn:x:air/3.9">)", 3},
        {R"(<?xml version="1.0"?><application id="a" xmlns="http://ns.example/app/12.0"><id/></application>)",
         12},
        {R"(<application xmlns="urn:x/abc">)", 0},
        {R"(<application>)", 0},
        {R"(<other xmlns="urn:x/4.0">)", 0},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ad::runtimeVersion(c.descriptor), c.version) << c.descriptor;
}

// The rejected titles show that the match is on pieces of text, not on words: "err404" and
// "Nothing to show" fail, since they contain "404" and "Not". Case counts, so "this is not an
// error" passes, and so does "40 4", whose digits are split. An empty title fails too.
TEST_F(AdSlotTest, PageTestByTitle) {
    const struct {
        const char* title;
        bool passes;
    } cases[] = {
        {"", false},
        {"404 Not Found", false},
        {"err404", false},
        {"Not available", false},
        {"Nothing to show", false},
        {"お探しのページが見つかりません", false},
        {"ページが", false},
        {"this is not an error", true},
        {"パン工房 こむぎ亭", true},
        {"40 4", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Each title gets a host and slot of its own, as a failure or pass left on a shared slot
        // would change how the next case starts.
        AdTestHost h;
        Ad slot(h, &h.tp.stage, URL, 7);
        slot._set(SHOWN.x, SHOWN.y, SHOWN.width, SHOWN.height, 300);
        slot._start();
        h.takeCalls();
        h.view().complete(c.title);
        EXPECT_EQ(h.takeCalls(), c.passes ? "OK7" : "NG7");
        EXPECT_EQ(h.view().viewPort(), c.passes ? SHOWN : HIDDEN);
        // A pass sets `compFlg` and stamps the slot with the clock's seconds; a failure sets
        // `ngFlg` and leaves the stamp at 0.
        EXPECT_EQ(slot.ngFlg, c.passes ? 0 : 1);
        EXPECT_EQ(slot.compFlg, c.passes ? 1 : 0);
        EXPECT_EQ(slot.timeStamp, c.passes ? h.tp.clock.unixSeconds() : 0);
    }
}

TEST_F(AdSlotTest, StartDuringTheFirstLoadShowsOnCompletion) {
    ad._set(SHOWN.x, SHOWN.y, SHOWN.width, SHOWN.height, 300);
    ad._start();
    // `_start` during a load must not send a second request. It leaves the slot marked as started,
    // and the completion then shows it and reports OK.
    EXPECT_EQ(view.loads.size(), 1u) << "the load in progress is left to finish";
    EXPECT_EQ(view.viewPort(), HIDDEN);
    EXPECT_EQ(host.takeCalls(), "");
    view.complete("しおかぜ堂");
    EXPECT_EQ(view.viewPort(), SHOWN);
    EXPECT_EQ(host.takeCalls(), "OK6");
}

TEST_F(AdSlotTest, ALoadCompletingWhileStoppedOrInterruptedStaysHidden) {
    for (const bool interrupted : {false, true}) {
        SCOPED_TRACE(interrupted ? "interrupted" : "stopped");
        AdTestHost h;
        Ad slot(h, &h.tp.stage, URL, 8);
        slot._set(SHOWN.x, SHOWN.y, SHOWN.width, SHOWN.height, 40);
        slot._start();
        if (interrupted)
            slot._chudan();
        else
            slot._stop();
        // Drops whatever stopping or interrupting reported, so the NG8 below can come from nothing
        // but the completed load.
        h.takeCalls();
        h.view().complete("星見の丘");
        EXPECT_EQ(h.view().viewPort().y, -1000);
        // The callback tells whether the advert is on screen, not whether its page is good: here
        // the page passes and NG is still reported.
        EXPECT_EQ(h.takeCalls(), "NG8");
        EXPECT_EQ(slot.compFlg, 1) << "the page itself passed";
    }
}

TEST_F(AdSlotTest, ShownAgainAtOnceAfterALongStopAndRefreshedAtTheNextTick) {
    showLoaded(300);
    ad._stop();
    EXPECT_EQ(view.viewPort(), HIDDEN);
    EXPECT_EQ(host.takeCalls(), "NG6");
    // 400 s is past the 300 s interval, so the slot is overdue by the time it is started again.
    host.seconds(400);
    EXPECT_EQ(view.loads.size(), 1u) << "a stopped slot does not refresh";
    EXPECT_EQ(ad.timerCnt, 400) << "but its timer keeps counting";
    ad._start();
    EXPECT_EQ(view.viewPort(), SHOWN) << "the old advert, at once";
    EXPECT_EQ(host.takeCalls(), "OK6");
    EXPECT_EQ(view.loads.size(), 1u);
    // `_start` itself sends no request. The first tick afterwards finds the count beyond the
    // interval, loads, and sets the count back to 0.
    host.seconds(1);
    EXPECT_EQ(view.loads.size(), 2u) << "a fresh load at the next tick";
    EXPECT_EQ(ad.timerCnt, 0);
    EXPECT_EQ(view.viewPort(), SHOWN) << "the view keeps its rectangle while it loads";
}

// Loads begin at 0, 40, 50 and 60 s: one normal interval, then a retry 10 s after each failed
// load, whether it failed by a load error or by its title.
TEST_F(AdSlotTest, RefreshEveryIntervalAndRetryTenSecondsAfterAFailure) {
    showLoaded(40);
    host.seconds(39);
    EXPECT_EQ(view.loads.size(), 1u);
    host.seconds(1);
    ASSERT_EQ(view.loads.size(), 2u) << "refreshed 40 s after the load began";
    // Failing in the same second as the load began keeps the arithmetic simple: the next nine
    // ticks do nothing and the tenth retries.
    view.fail();
    EXPECT_EQ(view.viewPort().y, -1000);
    EXPECT_EQ(host.takeCalls(), "NG6");
    host.seconds(9);
    EXPECT_EQ(view.loads.size(), 2u);
    host.seconds(1);
    ASSERT_EQ(view.loads.size(), 3u) << "retried 10 s after the failed load began";
    view.complete("404");
    host.seconds(10);
    EXPECT_EQ(view.loads.size(), 4u) << "retries never stop";
    view.complete("湯けむり温泉");
    EXPECT_EQ(view.viewPort(), SHOWN);
}

TEST_F(AdSlotTest, TicksAreNotCountedWhileSuspended) {
    showLoaded(40);
    host.seconds(5);
    // The slot reads this flag through `getChudanFlg`. The 100 s that pass under it are lost to
    // the counter, so the refresh comes after 5 + 35 = 40 counted seconds.
    host.chudanFlg = 1;
    host.seconds(100);
    EXPECT_EQ(ad.timerCnt, 5);
    EXPECT_EQ(view.loads.size(), 1u);
    host.chudanFlg = 0;
    host.seconds(35);
    EXPECT_EQ(view.loads.size(), 2u);
}

TEST_F(AdSlotTest, InterruptionHidesAndStopsTheTimerUntilActiveAgain) {
    showLoaded(40);
    ad._chudan();
    EXPECT_EQ(view.viewPort(), HIDDEN);
    EXPECT_EQ(host.takeCalls(), "NG6");
    // This is what sets an interruption apart from `_stop`: the timer is off, yet `StartFlg` stays
    // 1, so `_onActive` knows the slot has to come back on screen.
    EXPECT_EQ(ad.timerFlg, 0);
    EXPECT_EQ(ad.StartFlg, 1);
    ad._setOnly(SHOWN.x, SHOWN.y, SHOWN.width, SHOWN.height, 40);
    EXPECT_EQ(view.viewPort(), HIDDEN) << "placing an interrupted slot does not show it";
    host.seconds(100);
    EXPECT_EQ(view.loads.size(), 1u);
    ad._onActive();
    EXPECT_EQ(view.viewPort(), SHOWN);
    EXPECT_EQ(host.takeCalls(), "OK6");
    EXPECT_EQ(ad.timerFlg, 1);
    // The 100 s of interruption didn't count, so a full interval has to pass from here before the
    // refresh.
    host.seconds(40);
    EXPECT_EQ(view.loads.size(), 2u);

    // A failed slot that is made active again loads at once.
    view.fail();
    ad._chudan();
    // Counted after the interruption, so the extra load can come from `_onActive` alone. No clock
    // time passes in between, which rules out the 10 s retry.
    const auto loads = view.loads.size();
    ad._onActive();
    EXPECT_EQ(view.loads.size(), loads + 1);
}

TEST_F(AdSlotTest, ALoadThatCannotStartFailsAtOnce) {
    // A second slot on the fixture's host, so its view is number 1; view 0 belongs to `ad`.
    Ad bad(host, &host.tp.stage, "ads.test/no-scheme?app_id=51", 7);
    bad._set(0, 0, 300, 250, 300);
    // No completion or error is sent by the test: the failure and its NG callback come out of
    // `_set` itself, even though the slot was never started.
    EXPECT_EQ(bad.ngFlg, 1);
    EXPECT_EQ(host.takeCalls(), "NG7");
    EXPECT_EQ(host.view(1).viewPort().y, -1000);
}

TEST_F(AdSlotTest, LocationChanges) {
    const std::string shop = "http://shops.test/komugi";
    // The host names "adnet.example.test" as its network and "adnet.example.test/site/" as the
    // network's own site. This address is on the network but outside the site, so it stays in the
    // view; `site` lies inside it and goes to the browser, with http as well as https.
    const std::string network = "http://adnet.example.test/click?id=3";
    const std::string site = "https://adnet.example.test/site/about";
    enum class Expect { Browser, View };
    const struct {
        const char* what;
        bool loaded;    // the advert page has passed
        bool leftFirst; // the view already went on to another page inside it
        std::string to;
        Expect expect;
    } cases[] = {
        {"a tap on the advert", true, false, shop, Expect::Browser},
        {"inside the network", true, false, network, Expect::View},
        {"the network's own site", true, false, site, Expect::Browser},
        {"the network's site over plain http", true, false, "http://adnet.example.test/site/",
         Expect::Browser},
        {"before the page has passed", false, false, shop, Expect::View},
        {"after leaving the advert page", true, true, shop, Expect::View},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AdTestHost h;
        Ad slot(h, &h.tp.stage, URL, 8);
        slot._set(SHOWN.x, SHOWN.y, SHOWN.width, SHOWN.height, 40);
        slot._start();
        auto& v = h.view();
        if (c.loaded) v.complete("こむぎ亭");
        // The first step goes to the click address, which the view may follow. From then on the
        // view is off the advert page, and even the shop's address stays inside it.
        if (c.leftFirst) {
            ASSERT_TRUE(v.navigate(network));
        }
        // Taken after the preparing steps, so an unchanged count proves that the refused link
        // didn't make the slot load its advert again.
        const auto loads = v.loads.size();
        // False means that the slot refused the change of page, in which case the address must
        // have been handed to the browser.
        const bool went = v.navigate(c.to);
        if (c.expect == Expect::Browser) {
            EXPECT_FALSE(went);
            EXPECT_EQ(h.tp.browser.opened, std::vector<std::string>{c.to});
            EXPECT_EQ(v.loads.size(), loads);
            EXPECT_EQ(v.viewPort(), SHOWN) << "the advert stays";
            EXPECT_EQ(v.location(), slot.adUrl_ram);
        } else {
            EXPECT_TRUE(went);
            EXPECT_TRUE(h.tp.browser.opened.empty());
        }
    }
}

TEST(AdPlacement, BannersForEachScreenShape) {
    struct Case {
        int rx, ry;
        void (Ad::*op)(int);
        const char* name;
        platform::ViewRect rect;
    };
    // Expected values come from fitting the 640x960 stage into the window. 400x620 shows 992 units
    // of height, 16 extra at each end, so a display footer sits at 960 + 16 - 100 = 876 and a
    // header at -16. 600x800 shows 720 units of width, so x is -40. The stage variants ignore the
    // extra height and keep one unit inside the stage (1 and 859) on the taller window. Footer 2
    // sits 80 units above the display footer.
    const Case cases[] = {
        {400, 620, &Ad::_setDisplayFotter, "display footer, taller", {0, 876, 640, 100}},
        {600, 800, &Ad::_setDisplayFotter, "display footer, wider", {-40, 860, 720, 100}},
        {640, 960, &Ad::_setDisplayFotter, "display footer, equal", {0, 860, 640, 100}},
        {320, 480, &Ad::_setOnlyDisplayFotter, "display footer, equal at half size", {0, 860, 640, 100}},
        {720, 1560, &Ad::_setDisplayFotter, "display footer, tall phone", {0, 1073, 640, 100}},
        {1280, 800, &Ad::_setDisplayFotter, "display footer, landscape", {-448, 860, 1536, 100}},
        {400, 620, &Ad::_setDisplayHeader, "display header, taller", {0, -16, 640, 100}},
        {600, 800, &Ad::_setOnlyDisplayHeader, "display header, wider", {-40, 0, 720, 100}},
        {400, 620, &Ad::_setStageHeader, "stage header, taller", {0, 1, 640, 100}},
        {400, 620, &Ad::_setOnlyStageFotter, "stage footer, taller", {0, 859, 640, 100}},
        {600, 800, &Ad::_setStageFotter, "stage footer, wider", {-40, 860, 720, 100}},
        {640, 960, &Ad::_setOnlyStageHeader, "stage header, equal", {0, 0, 640, 100}},
        {400, 620, &Ad::_setDisplayFotter2, "display footer 2, taller", {0, 796, 640, 100}},
        {600, 800, &Ad::_setDisplayFotter2, "display footer 2, wider", {-40, 780, 720, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdTestHost h;
        h.tp.device.width = c.rx;
        h.tp.device.height = c.ry;
        Ad slot(h, &h.tp.stage, URL, 8);
        slot._start();           // started and ...
        h.view().complete("ok"); // ... loaded: placing shows it
        (slot.*c.op)(40);
        EXPECT_EQ(h.view().viewPort(), c.rect);
        EXPECT_EQ(slot.reload_sec, 40);
    }
    // The banner at a given height.
    for (const auto& [rx, ry, rect] : {std::tuple{400, 620, platform::ViewRect{0, 300, 640, 100}},
                                       std::tuple{600, 800, platform::ViewRect{-40, 300, 720, 100}}}) {
        // The given height is used as it stands, while x and width follow the window like the
        // other banners: 600x800 gives -40 and 720.
        AdTestHost h;
        h.tp.device.width = rx;
        h.tp.device.height = ry;
        Ad slot(h, &h.tp.stage, URL, 8);
        slot._start();
        h.view().complete("ok");
        slot._setOnlyDisplayBanner(300, 40);
        EXPECT_EQ(h.view().viewPort(), rect);
        slot._setDisplayBanner(300, 40);
        EXPECT_EQ(h.view().viewPort(), rect);
    }
}

TEST_F(AdSlotTest, SetLoadsOnlyWhenNeverLoadedFailedOrDue) {
    ad._set(0, 0, 600, 500, 300);
    view.complete("ok");
    ad._set(0, 0, 600, 500, 300);
    EXPECT_EQ(view.loads.size(), 1u) << "loaded and not due";
    // Started and stopped again, the slot keeps counting but doesn't refresh by itself. The 300 s
    // thus make it due, and the second load must come from `_set`.
    ad._start();
    ad._stop();
    host.seconds(300);
    ad._set(0, 0, 600, 500, 300);
    EXPECT_EQ(view.loads.size(), 2u) << "due";
    view.fail();
    ad._set(0, 0, 600, 500, 300);
    EXPECT_EQ(view.loads.size(), 3u) << "failed";
}

} // namespace
} // namespace vako
