// The full-screen advert, the own-app promotions and the interstitial against fake web views,
// a fake clock and a recording controller.
#include "AdTestHost.hpp"
#include "ads/Ad.hpp"
#include "ads/Appjisha.hpp"
#include "ads/InterAdMC.hpp"
#include "ads/Zengamen.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace vako {
namespace {

using platform::fakes::FakeWebView;

// Just the server part: the full-screen advert and the promotions add their own path and query to
// it, while the interstitial is given a complete page address.
constexpr const char* HOST = "http://ads.test";

// The test host with the overlay callbacks recorded and the interstitial's view of the
// controller: the overlays it closes, the banners it hides and the footer slot of its gate.
class OverlayHost : public testing::AdTestHost {
  public:
    // These go into the same list as the slots' OK and NG entries, so the order of calls is kept.
    // A flag is appended to the name: `call_zengamen_stop(0)` is recorded as "zengamen_stop0".
    void call_zengamen_ok() override { calls.push_back("zengamen_ok"); }
    void call_zengamen_ng() override { calls.push_back("zengamen_ng"); }
    void call_zengamen_stop(int flg) override { calls.push_back("zengamen_stop" + std::to_string(flg)); }
    void call_appJisha_start() override { calls.push_back("appJisha_start"); }
    void call_appJisha_stop(int flg) override { calls.push_back("appJisha_stop" + std::to_string(flg)); }
    // Recorded and nothing more: no slot is really interrupted or made active by this host.
    void ad_chudan_all() override { calls.push_back("chudan_all"); }
    void ad_active_all() override { calls.push_back("active_all"); }
    [[nodiscard]] Appjisha* getAd_appJisha() const override { return jisha; }
    [[nodiscard]] Zengamen* getAd_zengamen() const override { return zengamen; }
    [[nodiscard]] const Ad* getFooterAd() const override { return footer; }
    // Moves the clock in a single step of `n` milliseconds, whereas `seconds` goes in steps of
    // 1000.
    void ms(int n) { tp.advanceClock(n); }
    /// Callbacks other than the slots' own (OK / NG of a number).
    std::string takeOverlayCalls() {
        std::string s;
        // Filters by how an entry begins, with case, so "OK8" is left out and "zengamen_ok" is
        // kept.
        for (const auto& c : calls)
            if (c.rfind("OK", 0) != 0 && c.rfind("NG", 0) != 0) s += (s.empty() ? "" : " ") + c;
        // Clears the skipped OK and NG entries as well, so `takeCalls` finds nothing afterwards.
        calls.clear();
        return s;
    }
    // Not owned. A test that sets one of these must keep the object alive for as long as the
    // interstitial may ask for it.
    Appjisha* jisha = nullptr;
    Zengamen* zengamen = nullptr;
    const Ad* footer = nullptr;
};

// ---- the full-screen advert ----

struct ZengamenTest : ::testing::Test {
    OverlayHost host;
    // Held by a shared pointer because the close button test adds the overlay to the stage, which
    // a tap needs. It must be declared before `view`, since building it is what creates view 0.
    std::shared_ptr<Zengamen> zen = std::make_shared<Zengamen>(host, &host.tp.stage, HOST, 51, "2.0.0");
    FakeWebView& view = host.view(0);
};

TEST_F(ZengamenTest, BuiltParkedWithTheRectangleHiddenAndThePageAddress) {
    EXPECT_EQ(zen->x, -3000);
    EXPECT_EQ(zen->y, -3000);
    EXPECT_FALSE(zen->haikei->visible);
    EXPECT_EQ(zen->haikei->currentFrame(), 1) << "kind 1 shows the first page";
    // The view is hidden by y alone; x and size are final from the start, and an opening moves y
    // to 283.
    EXPECT_EQ(view.viewPort(), (platform::ViewRect{80, -1000, 480, 400}));
    EXPECT_EQ(zen->adZengamen->adUrl,
              std::string(HOST) + "/app_cm/300x250_disp_ver2.php?app_id=51&v_no=2.0.0&airVer=1");
    EXPECT_TRUE(view.loads.empty()) << "nothing loads before the first opening";
    // A separate host, so that the second overlay's view doesn't mix with the fixture's. Leaving
    // out the last argument gives kind 1.
    OverlayHost other;
    Zengamen two(other, &other.tp.stage, HOST, 51, "2.0.0", 2);
    EXPECT_EQ(two.haikei->currentFrame(), 2);
}

TEST_F(ZengamenTest, OpeningsByHowThePageArrives) {
    struct Case {
        const char* name;
        std::optional<int> afterMs; // when the page answers; none: never
        const char* title;          // its title (nullptr: a load error)
        // 2 is a page that was shown, 9 a page that failed, and 0 is what a time-out leaves
        // behind. The difference matters at the next opening: 0 loads again, 9 does not.
        int stat;
        bool onScreen;
        const char* calls;
    };
    // The time-out falls at 3000 ms, so 2000 is in time and 3500 is late. In the late case the
    // page itself is good, but the overlay has already closed and reported, and the completion
    // must change nothing.
    const Case cases[] = {
        {"in 2 s", 2000, "森のパン屋 こむぎ亭", 2, true, "zengamen_ok"},
        {"never", std::nullopt, "", 0, false, "zengamen_ng"},
        {"after the time-out", 3500, "森のパン屋 こむぎ亭", 0, false, "zengamen_ng"},
        {"ページが at the start", 500, "ページが見つかりません", 9, false, "zengamen_ng"},
        {"load error", 800, nullptr, 9, false, "zengamen_ng"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OverlayHost h;
        Zengamen z(h, &h.tp.stage, HOST, 51, "2.0.0");
        FakeWebView& v = h.view(0);
        z._start();
        // Between opening and answer, the overlay is in place with its loading indicator, but the
        // background, and the close button with it, stays hidden.
        EXPECT_EQ(z.x, 0);
        EXPECT_TRUE(z.loading->visible);
        EXPECT_FALSE(z.haikei->visible);
        ASSERT_EQ(v.loads.size(), 1U);
        if (c.afterMs) {
            h.ms(*c.afterMs);
            if (c.title)
                v.complete(c.title);
            else
                v.fail();
        }
        // This serves both ways: with no answer it lets the time-out fire, and after an answer it
        // proves that the time-out was called off, as a second callback would show up in the list.
        h.ms(5000); // long past the time-out
        EXPECT_EQ(z.stat, c.stat);
        EXPECT_EQ(z.x, c.onScreen ? 0 : -3000);
        EXPECT_EQ(z.haikei->visible, c.onScreen) << "background and close button";
        EXPECT_EQ(v.viewPort().y, c.onScreen ? 283 : -1000);
        EXPECT_FALSE(z.loading->visible);
        EXPECT_EQ(h.takeOverlayCalls(), c.calls) << "once, and no time-out after a page";
    }
}

TEST_F(ZengamenTest, AfterATimeOutTheNextOpeningTriesAgain) {
    // Neither a page nor an error arrives, so the opening runs into its time-out exactly at 3000
    // ms.
    zen->_start();
    host.ms(3000);
    EXPECT_EQ(host.takeOverlayCalls(), "zengamen_ng");
    EXPECT_FALSE(view.loading) << "the time-out stops the load";
    zen->_start();
    EXPECT_EQ(view.loads.size(), 2U);
    // 1 s into the second opening is within its time-out, though 4 s after the first one began;
    // the wait is counted afresh.
    host.ms(1000);
    view.complete("森のパン屋 こむぎ亭");
    EXPECT_EQ(zen->stat, 2);
    EXPECT_EQ(host.takeOverlayCalls(), "zengamen_ok");
}

TEST_F(ZengamenTest, ClosedByTheControllerItsTimeOutTellsNobody) {
    zen->_start();
    host.ms(1000);
    // What the controller does at a scene change: stop the view and park the overlay.
    zen->adZengamen->_stop();
    // Parking does not cancel the time-out, which still comes due 3 s after the opening. It has to
    // find the overlay parked and stay silent, yet leave `stat` at 0, or the next opening would
    // not load.
    zen->x = -3000;
    host.ms(5000);
    EXPECT_EQ(host.takeOverlayCalls(), "");
    EXPECT_EQ(zen->stat, 0);
    zen->_start();
    EXPECT_EQ(view.loads.size(), 2U) << "the next opening tries again";
}

TEST_F(ZengamenTest, AFailedPageNeverOpensAgainInThisRun) {
    zen->_start();
    view.complete("ページがありません");
    // Drops the first opening's "zengamen_ng"; the empty list below then belongs to the second
    // opening.
    host.takeOverlayCalls();
    zen->_start();
    // Longer than the 3 s time-out, so a refused opening that had still started its timer would be
    // caught here.
    host.ms(4000);
    EXPECT_EQ(view.loads.size(), 1U);
    EXPECT_EQ(zen->x, -3000);
    EXPECT_EQ(host.takeOverlayCalls(), "") << "nothing reported";
}

TEST_F(ZengamenTest, ShownBeforeShowsAtOnceAndTheCloseButtonCloses) {
    zen->_start();
    view.complete("森のパン屋 こむぎ亭");
    // Called on the overlay, not on the host: this is the overlay's own closing, which parks it,
    // hides the view and clears the slot's `StartFlg`.
    zen->call_zengamen_stop(0);
    EXPECT_EQ(zen->x, -3000);
    EXPECT_EQ(view.viewPort().y, -1000);
    EXPECT_EQ(zen->adZengamen->StartFlg, 0);
    host.takeOverlayCalls();
    zen->_start();
    // The page that passed stays in the view, so the second opening just puts it back and reports
    // OK without waiting for anything.
    EXPECT_EQ(view.loads.size(), 1U) << "no new request";
    EXPECT_EQ(view.viewPort().y, 283);
    EXPECT_TRUE(zen->haikei->visible);
    EXPECT_EQ(host.takeOverlayCalls(), "zengamen_ok");
    // The drawn close button, tapped where it is drawn.
    host.tp.stage.addChild(zen);
    const auto& btn = zen->haikei->child<platform::DisplayObject>("close_btn");
    // Taps the button's own origin, converted to stage coordinates, so the test follows the button
    // if the layout moves it.
    const platform::Point at = btn.localToGlobal({0, 0});
    host.tp.tap(at.x, at.y);
    EXPECT_EQ(zen->x, -3000);
    EXPECT_EQ(host.takeOverlayCalls(), "zengamen_stop0");
}

TEST_F(ZengamenTest, LinksLeaveForTheBrowserExceptTheNetworksOwn) {
    zen->_start();
    view.complete("森のパン屋 こむぎ亭");
    EXPECT_TRUE(view.navigate("https://adnet.example.test/click?id=4"))
        << "the network's click host stays in the view";
    EXPECT_TRUE(host.tp.browser.opened.empty());
    // A fresh overlay is needed: the first view has now left the advert page, and links followed
    // from there are no longer sent to the browser.
    OverlayHost h;
    Zengamen z(h, &h.tp.stage, HOST, 51, "2.0.0");
    FakeWebView& v = h.view(0);
    z._start();
    v.complete("森のパン屋 こむぎ亭");
    EXPECT_FALSE(v.navigate("https://shop.example.test/pan"));
    EXPECT_EQ(h.tp.browser.opened, std::vector<std::string>{"https://shop.example.test/pan"});
}

// ---- the own-app promotions ----

TEST(AppjishaLayout, PageAreaAndCornersFollowTheWindowShape) {
    // The area keeps 640x960 in view and grows along the longer side: 400x620 gives 620 * 640 /
    // 400 = 992 of height, and 720x1560 gives 1386, its fraction dropped. The address always asks
    // for a width of 620, even on the 1536 wide window, and for the area's height less 120. On
    // Windows the window's shape is ignored and 640x960 is used.
    const struct {
        int rx, ry;
        const char* os;
        int w, h;
        const char* query; // the page's size in its address
    } cases[] = {
        {640, 960, "Linux", 640, 960, "&width=620&height=840"},
        {400, 620, "Linux", 640, 992, "&width=620&height=872"},
        {720, 1560, "Linux", 640, 1386, "&width=620&height=1266"},
        {1280, 800, "Linux", 1536, 960, "&width=620&height=840"},
        {400, 620, "Windows 11", 640, 960, "&width=620&height=840"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rx) + "x" + std::to_string(c.ry));
        OverlayHost h;
        h.tp.device.width = c.rx;
        h.tp.device.height = c.ry;
        h.tp.device.os = c.os;
        Appjisha j(h, &h.tp.stage, HOST, 51, "2.0.0", 1, "JishaHaikei", "JishaClose", "JishaMoji");
        EXPECT_EQ(j.displayWidth, c.w);
        EXPECT_EQ(j.displaynHeight, c.h);
        EXPECT_EQ(j.adUrl, std::string(HOST) + "/prof/index_ver3.php?app_id=51&v_no=2.0.0" + c.query);
        // The extra area on each side of the 640x960 stage: a height of 992 gives `up` = 16, and a
        // width of 1536 gives `side` = 448. Positions can thus be negative, as the overlay's
        // origin stays at the stage's corner.
        const int up = (c.h - 960) / 2, side = (c.w - 640) / 2;
        EXPECT_DOUBLE_EQ(j._in->x, 10 - side);
        // The page area leaves 10 at either side, 100 above and 20 below. With a height of 992 it
        // runs from 84 to 956, inside a visible area from -16 to 976.
        EXPECT_DOUBLE_EQ(j._in->y, 100 - up);
        EXPECT_NEAR(j._in->width(), c.w - 20, 0.01);
        EXPECT_NEAR(j._in->height(), c.h - 120, 0.01);
        EXPECT_DOUBLE_EQ(j.close_btn->x, side) << "to the right edge";
        EXPECT_DOUBLE_EQ(j.close_btn->y, -up) << "to the top edge";
        EXPECT_DOUBLE_EQ(j.moji->x, -side);
        EXPECT_DOUBLE_EQ(j.moji->y, -up);
        // The close button's drawing lies inside the visible area, in its top right.
        const platform::Rect b = j.close_btn->getBounds(&j);
        // The bounds are in the overlay's own coordinates, where the right edge lies at 640 +
        // `side`; one unit of tolerance is allowed there. The upper limit of 100 keeps the
        // button's top within the strip above the page.
        EXPECT_LE(b.x + b.width, 640 + side + 1);
        EXPECT_GE(b.y, -up);
        EXPECT_LE(b.y, -up + 100);
        j._start();
        h.view(0).complete("やどやの なかまたち");
        // The web view must cover exactly the page area checked above, though it is set in whole
        // units.
        EXPECT_EQ(h.view(0).viewPort(), (platform::ViewRect{10 - side, 100 - up, c.w - 20, c.h - 120}));
    }
}

struct AppjishaTest : ::testing::Test {
    OverlayHost host;
    std::shared_ptr<Appjisha> jisha = std::make_shared<Appjisha>(host, &host.tp.stage, HOST, 51, "2.0.0", 2,
                                                                 "JishaHaikei", "JishaClose", "AppProMoji");
    FakeWebView& view = host.view(0);
};

TEST_F(AppjishaTest, ASecondOpeningShowsThePageAtOnceWithoutARequest) {
    // An empty rectangle, unlike the full-screen advert, which parks its view at y -1000. Tests of
    // this overlay therefore compare whole rectangles.
    EXPECT_EQ(view.viewPort(), platform::ViewRect{}) << "detached while closed";
    jisha->_start();
    EXPECT_EQ(jisha->x, 0);
    EXPECT_TRUE(jisha->loading->visible);
    ASSERT_EQ(view.loads.size(), 1U);
    // The overlay's `adUrl` doesn't hold the runtime version; that and the changing number are
    // added when the page is requested. `rfind` from position 0 checks the beginning without
    // fixing the number.
    EXPECT_EQ(view.loads[0].rfind(jisha->adUrl + "&airVer=1&xram=", 0), 0U) << view.loads[0];
    EXPECT_EQ(view.viewPort(), platform::ViewRect{}) << "nothing shown before the page";
    view.complete("やどやの なかまたち");
    EXPECT_FALSE(jisha->loading->visible);
    EXPECT_EQ(jisha->stat, 2);
    EXPECT_EQ(view.viewPort(), (platform::ViewRect{10, 100, 620, 840}));
    jisha->call_stop(0);
    EXPECT_EQ(jisha->x, -3000);
    EXPECT_EQ(view.viewPort(), platform::ViewRect{});
    jisha->_start();
    EXPECT_EQ(view.loads.size(), 1U);
    EXPECT_FALSE(jisha->loading->visible);
    EXPECT_EQ(view.viewPort(), (platform::ViewRect{10, 100, 620, 840}));
    // Two openings and one closing leave a single entry: an opening tells the controller nothing
    // through these callbacks.
    EXPECT_EQ(host.takeOverlayCalls(), "appJisha_stop0");
}

TEST_F(AppjishaTest, AFailedPageKeepsTheLoadingIndicatorUntilClosedAndReloadsNextTime) {
    host.tp.stage.addChild(jisha);
    // The second pass opens an overlay whose last page failed, so it also covers the reload after
    // a failure. This is where it differs from the full-screen advert, which refuses to open
    // again.
    for (const bool loadError : {false, true}) {
        SCOPED_TRACE(loadError ? "load error" : "error page");
        jisha->_start();
        if (loadError)
            view.fail();
        else
            view.complete("404 Not Found");
        // Well past the 3 s of the full-screen advert: there is no time-out here, and the overlay
        // waits to be closed by hand.
        host.ms(10000);
        EXPECT_EQ(jisha->stat, 9);
        EXPECT_EQ(jisha->x, 0) << "stays on screen";
        EXPECT_TRUE(jisha->loading->visible);
        EXPECT_EQ(view.viewPort(), platform::ViewRect{});
        // The button's drawing lies away from its own origin, which in this layout is the stage's
        // top left corner, so the tap needs a point inside the drawing.
        const platform::Point at = jisha->close_btn->localToGlobal({588, 52});
        host.tp.tap(at.x, at.y);
        EXPECT_EQ(jisha->x, -3000);
        EXPECT_EQ(host.takeOverlayCalls(), "appJisha_stop0");
    }
    EXPECT_EQ(view.loads.size(), 2U) << "the opening after a failure loads again";
}

// ---- the interstitial ----

struct InterTest : ::testing::Test {
    OverlayHost host;
    // The constructor creates the two slots' views in order, so view 0 is `ad1` and view 1 is
    // `ad2`. Any view a test creates later on this host starts at number 2.
    std::shared_ptr<InterAdMC> inter = std::make_shared<InterAdMC>(
        host, std::string(HOST) + "/ad/vako/vako_600_500.php?app_id=51&v_no=2.0.0");
    FakeWebView& v1 = host.view(0);
    FakeWebView& v2 = host.view(1);
    void at(long long unixSeconds) { host.tp.clock.setUnixSeconds(unixSeconds); }
};

TEST_F(InterTest, NotReadyUntilTheFirstSlotsPageHasPassed) {
    EXPECT_FALSE(inter->visible);
    EXPECT_EQ(v1.loads.size(), 1U) << "ad1 loads at once";
    EXPECT_TRUE(v2.loads.empty()) << "ad2 waits";
    EXPECT_FALSE(inter->_start());
    EXPECT_FALSE(inter->visible);
    v1.complete("404");
    EXPECT_FALSE(inter->_start()) << "a failed slot is not chosen";
    // The timer works every 100 s and reloads the slot with the older stamp. A failed page leaves
    // its stamp at 0, so the two are equal here and the tie goes to `ad1`.
    host.seconds(100);
    ASSERT_EQ(v1.loads.size(), 2U) << "the timer reloads ad1 (stamps 0 and 0)";
    v1.complete("森のパン屋 こむぎ亭");
    // `_start` returns true when it brings an advert on screen. Before a page has passed it
    // returns false and leaves the interstitial invisible.
    EXPECT_TRUE(inter->_start());
    EXPECT_TRUE(inter->visible);
    EXPECT_EQ(inter->ad, inter->ad1.get());
    EXPECT_EQ(v1.viewPort(), (platform::ViewRect{20, 230, 600, 500}));
}

TEST_F(InterTest, TheFresherSlotIsShownAndTheOlderReloaded) {
    // The slot shown and the slot reloaded are different in each case, so the advert on screen
    // isn't replaced under the player. With equal stamps, 1000 and 1000, `ad2` is shown and `ad1`
    // reloaded.
    const struct {
        long long stamp1, stamp2;
        int shown;    // 1 or 2
        int reloaded; // by the next tick
    } cases[] = {{1000, 1000, 2, 1}, {2000, 1000, 1, 2}, {1000, 2000, 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stamp1) + "/" + std::to_string(c.stamp2));
        OverlayHost h;
        InterAdMC i(h, std::string(HOST) + "/ad/vako/vako_600_500.php?app_id=51&v_no=2.0.0");
        h.view(0).complete("A");
        // Asked for by hand, because `ad2` doesn't load at construction and both slots need a
        // passed page to be compared.
        i.ad2->_reload();
        h.view(1).complete("B");
        // Set after both completions, since a page that passes stamps its slot with the clock and
        // would overwrite these values.
        i.ad1->timeStamp = c.stamp1;
        i.ad2->timeStamp = c.stamp2;
        ASSERT_TRUE(i._start());
        EXPECT_EQ(i.ad, c.shown == 1 ? i.ad1.get() : i.ad2.get());
        EXPECT_EQ(h.view(c.shown - 1).viewPort().y, 230);
        // Counted after `_start`, so the differences show what the one tick at 100 s loads.
        const std::size_t before1 = h.view(0).loads.size(), before2 = h.view(1).loads.size();
        h.tp.advanceClock(100000);
        EXPECT_EQ(h.view(0).loads.size() - before1, c.reloaded == 1 ? 1U : 0U);
        EXPECT_EQ(h.view(1).loads.size() - before2, c.reloaded == 2 ? 1U : 0U);
    }
}

