// The whole program headless on a fake clock: a first play from an empty store through the
// title and the sixteen pauses of the opening story into the game scene at night, then a
// restart that goes from the title straight into the game with the same state.
#include "app/Harness.hpp"
#include "ads/Zengamen.hpp"
#include "app/Main.hpp"
#include "app/MangaScene.hpp"
#include "app/OpeningMovie.hpp"
#include "app/PlayerTaps.hpp"
#include "app/TitleScene.hpp"
#include "inn/StartScene.hpp"
#include "store/SaveKeys.hpp"

#include <gtest/gtest.h>

namespace vako {
namespace {

using testing::Harness;
using testing::tapCentre;

TEST(FirstPlay, TitleStoryGameAndBackAfterARestart) {
    Harness h;
    h.device.width = 720;
    h.device.height = 1280;
    auto main = std::make_unique<Main>(h.platform, Settings::fromBuild());
    ASSERT_NE(main->titleScene, nullptr);
    h.frames(10);
    ASSERT_FALSE(main->titleScene->loading->visible);

    tapCentre(h, *main->titleScene->startTap);
    ASSERT_NE(main->mangaScene, nullptr) << "a first play shows the story";
    EXPECT_EQ(readInt(main->so->data, keys::opMangaFlg), 1);

    int taps = 0;
    for (int frame = 0; !main->startScene; ++frame) {
        ASSERT_LT(frame, 1000) << "the story did not end";
        h.frame();
        if (main->mangaScene && main->mangaScene->op_manga->waitingForTap()) {
            h.tap(320, 480);
            ++taps;
        }
    }
    EXPECT_EQ(taps, 16);
    auto* scene = main->startScene.get();
    EXPECT_FALSE(scene->ticking());
    h.frames(10);
    EXPECT_TRUE(scene->ticking());
    EXPECT_EQ(scene->nightFlg, 1);
    EXPECT_EQ(scene->timeCnt, 300);
    EXPECT_EQ(main->mainSoundFlg, 2);

    // A new game's writes: money at once, every slot's default, the application keys.
    const auto& data = main->so->data;
    EXPECT_EQ(data[keys::money], 200);
    for (const char* absent :
         {keys::dayCnt, keys::roomNum, keys::staffNum, keys::totalGuest, keys::kinenNo, keys::tutoFlg}) {
        EXPECT_FALSE(data.contains(absent)) << absent;
    }
    for (int i = 0; i < 36; ++i) {
        EXPECT_EQ(data[keys::roomTypeArray(i)], i < 2 ? 2 : 0);
        EXPECT_EQ(data[keys::roomGuestArray(i)], -1);
        EXPECT_EQ(data[keys::roomSerifNoArray(i)], -1);
    }
    for (int n = 0; n < 150; ++n)
        EXPECT_EQ(data[keys::serifCompArray(n)], 0);
    EXPECT_EQ(data[keys::pushFirst], 1);
    EXPECT_EQ(data[keys::soundNg], 0);

    // Something bought at night is written at once and survives.
    scene->addMoney(-50);
    scene->saveMoneyData();
    scene->roomTypeArray[1] = 5;
    scene->saveRoomType();
    scene->addStaff(1);
    h.frames(48);
    h.device.notices.onExit();
    EXPECT_EQ(h.device.exitCode, 0);
    const double played = main->playTime;
    EXPECT_GT(played, 0);

    main.reset();
    h.closeStore();
    main = std::make_unique<Main>(h.platform, Settings::fromBuild());
    EXPECT_DOUBLE_EQ(main->playTime, played);
    h.frames(10);
    // The second visit opens the full-screen advert; with no server its page never comes and
    // it gives up after 3 s.
    h.frames(24 * 3);
    ASSERT_EQ(main->ad_zengamen->x, -3000);
    tapCentre(h, *main->titleScene->startTap);
    ASSERT_EQ(main->mangaScene, nullptr) << "the story is shown once";
    ASSERT_NE(main->startScene, nullptr);
    h.frames(10);
    auto& again = *main->startScene;
    EXPECT_TRUE(again.ticking());
    EXPECT_EQ(again.nightFlg, 1);
    EXPECT_EQ(again.money, 150);
    EXPECT_EQ(again.dayCnt, 1);
    EXPECT_EQ(again.roomNum, 2);
    EXPECT_EQ(again.staffNum, 2);
    EXPECT_EQ(again.roomTypeArray[0], 2);
    EXPECT_EQ(again.roomTypeArray[1], 5);
    EXPECT_EQ(again.roomTypeArray[2], 0);
}

} // namespace
} // namespace vako
