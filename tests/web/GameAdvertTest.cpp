// The whole game on the desktop backend against the reference advert server: the footer advert
// loads and shows in the game scene, a tap on it opens the browser, the install registration
// reaches the server, and each of the server's faults ends as the slot's rules say (hidden,
// callBackAdNG, a retry 10 s later) while the game plays on.
#include "WebTestUtil.hpp"
#include "ads/Ad.hpp"
#include "ads/InterAdMC.hpp"
#include "ads/Zengamen.hpp"
#include "app/Main.hpp"
#include "app/TitleScene.hpp"
#include "inn/StartScene.hpp"
#include "platform/testing/web_fakes.hpp"
#include "store/MyFileObject.hpp"
#include "store/SaveKeys.hpp"

#include <gtest/gtest.h>

namespace vako {
namespace {

using testing::TestServer;
using testing::waitFor;

constexpr platform::ViewRect FOOTER{0, 860, 640, 100};

struct GameAdvertTest : ::testing::Test {
    explicit GameAdvertTest(platform::sdl::HeadlessOptions window = {}) : hl(std::move(window)) {}
    TestServer srv;
    platform::sdl::Headless hl;
    platform::fakes::RecordingBrowser browser;
    std::unique_ptr<Main> game;

    ~GameAdvertTest() override {
        game.reset();
        MyFileObject::close("vako");
    }
    Settings settings() const {
        Settings s;
        s.domain = srv.server.origin();
        s.push_domain = srv.server.origin();
        s.adNetworkMarker = adserver::AdServer::NETWORK_MARKER;
        s.adNetworkSite = "127.0.0.1:" + std::to_string(srv.port) + "/adnet/";
        return s;
    }
    // A player who has seen the story: the title leads straight to the inn.
    void launch(int install = 1) {
        ASSERT_GT(srv.port, 0);
        MyFileObject::setStorage(hl.platform().storageDir, nullptr);
        auto so = MyFileObject::getLocal("vako");
        so->data[keys::opMangaFlg] = 1;
        so->data[keys::pushFirst] = 1;
        so->data[keys::install] = install;
        so->flush();
        hl.platform().browser = &browser;
        game = std::make_unique<Main>(hl.platform(), settings());
        hl.step(10);
        ASSERT_NE(game->titleScene, nullptr);
        testing::dismissFullScreenAdvert(hl, *game);
        const auto b = game->titleScene->startTap->getBounds(nullptr);
        hl.tap(b.x + b.width / 2, b.y + b.height / 2);
        for (int i = 0; i < 60 && !(game->startScene && game->startScene->ticking()); ++i)
            hl.step(1);
        ASSERT_TRUE(game->startScene && game->startScene->ticking());
    }
    Ad& footer() { return *game->ad_fotter; }
    platform::ViewRect footerRect() { return footer().webView->viewPort(); }
    // Seconds of the fake clock, one loop pass each (the slot's timer ticks once a second).
    void seconds(int n) {
        for (int i = 0; i < n; ++i)
            hl.advance(1000);
    }
    bool settled() { return !hl.app().webViews().busy() && hl.app().http().active() == 0; }
};

TEST_F(GameAdvertTest, TheFooterAdvertShowsInTheGameSceneAndATapOpensTheBrowser) {
    launch(0);
    ASSERT_TRUE(waitFor(hl, [&] { return footer().compFlg == 1 && settled(); }));
    EXPECT_EQ(footer().ngFlg, 0);
    EXPECT_EQ(footer().StartFlg, 1);
    EXPECT_EQ(footerRect(), FOOTER);
    hl.step(2);
    EXPECT_EQ(srv.requests("/ad/vako/vako_fotter.php?airVer=1&app_id=51&v_no=2.0.0&xram=").size(), 1u)
        << srv.log();

    // What the player sees at the bottom: one of the adverts' grounds, not the inn.
    auto shot = hl.capture();
    const std::uint32_t ground = platform::sdl::Headless::pixel(shot.get(), 250, 950) & 0xFFFFFF;
    EXPECT_TRUE(ground == 0xFFF1A6 || ground == 0xC6E6F8 || ground == 0xDCCDF2 || ground == 0xF9C1CC)
        << std::hex << ground;

    // The tap goes to the advert (not the inn below it): the shop's page opens in the browser.
    hl.tap(320, 910);
    ASSERT_TRUE(waitFor(hl, [&] { return !browser.opened.empty(); }));
    EXPECT_EQ(browser.opened.front().rfind(srv.server.origin() + "/shop/", 0), 0u) << browser.opened.front();
    EXPECT_EQ(footerRect(), FOOTER) << "the advert stays";
    EXPECT_EQ(footer().webView->location(), footer().adUrl_ram);

    // The install registration reached the server once, and is done.
    const auto installs = srv.requests("/install/vako_install.php?");
    ASSERT_EQ(installs.size(), 1u);
    EXPECT_NE(installs[0].find("os=2"), std::string::npos) << installs[0];
    EXPECT_EQ(readInt(game->so->data, keys::install), 1);

    // Refreshed 40 s later by the fake clock, and still shown.
    const auto before = srv.requests("/ad/vako/vako_fotter.php").size();
    seconds(40);
    ASSERT_TRUE(waitFor(hl, [&] { return footer().compFlg == 1 && settled(); }));
    EXPECT_EQ(srv.requests("/ad/vako/vako_fotter.php").size(), before + 1);
    EXPECT_EQ(footerRect(), FOOTER);
}

// While the footer's next advert is on its way the old one stays on screen: a tap on it is
// the old advert's, and opens its shop in the browser rather than inside the band.
TEST_F(GameAdvertTest, ATapDuringARefreshOpensTheBrowserNotTheBand) {
    launch();
    ASSERT_TRUE(waitFor(hl, [&] { return footer().compFlg == 1 && settled(); }));
    srv.faults([](auto& f) { f.slowSeconds = 8; }); // the refresh stays under way
    const auto before = srv.requests("/ad/vako/vako_fotter.php").size();
    seconds(40);
    ASSERT_EQ(footer().compFlg, 0) << "refreshing";
    const std::string loading = footer().adUrl_ram;
    hl.tap(320, 910);
    ASSERT_TRUE(waitFor(hl, [&] { return !browser.opened.empty(); }));
    EXPECT_EQ(browser.opened.front().rfind(srv.server.origin() + "/shop/", 0), 0u) << browser.opened.front();
    EXPECT_EQ(footer().webView->location(), loading) << "the band did not go to the shop";
    srv.faults([](auto& f) { f.slowSeconds = 0; });
    ASSERT_TRUE(waitFor(
        hl, [&] { return footer().compFlg == 1 && settled(); }, 45));
    EXPECT_EQ(srv.requests("/ad/vako/vako_fotter.php").size(), before + 1);
    EXPECT_EQ(footer().webView->location(), footer().adUrl_ram);
    EXPECT_EQ(srv.requests("/shop/").size(), 0u) << "no shop page was loaded in the game";
}

TEST_F(GameAdvertTest, TheNetworksChainStaysInTheView) {
    srv.faults([](auto& f) { f.adNetwork = true; });
    launch();
    ASSERT_TRUE(waitFor(hl, [&] { return footer().compFlg == 1 && settled(); }));
    EXPECT_EQ(footerRect(), FOOTER);
    EXPECT_NE(footer().webView->location().find(adserver::AdServer::NETWORK_MARKER), std::string::npos);
    EXPECT_EQ(footer().webView->location(),
              srv.server.origin() + "/" + adserver::AdServer::NETWORK_MARKER + "/serve?hop=3");
    EXPECT_TRUE(browser.opened.empty());
}

// A window far taller than the canvas shows a margin above it reaching past y = -1000, where
// hidden slots are parked: what is hidden must stay unseen and untouchable there too.
struct TallWindowAdvertTest : GameAdvertTest {
    TallWindowAdvertTest() : GameAdvertTest(tallWindow()) {}
    static platform::sdl::HeadlessOptions tallWindow() {
        platform::sdl::HeadlessOptions o;
        o.width = 200;
        o.height = 1000;
        return o;
    }
};

TEST_F(TallWindowAdvertTest, AHiddenAdvertIsNeitherDrawnNorTapped) {
    launch();
    Ad& parked = *game->interAdMC->ad1; // the interstitial's advert, loaded ahead and hidden
    ASSERT_TRUE(waitFor(hl, [&] { return parked.compFlg == 1 && settled(); }));
    const platform::ViewRect r = parked.webView->viewPort();
    ASSERT_EQ(r.y, -1000);
    ASSERT_TRUE(parked.webView->hidden());
    // Canvas to window: 200 / 640 a unit, the canvas centred in the window's height.
    const double scale = 200.0 / 640, top = (1000 - 960 * scale) / 2;
    const int wx = static_cast<int>((r.x + r.width / 2.0) * scale);
    const int wy = static_cast<int>(top + (r.y + r.height / 2.0) * scale);
    ASSERT_GT(wy, 0) << "the parked place is inside this window";
    hl.step(2);
    const std::uint32_t hiddenPixel = platform::sdl::Headless::pixel(hl.capture().get(), wx, wy);

    hl.tap(r.x + r.width / 2.0, r.y + r.height / 2.0);
    hl.step(2);
    ASSERT_TRUE(waitFor(hl, [&] { return settled(); }));
    EXPECT_TRUE(browser.opened.empty()) << browser.opened.front();
    EXPECT_EQ(parked.webView->location(), parked.adUrl_ram) << "the page did not follow the tap";

    // The same view shown is drawn there and takes the same tap: the place was the right one.
    parked.webView->setHidden(false);
    hl.step(2);
    EXPECT_NE(platform::sdl::Headless::pixel(hl.capture().get(), wx, wy), hiddenPixel);
    hl.tap(r.x + r.width / 2.0, r.y + r.height / 2.0);
    EXPECT_TRUE(waitFor(hl, [&] { return !browser.opened.empty(); }));
}

struct Fault {
    const char* name;
    std::function<void(TestServer&)> on;
};

void PrintTo(const Fault& f, std::ostream* os) {
    *os << f.name;
}

struct GameAdvertFaultTest : GameAdvertTest, ::testing::WithParamInterface<Fault> {};

TEST_P(GameAdvertFaultTest, HiddenThenRetriedTenSecondsLaterWhileTheGamePlaysOn) {
    GetParam().on(srv);
    launch();
    ASSERT_TRUE(waitFor(
        hl, [&] { return footer().ngFlg == 1 && settled(); }, 30));
    EXPECT_EQ(footerRect().y, -1000);
    EXPECT_EQ(footer().compFlg, 0);
    // The game plays on.
    EXPECT_EQ(hl.step(48), 48);
    EXPECT_TRUE(game->startScene->ticking());

    // The server mends; the slot retries 10 s after the failed load began, and shows.
    srv.server.setFaults({});
    ASSERT_TRUE(waitFor(hl, [&] { return srv.server.listening(); })) << "the port opens again";
    const auto before = srv.requests("/ad/vako/vako_fotter.php").size();
    seconds(8);
    ASSERT_TRUE(waitFor(
        hl, [&] { return footer().compFlg == 1 && settled(); }, 30));
    EXPECT_EQ(srv.requests("/ad/vako/vako_fotter.php").size(), before + 1);
    EXPECT_EQ(footer().ngFlg, 0);
    EXPECT_EQ(footerRect(), FOOTER);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, GameAdvertFaultTest,
    ::testing::Values(
        Fault{"NotFoundTitle",
              [](TestServer& s) { s.faults([](auto& f) { f.title = adserver::Faults::Title::NotFound; }); }},
        Fault{"PageGaTitle",
              [](TestServer& s) { s.faults([](auto& f) { f.title = adserver::Faults::Title::PageGa; }); }},
        Fault{"EmptyTitle",
              [](TestServer& s) { s.faults([](auto& f) { f.title = adserver::Faults::Title::Empty; }); }},
        Fault{"Oversized", [](TestServer& s) { s.faults([](auto& f) { f.oversized = true; }); }},
        Fault{"RedirectLoop", [](TestServer& s) { s.faults([](auto& f) { f.redirectLoop = true; }); }},
        Fault{"Garbage", [](TestServer& s) { s.faults([](auto& f) { f.garbage = true; }); }},
        // Long enough to cover the first load however slowly the game reaches its scene.
        Fault{"Refused", [](TestServer& s) { s.server.refuseFor(6); }}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

// Hostile pages from the server in every slot at once: the footer, the title's full-screen
// advert (when its page comes before its time-out) and the interstitial's advert loaded
// ahead. The game plays on; a refused page is hidden like any failed one, a page whose
// pictures or style sheets are cut shows what is left; once the switch is cleared, real
// adverts come back in the footer and the interstitial.
struct Hostile {
    const char* name;
    std::function<void(adserver::Faults&)> on;
    bool refused;
};

struct HostileAdvertTest : GameAdvertTest, ::testing::WithParamInterface<Hostile> {};

TEST_P(HostileAdvertTest, TheGameLivesInEverySlotAndTheSlotsComeBack) {
    srv.faults(GetParam().on);
    launch();
    InterAdMC& inter = *game->interAdMC;
    const auto ended = [](const Ad& ad) { return ad.ngFlg == 1 || ad.compFlg == 1; };
    ASSERT_TRUE(waitFor(hl, [&] { return ended(footer()) && ended(*inter.ad1) && settled(); }));
    EXPECT_EQ(hl.step(48), 48);
    EXPECT_TRUE(game->startScene->ticking());
    if (GetParam().refused) {
        EXPECT_EQ(footer().ngFlg, 1);
        EXPECT_TRUE(footer().webView->hidden());
        EXPECT_EQ(inter.ad1->ngFlg, 1);
    } else {
        EXPECT_EQ(footer().compFlg, 1);
        EXPECT_EQ(footer().webView->title(), "くもの上の市場");
        EXPECT_FALSE(footer().webView->hidden());
    }

    srv.server.setFaults({});
    seconds(40); // a retry 10 s after a failure, a refresh after 40 s
    ASSERT_TRUE(waitFor(hl, [&] { return footer().compFlg == 1 && settled(); }));
    EXPECT_NE(footer().webView->title(), "くもの上の市場");
    EXPECT_EQ(footerRect(), FOOTER);
    EXPECT_FALSE(footer().webView->hidden());
    seconds(100); // the interstitial reloads its older advert
    ASSERT_TRUE(waitFor(hl, [&] { return settled(); }));
    const Ad& fresh = inter.ad1->timeStamp >= inter.ad2->timeStamp ? *inter.ad1 : *inter.ad2;
    EXPECT_EQ(fresh.compFlg, 1);
    EXPECT_NE(fresh.webView->title(), "くもの上の市場");
    EXPECT_TRUE(game->startScene->ticking());
}

INSTANTIATE_TEST_SUITE_P(
    Pages, HostileAdvertTest,
    ::testing::Values(Hostile{"Nested", [](auto& f) { f.nested = true; }, true},
                      Hostile{"SpanBomb", [](auto& f) { f.spanBomb = true; }, true},
                      Hostile{"PictureBomb", [](auto& f) { f.pictureBomb = true; }, false},
                      Hostile{"StyleLoop", [](auto& f) { f.styleLoop = true; }, false}),
    [](const ::testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });

TEST_F(GameAdvertTest, ASlowServerCostsTheGameNothing) {
    // Slow enough that the first steps surely end before the answer, even on a loaded machine.
    srv.faults([](auto& f) { f.slowSeconds = 8; });
    launch();
    // While the page is on its way, frames go on and the night's buttons answer.
    EXPECT_EQ(hl.step(24), 24);
    EXPECT_TRUE(game->startScene->ticking());
    EXPECT_EQ(footer().compFlg, 0);
    ASSERT_TRUE(waitFor(
        hl, [&] { return footer().compFlg == 1 && settled(); }, 45));
    EXPECT_EQ(footerRect(), FOOTER);
}

} // namespace
} // namespace vako