TEST_F(InterTest, TheTimerRestsWhileSuspended) {
    host.chudanFlg = 1;
    // Three whole intervals pass while suspended. None of them is made up for later: the next 100
    // s bring a single reload, of `ad1`.
    host.tp.advanceClock(300000);
    EXPECT_EQ(v1.loads.size(), 1U);
    EXPECT_TRUE(v2.loads.empty());
    host.chudanFlg = 0;
    host.tp.advanceClock(100000);
    EXPECT_EQ(v1.loads.size(), 2U);
}

TEST_F(InterTest, GateOpensAtTheFootersFirstPassedPageAndStaysOpen) {
    OverlayHost& h = host;
    Ad footer(h, &h.tp.stage, std::string(HOST) + "/ad/vako/vako_fotter.php?app_id=51&v_no=2.0.0", 8);
    // Views 0 and 1 belong to the interstitial's two slots, so the footer's is number 2.
    FakeWebView& fv = h.view(2);
    h.footer = &footer;
    EXPECT_FALSE(inter->sinsaCheck()) << "never loaded";
    footer._set(0, 860, 640, 100, 40);
    EXPECT_FALSE(inter->sinsaCheck()) << "loading";
    fv.complete("ページが見つかりません");
    EXPECT_FALSE(inter->sinsaCheck()) << "failed";
    // Loads again at once instead of waiting for the footer's own retry timer, which isn't under
    // test here.
    footer._reload();
    fv.complete("森のパン屋 こむぎ亭");
    EXPECT_TRUE(inter->sinsaCheck());
    footer._reload();
    fv.fail();
    EXPECT_TRUE(inter->sinsaCheck()) << "never closes again";
    // The first passed page is remembered in `checkOKFlg`, which is why the footer's later failure
    // doesn't close the gate.
    EXPECT_EQ(inter->checkOKFlg, 1);
}

