// Restoring the field from a saved game, nightfall and daybreak, shown slots and scenery,
// and taps on rooms.
#include "day_harness.hpp"
#include "inn_harness.hpp"

#include "store/SaveKeys.hpp"

#include <gtest/gtest.h>

namespace vako::inntest {
namespace {

TEST(FieldRestore, SavedGuestsGarbageAndBeds) {
    InnHarness h([](nlohmann::json& d) {
        d[keys::roomNum] = 4;
        for (int i = 0; i < 4; ++i)
            d[keys::roomTypeArray(i)] = 2;
        d[keys::roomGuestArray(0)] = 7;
        d[keys::roomStatArray(0)] = 2;
        d[keys::roomGuestArray(3)] = 23;
        d[keys::roomStatArray(3)] = 1;
        d[keys::roomGomiArray(1)] = 1;
        d[keys::roomBedArray(2)] = 3; // any positive count is a used bed
    });
    StartScene& s = h.scene();
    Guest& g0 = h.guest(0);
    Guest& g1 = h.guest(1);
    ASSERT_TRUE(g0.isActive());
    ASSERT_TRUE(g1.isActive());
    EXPECT_FALSE(h.guest(2).isActive());
    EXPECT_EQ(g0.roomNo, 0);
    EXPECT_EQ(g0.charaType, 7);
    EXPECT_EQ(g1.roomNo, 3);
    EXPECT_EQ(g1.charaType, 23);
    for (int r : {0, 3}) {
        EXPECT_TRUE(h.room(r).door->visible) << r;
        EXPECT_TRUE(h.room(r).sleepGuest->visible) << r;
        EXPECT_EQ(h.room(r).sleepGuest->currentFrame(), s.roomGuestArray[r] + 1);
    }
    EXPECT_FALSE(g0._in->visible);
    EXPECT_EQ(g1.nowPoint, 8);
    EXPECT_EQ(g1.x, h.field().getRoomX(3));
    EXPECT_TRUE(h.room(1).gomi_mc->visible);
    EXPECT_EQ(s.roomGomiArray[1], 1);
    EXPECT_EQ(s.roomBedArray[2], 1);
    auto* bed = dynamic_cast<platform::MovieClip*>(h.room(2).futon_mc->getChildByName("_in"));
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(bed->currentFrame(), 2);
    // Room states are left as saved until the guests' first tick.
    EXPECT_EQ(s.roomStatArray[3], 1);
    h.tick();
    EXPECT_EQ(s.roomStatArray[3], 2);
    EXPECT_EQ(s.roomStatArray[0], 2);
}

TEST(FieldNight, ConversationsDecideButtonsAndCoupleScenes) {
    InnHarness h;
    h.buildRooms(3);
    StartScene& s = h.scene();
    for (int r = 0; r < 3; ++r) {
        s.roomStatArray[r] = 2;
        s.roomGuestArray[r] = 10 + r;
        h.guest(r)._load(10 + r, r);
    }
    s.roomSerifNoArray = {};
    s.roomSerifNoArray[0] = 120; // couple scene, not yet heard
    s.roomSerifNoArray[1] = 40;
    s.roomSerifNoArray[2] = 130;
    s.roomSerifKidokuArray[2] = 1; // already heard tonight
    // A guest still walking in and one turned away are sent home.
    h.guest(3)._set(1);
    h.guest(4)._set(2);
    h.guest(4).checkOutFlg = 1;
    h.startNight();
    EXPECT_FALSE(h.guest(3).isActive());
    EXPECT_FALSE(h.guest(4).isActive());

    EXPECT_EQ(h.room(0).ichaFlg, 1);
    EXPECT_TRUE(h.room(0).ichaGuest->visible);
    EXPECT_EQ(h.room(0).ichaGuest->currentFrame(), 11);
    EXPECT_TRUE(h.room(0).gal->visible);
    EXPECT_FALSE(h.room(0).sleepGuest->visible);
    EXPECT_TRUE(h.guest(0).kiku_btn->visible);

    EXPECT_EQ(h.room(1).ichaFlg, 0);
    EXPECT_TRUE(h.room(1).sleepGuest->visible);
    EXPECT_TRUE(h.guest(1).kiku_btn->visible);

    EXPECT_EQ(h.room(2).ichaFlg, 0);
    EXPECT_TRUE(h.room(2).sleepGuest->visible);
    EXPECT_FALSE(h.guest(2).kiku_btn->visible);

    h.field().delRoomKikuBtn(1);
    EXPECT_FALSE(h.guest(1).kiku_btn->visible);
    h.field().endIchaRoom(0);
    EXPECT_EQ(h.room(0).ichaFlg, 0);
    EXPECT_TRUE(h.room(0).sleepGuest->visible);

    h.field().endIchaRoom(1); // no couple scene: nothing changes
    EXPECT_TRUE(h.room(1).sleepGuest->visible);

    h.endNight();
    EXPECT_FALSE(h.guest(0).kiku_btn->visible);
}

TEST(FieldNight, DayStartEndsCoupleScenesAndPostsTheStaff) {
    InnHarness h;
    StartScene& s = h.scene();
    s.staffNum = 3;
    s.roomStatArray[0] = 2;
    s.roomGuestArray[0] = 1;
    h.guest(0)._load(1, 0);
    s.roomSerifNoArray[0] = 101;
    h.startNight();
    ASSERT_EQ(h.room(0).ichaFlg, 1);
    h.endNight();
    h.startDay();
    EXPECT_EQ(h.room(0).ichaFlg, 0);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(h.staff(i).isActive(), i < 3) << i;
        if (i < 3) {
            EXPECT_EQ(h.staff(i).x, h.field().staffPoints[i]->x);
            EXPECT_EQ(h.staff(i).mukiNo, 3);
        }
    }
}

TEST(FieldSlots, ShownSlotsExpansionMarkAndScenery) {
    struct Row {
        int roomNum;
        int sotoFrame;
    };
    const Row rows[] = {{2, 1}, {3, 2}, {5, 3}, {35, 18}, {36, 18}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.roomNum);
        InnHarness h;
        h.buildRooms(row.roomNum);
        h.field().setSotoMc(row.roomNum);
        for (int i = 0; i < 36; ++i) {
            bool shown = row.roomNum == 36 || i <= row.roomNum;
            EXPECT_EQ(h.room(i).visible, shown) << i;
            EXPECT_EQ(h.room(i).zouchiku_mark->visible, i == row.roomNum) << i;
        }
        auto* soto = h.field().soto_mc;
        auto* haikei = dynamic_cast<platform::MovieClip*>(soto->getChildByName("haikei"));
        EXPECT_EQ(haikei->currentFrame(), row.sotoFrame);
        EXPECT_EQ(soto->y, h.field().getRoomY(row.roomNum - 1) - h.room(row.roomNum - 1).height() / 2);
        for (int i = 0; i < 7; ++i) {
            auto* mst = dynamic_cast<platform::MovieClip*>(soto->getChildByName("mst" + std::to_string(i)));
            EXPECT_GE(mst->currentFrame(), 1);
            EXPECT_LE(mst->currentFrame(), mst->totalFrames());
        }
    }
}

