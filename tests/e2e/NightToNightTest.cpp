// A new game played as a player plays it, with taps on the drawn buttons only: the first
// night's tutorial closed, the menu's start, the confirmation's yes, the day-start banner, the
// whole day in speed mode, the day-end banner, the result (each line its own figure) skipped
// and closed, the second tutorial page and the second night's menu; then a restart finds the
// second night as saved.
#include "app/FakeAdverts.hpp"
#include "app/Harness.hpp"
#include "app/Main.hpp"
#include "app/PlayerTaps.hpp"
#include "app/TitleScene.hpp"
#include "common/MyUtil.hpp"
#include "data/GamePro.hpp"
#include "dialogs/EndDayPop.hpp"
#include "dialogs/MenuPop.hpp"
#include "dialogs/PopButton.hpp"
#include "dialogs/ResultPop.hpp"
#include "dialogs/SDKakuninPop.hpp"
#include "dialogs/StartDayPop.hpp"
#include "dialogs/TutoPop1.hpp"
#include "dialogs/TutoPop2.hpp"
#include "inn/StartScene.hpp"
#include "store/SaveKeys.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace vako {
namespace {

using testing::framesUntil;
using testing::Harness;
using testing::tapOn;

TEST(NightToNight, ANewGameFromTheFirstNightToTheSecondAndBackAfterARestart) {
    MyUtil::seed(2); // a day whose guests pay for both their stays and their service
    Harness h;
    testing::AdLog ads;
    {
        auto so = h.store();
        so->data[keys::opMangaFlg] = 1; // the opening story was seen: everything else is new
        so->flush();
    }
    auto main = std::make_unique<Main>(h.platform, testing::testSettings(), testing::fakeMakers(ads));
    h.frames(10);
    tapOn(h, main->titleScene->startTap, "the title");
    ASSERT_NE(main->startScene, nullptr);
    h.frames(10);
    auto* s = main->startScene.get();
    ASSERT_TRUE(s->ticking());

    // The first night: the tutorial page over the menu.
    ASSERT_TRUE(s->tuto_pop1.shown());
    ASSERT_TRUE(s->menu_pop.shown());
    tapOn(h, s->tuto_pop1->close_btn, "the first tutorial's close");
    EXPECT_FALSE(s->tuto_pop1.shown());
    EXPECT_EQ(readInt(main->so->data, keys::tutoFlg), 1);

    // The menu's start, the confirmation's yes, the banner.
    const int moneyAtDawn = s->money;
    tapOn(h, s->menu_pop->start_btn, "the menu's start");
    ASSERT_TRUE(s->startDayKakunin_pop.shown());
    tapOn(h, s->startDayKakunin_pop->yes_btn, "the confirmation's yes");
    EXPECT_EQ(s->dayFlg, 1);
    EXPECT_FALSE(s->menu_pop.shown());
    ASSERT_TRUE(s->startDay_pop.shown());
    EXPECT_EQ(s->startDay_pop->day_text->text, "DAY 1 START");
    EXPECT_EQ(main->mainSoundFlg, 0);
    int bannerFrames = 0;
    while (s->startDay_pop.shown() && bannerFrames < 100) {
        h.frame();
        ++bannerFrames;
    }
    EXPECT_EQ(bannerFrames, 59) << "from frame 2 at opening to frame 61";
    EXPECT_EQ(main->mainSoundFlg, 1) << "the day's music";

    // The whole day in speed mode.
    tapOn(h, s->speed_btn, "the speed button");
    EXPECT_EQ(s->speedMode, 1);
    ASSERT_TRUE(framesUntil(
        h, [&] { return s->dayFlg == 0; }, 1600))
        << "a day at speed is 1440 frames";
    ASSERT_TRUE(s->endDay_pop.shown());
    EXPECT_EQ(s->endDay_pop->day_text->text, "DAY 1 END");
    ASSERT_TRUE(framesUntil(
        h, [&] { return s->result_pop.shown(); }, 60));
    auto* result = s->result_pop.get();
    EXPECT_EQ(result->day_text->text, "1日目");
    const int checkIns = result->checkIn;
    EXPECT_GT(checkIns, 0) << "guests came";
    // Each line its own figure: every stay paid a plain room's rate, and the service the rest of
    // what the day brought in.
    const int stays = checkIns * GamePro::getRoomRate(2);
    const int service = s->money - moneyAtDawn - stays;
    ASSERT_GT(service, 0) << "the guests had room service";
    ASSERT_NE(service, stays);
    EXPECT_EQ(result->stayIncome_text->text, "しゅくはく：" + std::to_string(stays) + "G");
    EXPECT_EQ(result->serviceIncome_text->text, "サービス：" + std::to_string(service) + "G");
    EXPECT_EQ(result->totalIncome_text->text, "ごうけい：" + std::to_string(stays + service) + "G");

    // Tap to skip, then close.
    h.frames(3);
    h.tap(320, 160);
    EXPECT_EQ(result->currentFrame(), ResultPop::LAST_FRAME);
    tapOn(h, result->close_btn, "the result's close");
    EXPECT_FALSE(s->result_pop.shown());

    // The second night: the second tutorial page, then the menu.
    EXPECT_EQ(s->nightFlg, 1);
    EXPECT_EQ(s->dayCnt, 2);
    ASSERT_TRUE(s->tuto_pop2.shown());
    tapOn(h, s->tuto_pop2->close_btn, "the second tutorial's close");
    EXPECT_EQ(readInt(main->so->data, keys::tutoFlg), 3);
    ASSERT_TRUE(s->menu_pop.shown());
    h.frames(2);
    tapOn(h, s->menu_pop->start_btn, "the second night's start");
    ASSERT_TRUE(s->startDayKakunin_pop.shown());
    tapOn(h, s->startDayKakunin_pop->no_btn, "the confirmation's no");
    const int money = s->money;
    const int totalGuest = s->totalGuest;
    EXPECT_EQ(totalGuest, checkIns);

    // Restart: the second night as it was saved.
    h.device.notices.onExit();
    main.reset();
    h.closeStore();
    main = std::make_unique<Main>(h.platform, testing::testSettings(), testing::fakeMakers(ads));
    h.frames(10);
    tapOn(h, main->titleScene->startTap, "the title");
    h.frames(10);
    auto& again = *main->startScene;
    EXPECT_EQ(again.nightFlg, 1);
    EXPECT_EQ(again.dayCnt, 2);
    EXPECT_EQ(again.money, money);
    EXPECT_EQ(again.totalGuest, totalGuest);
    EXPECT_EQ(again.tutoFlg, 3);
    EXPECT_FALSE(again.tuto_pop1.shown());
    EXPECT_FALSE(again.tuto_pop2.shown());
    ASSERT_TRUE(again.menu_pop.shown());
    tapOn(h, again.menu_pop->start_btn, "the restarted night's start");
    EXPECT_TRUE(again.startDayKakunin_pop.shown());
}

} // namespace
} // namespace vako