TEST_F(InterTest, StartWhileDisplayedOnlyClosesTheOverlaysAndHidesTheBanners) {
    Zengamen zen(host, &host.tp.stage, HOST, 51, "2.0.0");
    Appjisha jisha(host, &host.tp.stage, HOST, 51, "2.0.0", 1, "JishaHaikei", "JishaClose", "JishaMoji");
    host.zengamen = &zen;
    host.jisha = &jisha;
    v1.complete("森のパン屋 こむぎ亭");
    ASSERT_TRUE(inter->_start());
    // Both overlays are told to stop, with flag 0, although neither was open, and the banners are
    // hidden after that. The order of the three calls is part of the check.
    EXPECT_EQ(host.takeOverlayCalls(), "appJisha_stop0 zengamen_stop0 chudan_all");
    // Opens a promotion over the interstitial, so its parked x below proves that the second
    // `_start` really closed it.
    jisha._start();
    // A value other than 0, so that the reset by the second `_start` can be seen.
    inter->interCnt = 2;
    // False here means that no new advert was brought up, not that nothing is displayed: the
    // interstitial stays visible with `dispFlg` at 1.
    EXPECT_FALSE(inter->_start());
    EXPECT_EQ(host.takeOverlayCalls(), "appJisha_stop0 zengamen_stop0 chudan_all");
    EXPECT_EQ(jisha.x, -3000);
    EXPECT_TRUE(inter->visible);
    EXPECT_EQ(inter->dispFlg, 1);
    EXPECT_EQ(inter->interCnt, 0);
    EXPECT_EQ(v1.viewPort().y, 230) << "the same advert stays";
}

TEST_F(InterTest, TheCloseButtonBringsTheBannersBackAndStopDoesNot) {
    host.tp.stage.addChild(inter);
    v1.complete("森のパン屋 こむぎ亭");
    // The second round also shows that a closed interstitial can start again with the page it
    // already has.
    for (const bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "close button" : "_stop");
        ASSERT_TRUE(inter->_start());
        host.takeOverlayCalls();
        if (byButton) {
            const platform::Point p = inter->close_btn->localToGlobal({0, 0});
            // Press and release are sent apart, to check the state between them: a touch alone
            // must not close the interstitial.
            host.tp.press(p.x, p.y);
            EXPECT_TRUE(inter->visible) << "closes on touch-up";
            host.tp.release(p.x, p.y);
        } else {
            inter->_stop();
        }
        EXPECT_FALSE(inter->visible);
        EXPECT_EQ(inter->dispFlg, 0);
        EXPECT_EQ(v1.viewPort().y, -1000);
        // `_stop` hides the interstitial without telling the controller, so code that calls it has
        // to bring the banners back itself with `ad_active_all` if they are wanted.
        EXPECT_EQ(host.takeOverlayCalls(), byButton ? "active_all" : "");
    }
}

} // namespace
} // namespace vako