TEST(FieldSlots, InnkeeperAtTheDesk) {
    InnHarness h;
    auto* ch = h.field().front->getChildByName("ch");
    h.field().delFrontChara();
    EXPECT_FALSE(ch->visible);
    h.field().setFrontChara();
    EXPECT_TRUE(ch->visible);
}

// A press on a room and a release moved by (dx, dy) on the scene.
TEST(FieldTaps, MovementWithinTapZureOpensTheRoom) {
    struct Row {
        int roomNum;
        int slot;
        double dx, dy;
        bool opens;
    };
    const Row rows[] = {
        {2, 0, 0, 0, true},   {2, 1, 12, 16, true}, {2, 0, 15, 15, false},
        {2, 0, -20, 0, true}, {2, 0, 0, 21, false}, {5, 5, 0, 0, true}, // the first unbuilt slot
        {5, 6, 0, 0, false},                                            // hidden: not tappable
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "slot " << row.slot << " moved " << row.dx << "," << row.dy);
        InnHarness h;
        h.buildRooms(row.roomNum);
        h.field().y = 1000 - h.field().getRoomY(row.slot) - 400; // the slot in view
        platform::Point at = h.room(row.slot).localToGlobal({0, 0});
        auto& stage = h.platform().stage;
        stage.pointerDown(at.x, at.y);
        stage.pointerMove(at.x + row.dx, at.y + row.dy);
        stage.pointerUp(at.x + row.dx, at.y + row.dy);
        EXPECT_EQ(h.plays("ClickSound") == 1, row.opens);
        EXPECT_EQ(h.field().tapRoomNo, -1);
    }
}

// A finger pressed on a room and let go over the speed button, which lies over the field:
// the field hears no release, so the press stays recorded and nothing opens. The next release
// on the field, far from the press, clears it without opening the room.
TEST(FieldTaps, PressReleasedOffTheFieldStaysRecorded) {
    daytest::DayHarness h;
    h.start();
    StartScene& s = h.scene();
    h.beginDay();
    h.tp.step(1);
    CharaField& field = *s.chara_field;
    auto hits = [&](double x, double y, const platform::DisplayObject* what) {
        for (platform::DisplayObject* o = h.tp.stage.hitTarget(x, y); o; o = o->parent())
            if (o == what) return true;
        return false;
    };
    auto onField = [&](double x, double y) { return hits(x, y, &field); };
    const platform::Point at = field.room(1)->localToGlobal({0, 0});
    const platform::Point button = s.speed_btn->localToGlobal({0, 0});
    ASSERT_TRUE(hits(button.x, button.y, s.speed_btn));
    ASSERT_FALSE(onField(button.x, button.y));
    const int clicks = h.plays("ClickSound");

    h.tp.press(at.x, at.y);
    h.tp.step(1);
    EXPECT_EQ(field.tapRoomNo, 1);
    h.tp.move(button.x, button.y);
    h.tp.step(1);
    h.tp.release(button.x, button.y);
    EXPECT_EQ(field.tapRoomNo, 1);
    EXPECT_EQ(h.plays("ClickSound"), clicks);
    EXPECT_EQ(s.speedMode, 0) << "buttons act on the finger going down";

    // A press on the corridor, away from any room, released where it went down.
    const double cx = 320, cy = at.y + 300;
    ASSERT_TRUE(onField(cx, cy));
    h.tp.tap(cx, cy);
    EXPECT_EQ(field.tapRoomNo, -1);
    EXPECT_EQ(h.plays("ClickSound"), clicks);
}

} // namespace
} // namespace vako::inntest
