// The whole game on the desktop backend against the reference advert server: the title's
// full-screen advert appears and closes, gives up silently behind a slow server, the
// promotions open from the title and the night menu, and the interstitial shows after the
// third scene start and on the way back from a short absence.
#include "WebTestUtil.hpp"
#include "ads/Ad.hpp"
#include "ads/Appjisha.hpp"
#include "ads/InterAdMC.hpp"
#include "ads/Zengamen.hpp"
#include "app/Main.hpp"
#include "app/TitleScene.hpp"
#include "dialogs/MenuPop.hpp"
#include "inn/StartScene.hpp"
#include "platform/testing/web_fakes.hpp"
#include "store/MyFileObject.hpp"
#include "store/SaveKeys.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>

namespace vako {
namespace {

using testing::TestServer;
using testing::waitFor;

// The window of the next fixture built (640 x 960 unless a test says otherwise).
platform::sdl::HeadlessOptions g_window;

struct OverlayGameTest : ::testing::Test {
    TestServer srv;
    platform::sdl::Headless hl{g_window};
    platform::fakes::RecordingBrowser browser;
    std::unique_ptr<Main> game;

    ~OverlayGameTest() override {
        game.reset();
        MyFileObject::close("vako");
        g_window = {};
    }
    Settings settings() const {
        Settings s;
        s.domain = srv.server.origin();
        s.push_domain = srv.server.origin();
        s.adNetworkMarker = adserver::AdServer::NETWORK_MARKER;
        s.adNetworkSite = "127.0.0.1:" + std::to_string(srv.port) + "/adnet/";
        return s;
    }
    // A returning player: registration offered before, the story seen.
    void launch() {
        ASSERT_GT(srv.port, 0);
        MyFileObject::setStorage(hl.platform().storageDir, nullptr);
        auto so = MyFileObject::getLocal("vako");
        so->data[keys::opMangaFlg] = 1;
        so->data[keys::pushFirst] = 1;
        so->data[keys::install] = 1;
        so->data[keys::tutoFlg] = 1; // the tutorial seen: the night opens on the menu
        so->flush();
        hl.platform().browser = &browser;
        game = std::make_unique<Main>(hl.platform(), settings());
        hl.step(10);
        ASSERT_NE(game->titleScene, nullptr);
    }
    bool settled() { return !hl.app().webViews().busy() && hl.app().http().active() == 0; }
    void tapCentre(const platform::DisplayObject& obj) {
        const auto b = obj.getBounds(nullptr);
        hl.tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    void toGame() {
        tapCentre(*game->titleScene->startTap);
        for (int i = 0; i < 60 && !(game->startScene && game->startScene->ticking()); ++i)
            hl.step(1);
    }
    // Pictures for the eye, when asked for (VAKO_SHOT_DIR).
    void shot(const std::string& name) {
        const char* dir = std::getenv("VAKO_SHOT_DIR");
        if (!dir) return;
        // The page is laid out again for the rectangle it is shown in.
        hl.step(1);
        waitFor(hl, [&] { return settled(); });
        hl.step(1);
        hl.savePng(std::string(dir) + "/" + name + ".png");
    }
};

TEST_F(OverlayGameTest, TheTitlesFullScreenAdvertAppearsAndCloses) {
    launch();
    Zengamen& zen = *game->ad_zengamen;
    EXPECT_EQ(zen.x, 0);
    ASSERT_TRUE(waitFor(hl, [&] { return zen.stat == 2 && settled(); })) << srv.log();
    hl.step(2);
    EXPECT_TRUE(zen.haikei->visible);
    EXPECT_FALSE(zen.loading->visible);
    EXPECT_EQ(zen.adZengamen->webView->viewPort(), (platform::ViewRect{80, 283, 480, 400}));
    EXPECT_EQ(game->ad_fotter->webView->viewPort().y, -1000) << "the banners wait under it";
    EXPECT_EQ(srv.requests("/app_cm/300x250_disp_ver2.php?").size(), 1u);
    shot("zengamen_title");
    tapCentre(zen.haikei->child<platform::DisplayObject>("close_btn"));
    hl.step(1);
    EXPECT_EQ(zen.x, -3000);
    EXPECT_EQ(zen.adZengamen->StartFlg, 0);
    toGame();
    EXPECT_TRUE(game->startScene && game->startScene->ticking());
}

TEST_F(OverlayGameTest, BehindASlowServerItGivesUpSilentlyAndTheTitleWorks) {
    srv.faults([](auto& f) { f.slowSeconds = 4; });
    launch();
    Zengamen& zen = *game->ad_zengamen;
    EXPECT_EQ(zen.x, 0);
    hl.step(24 * 3 + 2); // past the 3 s time-out on the game's clock
    EXPECT_EQ(zen.x, -3000);
    EXPECT_EQ(zen.stat, 0) << "the next title visit tries again";
    EXPECT_FALSE(zen.haikei->visible);
    toGame();
    EXPECT_TRUE(game->startScene && game->startScene->ticking());
}

TEST_F(OverlayGameTest, PromotionsOpenFromTheTitleAndTheNightMenuAndClose) {
    launch();
    tapCentre(game->ad_zengamen->haikei->child<platform::DisplayObject>("close_btn")); // whatever it shows
    game->ad_zengamen->call_zengamen_stop(0);
    Appjisha& pro = *game->ad_appPro;
    tapCentre(*game->titleScene->appPro_btn);
    EXPECT_EQ(pro.x, 0);
    ASSERT_TRUE(waitFor(hl, [&] { return pro.stat == 2 && settled(); })) << srv.log();
    hl.step(2);
    EXPECT_EQ(pro.adZengamen->webView->viewPort(), (platform::ViewRect{10, 100, 620, 840}));
    EXPECT_EQ(
        srv.requests("/prof/index_ver3.php?airVer=1&app_id=51&height=840&v_no=2.0.0&width=620&xram=").size(),
        1u)
        << srv.log();
    shot("appPro_title");
    tapCentre(*pro.close_btn);
    EXPECT_EQ(pro.x, -3000);

    toGame();
    ASSERT_TRUE(game->startScene);
    Appjisha& jisha = *game->ad_appJisha;
    ASSERT_TRUE(game->startScene->menu_pop.shown());
    tapCentre(*game->startScene->menu_pop->list.at(1)); // the night menu's recommendation entry
    EXPECT_EQ(jisha.x, 0);
    ASSERT_TRUE(waitFor(hl, [&] { return jisha.stat == 2 && settled(); }));
    hl.step(2);
    EXPECT_EQ(game->ad_fotter->webView->viewPort().y, -1000) << "the footer hides under it";
    shot("appJisha_game");
    tapCentre(*jisha.close_btn);
    hl.step(1);
    EXPECT_EQ(jisha.x, -3000);
}

// Both promotions, and the full-screen advert, in a tall phone's and a wide screen's window:
// the page reaches from under the lettering to 20 units above the bottom edge and across the
// whole width, and is asked for 620 by that height.
TEST(OverlayWindowShapes, PromotionsFillTheWindowWhateverItsShape) {
    const struct {
        int width, height;
        platform::ViewRect page;
    } cases[] = {{720, 1560, {10, -113, 620, 1266}}, {1280, 800, {-438, 100, 1516, 840}}};
    for (const auto& c : cases) {
        const std::string shape = std::to_string(c.width) + "x" + std::to_string(c.height);
        SCOPED_TRACE(shape);
        g_window.width = c.width;
        g_window.height = c.height;
        struct Run : OverlayGameTest {
            void TestBody() override {}
        } run;
        run.launch();
        Main& game = *run.game;
        Zengamen& zen = *game.ad_zengamen;
        if (waitFor(run.hl, [&] { return zen.stat == 2 && run.settled(); })) run.shot("zengamen_" + shape);
        zen.call_zengamen_stop(0);
        for (Appjisha* promo : {game.ad_appPro.get(), game.ad_appJisha.get()}) {
            SCOPED_TRACE(promo->name);
            game.call_appJisha_start();
            promo->_start();
            ASSERT_TRUE(waitFor(run.hl, [&] { return promo->stat == 2 && run.settled(); })) << run.srv.log();
            EXPECT_EQ(promo->adZengamen->webView->viewPort(), c.page);
            run.shot(promo->name + "_" + shape);
            promo->call_stop(0);
        }
        const std::string asked =
            "/prof/index_ver3.php?airVer=1&app_id=51&height=" + std::to_string(c.page.height) +
            "&v_no=2.0.0&width=620&xram=";
        EXPECT_EQ(run.srv.requests(asked).size(), 2u) << "one page for each promotion\n" << run.srv.log();
    }
}

// The push server's side of the reference server: 200, or the status the switch asks for.
TEST(AdServerPush, AnswersTwoHundredOrTheSwitchedStatus) {
    TestServer srv;
    ASSERT_GT(srv.port, 0);
    httplib::Client client("127.0.0.1", srv.port);
    const std::string path =
        "/APN/regist.php?registration_id=abc&app_id=qx-vako&client_id=1&apn_div=development";
    const struct {
        const char* sw;
        int status;
    } cases[] = {{"clear=1", 200}, {"push=500", 500}, {"push=503", 503}, {"clear=1", 200}};
    for (const auto& c : cases) {
        ASSERT_EQ(client.Get(std::string("/_switch?") + c.sw)->status, 200);
        const auto res = client.Get(path);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status) << c.sw;
    }
    EXPECT_EQ(client.Get("/APN/regist.php?app_id=qx-vako")->status, 400) << "a request without the token";
    EXPECT_EQ(client.Get("/_switch?push=42")->status, 400);
}

TEST_F(OverlayGameTest, TheInterstitialShowsAtTheThirdSceneStartAndAfterAShortAbsence) {
    launch();
    game->ad_zengamen->call_zengamen_stop(0);
    InterAdMC& inter = *game->interAdMC;
    // Both first pages; a load that failed on a crowded machine is tried again, as the
    // slots' own timers would once the game's clock moves on.
    Ad& footer = *game->ad_fotter;
    ASSERT_TRUE(waitFor(
        hl,
        [&] {
            for (Ad* slot : {&footer, inter.ad1.get()})
                if (slot->ngFlg == 1) slot->_reload();
            return footer.compFlg == 1 && inter.ad1->compFlg == 1 && settled();
        },
        60))
        << "footer " << footer.ngFlg << "/" << footer.compFlg << ", ad1 " << inter.ad1->ngFlg << "/"
        << inter.ad1->compFlg << "\n"
        << srv.log();
    toGame();
    ASSERT_TRUE(game->startScene && game->startScene->ticking());
    EXPECT_FALSE(inter.visible) << "second scene start";
    game->toManga();
    hl.step(12);
    EXPECT_FALSE(inter.visible) << "third";
    game->toStart();
    hl.step(12);
    ASSERT_TRUE(inter.visible) << "shown before the game starts again";
    EXPECT_FALSE(game->startScene->ticking()) << "the game waits";
    hl.step(2);
    shot("inter_game");
    tapCentre(*inter.close_btn);
    hl.step(12);
    EXPECT_FALSE(inter.visible);
    EXPECT_TRUE(game->startScene->ticking());

    // A short absence: back to the game with the interstitial over it.
    hl.platform().device->setKeepAwake(true);
    game->_onDeactivateHandler();
    hl.advance(5000);
    game->_onActivate();
    hl.step(1);
    EXPECT_TRUE(inter.visible);
    tapCentre(*inter.close_btn);
    hl.step(1);
    EXPECT_FALSE(inter.visible);
}

} // namespace
} // namespace vako
