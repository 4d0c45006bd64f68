// The room view, the money figure and the one-shot clips.
#include "inn_harness.hpp"

#include <gtest/gtest.h>

namespace vako::inntest {
namespace {

TEST(RoomView, TypesRanksAndBeds) {
    struct Row {
        int type;
        int backdropFrame;
        bool bedAndRank;
        std::string rank;
    };
    const Row rows[] = {
        {0, 1, false, "ランク:"},     {1, 2, false, "ランク:"},  {2, 3, true, "ランク:F"},
        {17, 18, true, "ランク:SSS"}, {18, 19, true, "SPECIAL"}, {21, 22, true, "VIP"},
    };
    InnHarness h;
    Room& r = h.room(0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        r._setType(row.type);
        EXPECT_EQ(r.haikei->currentFrame(), row.backdropFrame);
        EXPECT_EQ(r.futon_mc->currentFrame(), row.backdropFrame);
        EXPECT_EQ(r.futon_mc->visible, row.bedAndRank);
        EXPECT_EQ(r.rank_board->visible, row.bedAndRank);
        if (row.bedAndRank) {
            EXPECT_EQ(r.rank_text->text, row.rank);
        }
    }
}

TEST(RoomView, SidesOfTheCorridor) {
    InnHarness h;
    Room& even = h.room(0);
    Room& odd = h.room(1);
    EXPECT_EQ(even.rank_board->x, -195);
    EXPECT_GT(even.ichaGuest->scaleX, 0);
    EXPECT_GT(even.gal->scaleX, 0);
    EXPECT_EQ(odd.rank_board->x, 65);
    EXPECT_LT(odd.ichaGuest->scaleX, 0);
    EXPECT_LT(odd.gal->scaleX, 0);
    EXPECT_DOUBLE_EQ(odd.gal->x, even.gal->x + 1.5 * even.gal->width());
    const double galX = odd.gal->x;
    odd._set(&h.field(), 1); // laying out again changes nothing
    EXPECT_LT(odd.gal->scaleX, 0);
    EXPECT_DOUBLE_EQ(odd.gal->x, galX);
}

TEST(RoomView, SleepCoupleAndBed) {
    InnHarness h;
    Room& r = h.room(0);
    auto bedFrame = [&] {
        return dynamic_cast<platform::MovieClip&>(*r.futon_mc->getChildByName("_in")).currentFrame();
    };
    r.bedUsed();
    EXPECT_EQ(bedFrame(), 2);
    r._setType(5); // a renovation keeps the bed as it was
    EXPECT_EQ(bedFrame(), 2);
    r.startSleep(6); // a sleeper lies in a made bed
    EXPECT_EQ(bedFrame(), 1);
    EXPECT_TRUE(r.sleepGuest->visible);
    EXPECT_EQ(r.sleepGuest->currentFrame(), 7);
    r.endIcha(); // no couple scene: the sleeper stays as it is
    EXPECT_TRUE(r.sleepGuest->visible);
    r.endSleep();
    r.endIcha();
    EXPECT_FALSE(r.sleepGuest->visible);
    r.startSleep(6);
    r.startIcha(23);
    EXPECT_FALSE(r.sleepGuest->visible);
    EXPECT_EQ(r.ichaGuest->currentFrame(), 24);
    EXPECT_GE(r.gal->currentFrame(), 1);
    EXPECT_LE(r.gal->currentFrame(), 4);
    r.endIcha();
    EXPECT_TRUE(r.sleepGuest->visible);
    EXPECT_FALSE(r.ichaGuest->visible);
    EXPECT_FALSE(r.gal->visible);
    r.closeDoor();
    EXPECT_TRUE(r.door->visible);
    r.openDoor();
    EXPECT_FALSE(r.door->visible);
}

TEST(RoomView, EffectsPlayOnceAndHideAgain) {
    InnHarness h;
    Room& r = h.room(0);
    auto& stage = h.platform().stage;
    r.setRoomGomi();
    EXPECT_TRUE(r.gomi_mc->visible);
    r.deleteRoomGomi();
    EXPECT_FALSE(r.gomi_mc->visible);
    ASSERT_TRUE(r.souji_effect->visible);
    EXPECT_EQ(r.souji_effect->currentFrame(), 2);
    for (int i = 0; i < r.souji_effect->totalFrames() - 2; ++i)
        stage.frame();
    EXPECT_TRUE(r.souji_effect->visible);
    stage.frame(); // past its last frame: back on frame 1, stopped and hidden
    EXPECT_FALSE(r.souji_effect->visible);
    EXPECT_EQ(r.souji_effect->currentFrame(), 1);
    stage.frame();
    EXPECT_EQ(r.souji_effect->currentFrame(), 1);
}

TEST(PointEffect, ShowsTheAmountFor46FramesWhateverTheSpeed) {
    for (int speed : {1, 3}) {
        InnHarness h;
        auto& stage = h.platform().stage;
        h.field().setTenEff(100, 200, 800);
        PointEffect& e = *h.field().tenEff(0);
        EXPECT_TRUE(e.isActive());
        EXPECT_TRUE(e.visible);
        EXPECT_EQ(e.point_text->text, "800G");
        EXPECT_EQ(e.kage_text->text, "800G");
        EXPECT_EQ(e.x, 100);
        EXPECT_EQ(h.plays("CoinSound"), 1);
        int shown = 1; // frame 2, where it starts
        for (int f = 0; f < 60; ++f) {
            stage.frame();
            h.ticks(speed); // ticks do not move it
            if (e.visible) ++shown;
        }
        EXPECT_EQ(shown, 46);
        EXPECT_FALSE(e.isActive());
        EXPECT_EQ(e.currentFrame(), 1);
    }
}

TEST(PointEffect, AllTwentyBusyStillCredits) {
    InnHarness h;
    for (int i = 0; i < 20; ++i)
        h.field().setTenEff(0, 0, i);
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(h.field().tenEff(i)->isActive());
    h.startDay();
    h.scene().roomStatArray[0] = 2;
    h.scene().roomGuestArray[0] = 1;
    h.guest(0)._load(1, 0);
    int money = h.scene().money;
    h.field().payRoomService(0, 7);
    EXPECT_EQ(h.scene().money, money + 7);
    EXPECT_EQ(h.plays("CoinSound"), 21);
}

TEST(PoolsAndPieces, CreatedOnceAndIgnoringThePointer) {
    InnHarness h;
    int children = h.field().numChildren();
    h.field()._start(&h.scene()); // a second start makes no new actors
    EXPECT_EQ(h.field().numChildren(), children);
    EXPECT_FALSE(h.guest(0).mouseEnabled);
    EXPECT_FALSE(h.staff(0).mouseEnabled);
    EXPECT_FALSE(h.field().tenEff(0)->mouseEnabled);
    EXPECT_TRUE(h.guest(0).kiku_btn->mouseEnabled);
}

} // namespace
} // namespace vako::inntest
