// The controller with the game's own advert classes over fake web views: the full-screen
// advert gives up at the title, and the interstitial is decided at each scene start and
// shown only at the third, with the footer's gate open.
#include "Harness.hpp"
#include "ads/Ad.hpp"
#include "ads/InterAdMC.hpp"
#include "ads/Zengamen.hpp"
#include "app/MangaScene.hpp"
#include "app/TitleScene.hpp"
#include "dialogs/KirokuPop.hpp"
#include "dialogs/PopButton.hpp"
#include "inn/StartScene.hpp"
#include "store/SaveKeys.hpp"

#include <gtest/gtest.h>

namespace vako {
namespace {

using testing::Harness;

// Drives the controller without fakeMakers, so the game's Zengamen, InterAdMC and Ad run over fake
// web views, and a test decides which page arrives by calling complete on a view. A page left
// uncompleted never comes. After ten frames for a scene to settle, the tests read visible,
// interCnt and the view ports. Taps go through canvas coordinates rather than direct method calls.
// The cast in viewOf is unchecked and holds only for adverts built on the Harness platform.
platform::fakes::FakeWebView& viewOf(const Ad& ad) {
    return static_cast<platform::fakes::FakeWebView&>(*ad.webView);
}

void tapCentre(Harness& h, const platform::DisplayObject& obj) {
    // Bounds taken against nullptr go to h.tap unchanged, so they serve as canvas coordinates even
    // for a button nested in a dialog.
    const auto b = obj.getBounds(nullptr);
    h.tap(b.x + b.width / 2, b.y + b.height / 2);
}

TEST(InterstitialGame, TitleGameReplayFromTheRecordsAndBackShowsItOnlyAtTheThirdDecision) {
    // Both runs take the same path and complete the interstitial's own page; only the footer's
    // page differs, so a different third decision comes from the gate.
    for (const bool footerPassed : {true, false}) {
        SCOPED_TRACE(footerPassed ? "gate open" : "footer never passed");
        Harness h;
        {
            // Written before Main exists so that it starts from this save. pushFirst lets the
            // title open the full-screen advert, and install 1 means no registration is owed.
            auto so = h.store();
            so->data[keys::opMangaFlg] = 1;
            so->data[keys::pushFirst] = 1;
            so->data[keys::install] = 1;
            so->data[keys::tutoFlg] = 1; // the tutorial seen
            so->flush();
        }
        Settings s;
        s.domain = "http://ads.test";
        auto main = std::make_unique<Main>(h.platform, s);
        InterAdMC& inter = *main->interAdMC;
        if (footerPassed) viewOf(*main->ad_fotter).complete("森のパン屋 こむぎ亭");
        viewOf(*inter.ad1).complete("星見の丘 展望台");
        h.frames(10);
        ASSERT_EQ(main->ad_zengamen->x, 0) << "the title opens the full-screen advert";
        h.frames(24 * 3);
        EXPECT_EQ(main->ad_zengamen->x, -3000) << "its page never came";
        EXPECT_EQ(inter.interCnt, 1);

        tapCentre(h, *main->titleScene->startTap);
        h.frames(10);
        ASSERT_TRUE(main->startScene && main->startScene->ticking());
        EXPECT_FALSE(inter.visible) << "decision with interCnt 1";
        EXPECT_EQ(inter.interCnt, 2);

        // The records dialog's replay of the opening story, tapped as the player does.
        main->startScene->openKirokuPop();
        h.frames(24);
        ASSERT_NE(main->startScene->kiroku_pop.get(), nullptr);
        KirokuPop& kiroku = *main->startScene->kiroku_pop.get();
        tapCentre(h, *kiroku.op_btn);
        h.frames(2);
        tapCentre(h, *kiroku.yes_btn);
        ASSERT_NE(main->mangaScene, nullptr);
        h.frames(10);
        EXPECT_FALSE(inter.visible) << "decision with interCnt 2";
        EXPECT_EQ(inter.interCnt, 3);

        // The count stands at 3 by now: the title, the game and the replayed story each added one
        // at their start.
        main->toStart(); // the story's end
        h.frames(10);
        EXPECT_EQ(inter.visible, footerPassed) << "the third decision";
        EXPECT_EQ(main->startScene->ticking(), !footerPassed) << "the game waits while it shows";
        if (footerPassed) {
            // A 600 by 500 page centred on the 640 by 960 canvas: (640 - 600) / 2 = 20 and (960 -
            // 500) / 2 = 230.
            EXPECT_EQ(viewOf(*inter.ad1).viewPort(), (platform::ViewRect{20, 230, 600, 500}));
            h.frames(5);
            EXPECT_FALSE(main->startScene->ticking());
            // Press and release are sent separately, at the same point, because a whole tap would
            // hide the moment between them.
            const auto b = inter.close_btn->getBounds(nullptr);
            h.tp.press(b.x + b.width / 2, b.y + b.height / 2);
            EXPECT_TRUE(inter.visible) << "it closes when the finger comes up";
            h.tp.release(b.x + b.width / 2, b.y + b.height / 2);
            EXPECT_FALSE(inter.visible);
            h.frames(10);
            EXPECT_TRUE(main->startScene->ticking());
            EXPECT_EQ(viewOf(*inter.ad1).viewPort().y, -1000);
            EXPECT_EQ(viewOf(*main->ad_fotter).viewPort().y, 860) << "the banners come back";
            EXPECT_EQ(inter.interCnt, 1);
        }
    }
}

TEST(InterstitialGame, ASceneChangeStopsItWithoutBringingTheBannersBack) {
    Harness h;
    Settings s;
    s.domain = "http://ads.test";
    auto main = std::make_unique<Main>(h.platform, s);
    InterAdMC& inter = *main->interAdMC;
    viewOf(*main->ad_fotter).complete("森のパン屋 こむぎ亭");
    viewOf(*inter.ad1).complete("星見の丘 展望台");
    h.frames(10);
    // The title's start and this one bring interCnt to 2, so the advert after the resume is not
    // due to the count.
    main->toStart();
    h.frames(10);
    ASSERT_TRUE(main->startScene->ticking());
    ASSERT_TRUE(viewOf(*main->ad_fotter).viewPort().y == 860);
    // Back from a short absence: over the game at once, without the gate.
    h.device.suspend();
    // One minute is below the fifteen that would lead back to the title, so the game scene is
    // kept.
    h.clock.advance(60000);
    h.device.resume();
    ASSERT_TRUE(inter.visible);
    EXPECT_EQ(viewOf(*main->ad_fotter).viewPort().y, -1000) << "the banners stay hidden under it";
    main->toTitle();
    // No frame has run since toTitle, so these values show what the change does by itself. A close
    // by the player, in the test above, puts the footer back at 860.
    EXPECT_FALSE(inter.visible);
    EXPECT_EQ(inter.dispFlg, 0);
    EXPECT_EQ(viewOf(*main->ad_fotter).viewPort().y, -1000) << "not brought back by the change";
}

} // namespace
} // namespace vako
