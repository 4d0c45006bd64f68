// Requests, service pay and the staff's jobs.
#include "inn_harness.hpp"

#include <gtest/gtest.h>

namespace vako::inntest {
namespace {

// Puts guest 0 of `type` into room 0 (of room type `roomType`) as if it had walked in.
Guest& seat(InnHarness& h, int roomType, int type) {
    h.scene().roomTypeArray[0] = roomType;
    // State 1 is a room that is taken but not yet entered; the guest's first tick turns it into 2.
    h.scene().roomStatArray[0] = 1;
    h.scene().roomGuestArray[0] = type;
    h.field().reloadRoomType();
    Guest& g = h.guest(0);
    g._load(type, 0);
    g.reqEndTime = h.scene().DAY_END_TIME - 60; // as on the day of arrival
    return g;
}

TEST(ServicePay, ShrinksWithTheWait) {
    struct Row {
        int roomType; // rate
        int count;
        int pay, vipPay;
    };
    // Pay falls as the count nears 600 but not below 1: type 21 gives 159 at count 1, 80 at 300
    // and 1 at 599. A VIP pays ten times the whole-number pay, so that 1 becomes 10.
    const Row rows[] = {
        {2, 1, 2, 20},     {2, 300, 1, 10},    {2, 599, 1, 10},    {4, 1, 5, 50},
        {7, 120, 16, 160}, {21, 1, 159, 1590}, {21, 300, 80, 800}, {21, 599, 1, 10},
    };
    for (const Row& row : rows) {
        for (bool vip : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << "type " << row.roomType << " count " << row.count << (vip ? " VIP" : ""));
            InnHarness h;
            h.scene().staffNum = 0;
            h.startDay();
            Guest& g = seat(h, row.roomType, vip ? 23 : 5);
            h.field().setFoodRequest(0);
            // The guest's flag and count are set by hand, which skips the random draw and lets
            // each row choose how long the guest has waited.
            g.reqFlg = 1;
            g.foodCnt = row.count;
            int money = h.scene().money;
            h.field().setRoomFood(0);
            int want = vip ? row.vipPay : row.pay;
            EXPECT_EQ(h.scene().money - money, want);
            EXPECT_EQ(h.scene().todayServiceIncome, want);
            // Serving closes the request on both sides, the room's flag and the guest's own flag
            // and count, so the two still agree afterwards.
            EXPECT_EQ(h.scene().roomFoodRequestArray[0], 0);
            EXPECT_EQ(g.reqFlg, 0);
            EXPECT_EQ(g.foodCnt, 0);
            EXPECT_EQ(h.plays("StarSound"), 1);
            EXPECT_TRUE(g.hoshi_fukidashi->visible);
        }
    }
}

TEST(ServicePay, CleaningPaysOnlyWhileTheRequestIsOpen) {
    for (bool open : {true, false}) {
        SCOPED_TRACE(open ? "open request" : "expired request");
        InnHarness h;
        h.startDay();
        Guest& g = seat(h, 2, 5);
        // The garbage lies there in both passes and is cleared with the same sound; only the
        // request differs. The 2 earned at count 1 therefore come from the request, not from the
        // cleaning.
        h.field().setRoomGomi(0);
        if (open) {
            h.field().setSoujiRequest(0);
            g.reqFlg = 1;
            g.soujiCnt = 1;
        }
        int money = h.scene().money;
        h.field().deleteRoomGomi(0);
        EXPECT_EQ(h.scene().money - money, open ? 2 : 0);
        EXPECT_EQ(h.scene().roomGomiArray[0], 0);
        EXPECT_EQ(h.scene().roomSoujiRequestArray[0], 0);
        EXPECT_EQ(h.plays("KiraSound"), 1);
    }
}

TEST(ServicePay, VipDayServicePlaysTheVipCoinSound) {
    InnHarness h;
    // Count 0 makes this a VIP day, and it is set before the day starts.
    h.scene().vipDayCnt = 0;
    h.startDay();
    Guest& g = seat(h, 2, 23);
    h.field().setFoodRequest(0);
    g.reqFlg = 1;
    g.foodCnt = 1;
    h.field().setRoomFood(0);
    // The VIP sound comes on top of the ordinary coin sound and does not replace it.
    EXPECT_EQ(h.plays("VipCoinSound"), 1);
    EXPECT_EQ(h.plays("CoinSound"), 1);
}

TEST(GuestRequest, RaisedAtRandomExpiresAfter600TicksWithTheGauge) {
    InnHarness h;
    MyUtil::seed(1234);
    h.scene().staffNum = 0;
    h.startDay();
    h.noArrivals();
    // The clock stands still, so the long wait for a draw and the 600 ticks of the request cannot
    // run into the evening limit.
    h.freezeClock(600); // 10:00
    Guest& g = seat(h, 2, 5);
    h.tick(); // enters the room
    ASSERT_EQ(h.scene().roomStatArray[0], 2);
    int t = 0;
    ASSERT_TRUE(h.tickUntil([&] {
        ++t;
        return g.reqFlg == 1;
    }));
    // The draw picks cleaning or food. The chosen counter already stands at 1 in the tick that
    // raises the request, so every later count is one ahead of the ticks run since.
    const bool souji = g.soujiCnt == 1;
    ASSERT_TRUE(souji || g.foodCnt == 1);
    EXPECT_EQ(h.plays("BellSound"), 1);
    EXPECT_FALSE(h.room(0).door->visible); // door opens for the request
    auto* balloon = souji ? g.souji_fukidashi : g.food_fukidashi;
    EXPECT_TRUE(balloon->visible);
    EXPECT_EQ((souji ? h.scene().roomSoujiRequestArray : h.scene().roomFoodRequestArray)[0], 1);
    EXPECT_EQ(h.scene().roomGomiArray[0], souji ? 1 : 0);

    // 1 + 299 = 300, half of the 600 ticks, so the gauge should stand at half its full height: 55
    // * 300 / 600 = 27.5.
    h.ticks(299);
    int count = souji ? g.soujiCnt : g.foodCnt;
    EXPECT_EQ(count, 300);
    auto* gauge = balloon->getChildByName("gauge");
    EXPECT_NEAR(gauge->height(), 55.0 * 300 / 600, 0.01);

    h.ticks(298);
    EXPECT_EQ(g.reqFlg, 1); // count 598
    h.ticks(1);
    EXPECT_EQ(g.reqFlg, 1); // count 599: the last tick it can be served
    h.ticks(1);             // count 600: expired
    EXPECT_EQ(g.reqFlg, 0);
    EXPECT_EQ(g.soujiCnt + g.foodCnt, 0);
    EXPECT_FALSE(balloon->visible);
    EXPECT_TRUE(g.fuman_fukidashi->visible);
    EXPECT_TRUE(h.room(0).door->visible);
    EXPECT_EQ(h.scene().roomSoujiRequestArray[0] + h.scene().roomFoodRequestArray[0], 0);
    EXPECT_EQ(h.scene().roomGomiArray[0], souji ? 1 : 0); // expired cleaning leaves its garbage
    // An expired request pays nothing.
    EXPECT_EQ(h.scene().money, 200);
}

TEST(GuestRequest, NoneFrom18OnButStillAt1759) {
    // 1079 is 17:59 and 1080 is 18:00, the two minutes on either side of the limit that seat()
    // gives the guest.
    for (int minute : {1079, 1080}) {
        SCOPED_TRACE(minute);
        InnHarness h;
        MyUtil::seed(99);
        h.scene().staffNum = 0;
        h.startDay();
        h.freezeClock(minute);
        Guest& g = seat(h, 2, 5);
        // The tick limit has to be large for "none raised" to mean anything: at 1 draw in 1000,
        // 20000 ticks without a request have odds of about e^-20.
        bool raised = h.tickUntil([&] { return g.reqFlg == 1; }, 20000);
        EXPECT_EQ(raised, minute == 1079);
    }
}

TEST(GuestRequest, DayEndWithdrawsOpenRequests) {
    InnHarness h;
    h.startDay();
    Guest& g = seat(h, 2, 5);
    // This tick takes the guest into its room, so the request below belongs to a room in state 2.
    h.tick();
    h.field().setFoodRequest(0);
    g.reqFlg = 1;
    g.foodCnt = 10;
    h.endDay();
    EXPECT_EQ(g.reqFlg, 0);
    EXPECT_EQ(h.scene().roomFoodRequestArray[0], 0);
    EXPECT_FALSE(g.food_fukidashi->visible);
}

TEST(StaffJobs, LowestRoomFirstAndNoRoomHeldTwice) {
    InnHarness h;
    h.buildRooms(8);
    CharaField& f = h.field();
    // Garbage, an unmade bed and an open food request each count as trouble on their own. The
    // rooms are flagged out of order to show that the lowest number wins, not the first one set.
    h.scene().roomGomiArray[5] = 1;
    h.scene().roomBedArray[2] = 1;
    h.scene().roomFoodRequestArray[7] = 1;
    struct Row {
        int staff;
        int want;
    };
    // The rows run in order and build on each other. By the time staff 3 asks, rooms 2, 5 and 7
    // are all held, so it gets -1; 8 and -1 lie outside the staff numbers 0 to 7.
    const Row rows[] = {{0, 2}, {1, 5}, {1, 7}, {2, 5}, {3, -1}, {8, -1}, {-1, -1}};
    for (const Row& row : rows)
        EXPECT_EQ(f.getTantouRoom(row.staff), row.want) << "staff " << row.staff;
    // Staff 1 asked twice: its own room 5 counts as held, so it moved on to 7, and 5 went to 2.
    EXPECT_EQ(f.staffTantouRoom[1], 7);
    EXPECT_EQ(f.staffTantouRoom[3], -1);
    // Releasing drops only the hold. Room 2 still has its unmade bed, so it is on offer again and
    // goes to staff 3.
    f.releaseTantouRoom(0);
    EXPECT_EQ(f.staffTantouRoom[0], -1);
    EXPECT_EQ(f.getTantouRoom(3), 2);
    // 36 and -1 are the first numbers outside the rooms 0 to 35; they must answer false.
    EXPECT_FALSE(f.isTroubleRoom(36));
    EXPECT_FALSE(f.isTroubleRoom(-1));
}

TEST(StaffJobs, TwoIdleStaffOneRoom) {
    InnHarness h;
    h.scene().staffNum = 2;
    h.startDay();
    h.noArrivals();
    h.scene().roomGomiArray[1] = 1;
    h.tick();
    // Staff 0 takes the only room within the tick, so staff 1 finds it held and stays at its
    // standing point without a target.
    EXPECT_EQ(h.staff(0).targetRoomNo, 1);
    EXPECT_EQ(h.staff(1).targetRoomNo, -1);
    EXPECT_EQ(h.staff(1).nowPoint, Staff::STD_POINT_NO);
}

TEST(StaffJobs, RouteWorkInOneTickAndBack) {
    InnHarness h;
    h.buildRooms(4);
    h.startDay();
    h.noArrivals();
    Staff& st = h.staff(0);
    h.scene().roomGomiArray[3] = 1;
    h.scene().roomBedArray[3] = 1;
    // Holds each point once, in the order reached: a new entry is added only when the point
    // differs from the last one.
    std::vector<int> route{st.nowPoint};
    ASSERT_TRUE(h.tickUntil([&] {
        if (st.nowPoint != route.back()) route.push_back(st.nowPoint);
        return st.nowPoint == 8;
    }));
    EXPECT_EQ(route, (std::vector<int>{100, 2, 3, 6, 8}));
    // All of it in the tick of arrival; the room takes a guest from that tick on.
    EXPECT_EQ(h.scene().roomGomiArray[3], 0);
    EXPECT_EQ(h.scene().roomBedArray[3], 0);
    // moveStat 2 is the way back to point 100. The hold on the room has already ended here, with
    // the work and not with the return.
    EXPECT_EQ(st.moveStat, 2);
    EXPECT_EQ(st.targetPointNo, 100);
    EXPECT_EQ(h.field().staffTantouRoom[0], -1);
    // One sound for the garbage and one for the bed.
    EXPECT_EQ(h.plays("KiraSound"), 2);
    route = {st.nowPoint};
    ASSERT_TRUE(h.tickUntil([&] {
        if (st.nowPoint != route.back()) route.push_back(st.nowPoint);
        return st.nowPoint == 100;
    }));
    EXPECT_EQ(route, (std::vector<int>{8, 6, 3, 2, 100}));
    EXPECT_EQ(st.moveStat, 0);
    EXPECT_EQ(st.mukiNo, 3);
    // Point 100 is shared by the staff, but each returns to its own place there, given by
    // staffPoints.
    EXPECT_EQ(st.x, h.field().staffPoints[0]->x);
    EXPECT_EQ(st.y, h.field().staffPoints[0]->y);
}

TEST(StaffJobs, WalksItsOwnLineToTheCorridor) {
    InnHarness h;
    h.buildRooms(3);
    h.scene().staffNum = 3;
    h.startDay();
    h.noArrivals();
    // Three rooms in trouble for three staff: lowest room first leaves room 2 for staff 2, so that
    // it has a reason to walk.
    for (int r = 0; r < 3; ++r)
        h.scene().roomGomiArray[r] = 1;
    Staff& st = h.staff(2);
    ASSERT_TRUE(h.tickUntil([&] { return st.nowPoint == 2; }));
    EXPECT_EQ(st.targetRoomNo, 2);
    // On reaching point 2 it has taken that point's x but kept the y of its own standing place.
    EXPECT_EQ(st.y, h.field().staffPoints[2]->y);
    EXPECT_EQ(st.x, h.field().graph().pointPos(2).x);
}

TEST(StaffJobs, GivesUpAnExpiredJobAtTheNextPoint) {
    InnHarness h;
    h.buildRooms(12);
    h.scene().staffNum = 1;
    h.startDay();
    h.noArrivals();
    Staff& st = h.staff(0);
    h.scene().roomFoodRequestArray[10] = 1; // point 19, floor 5
    ASSERT_TRUE(h.tickUntil([&] { return st.nowPoint == 9; }));
    h.scene().roomFoodRequestArray[10] = 0; // the request expired
    // The job is gone while the staff is leaving point 9, yet it still walks on to 12 and turns
    // back only there, never between two points.
    ASSERT_TRUE(h.tickUntil([&] { return st.nowPoint != 9; }));
    EXPECT_EQ(st.nowPoint, 12);
    EXPECT_EQ(st.targetRoomNo, -1);
    EXPECT_EQ(st.moveStat, 2);
    EXPECT_EQ(st.targetPointNo, 100);
    EXPECT_EQ(h.field().staffTantouRoom[0], -1);
}

TEST(StaffJobs, TakesANewJobOnTheWayBack) {
    InnHarness h;
    h.buildRooms(12);
    h.startDay();
    h.noArrivals();
    Staff& st = h.staff(0);
    h.scene().roomGomiArray[10] = 1;
    ASSERT_TRUE(h.tickUntil([&] { return st.moveStat == 2; }));
    ASSERT_TRUE(h.tickUntil([&] { return st.nowPoint == 12; }));
    // The new trouble appears while the staff is at 12 heading home. It must turn off at 9 for the
    // room, without going back to 100 first.
    h.scene().roomGomiArray[5] = 1; // point 11, off junction 9
    std::vector<int> route{st.nowPoint};
    ASSERT_TRUE(h.tickUntil([&] {
        if (st.nowPoint != route.back()) route.push_back(st.nowPoint);
        return h.scene().roomGomiArray[5] == 0;
    }));
    EXPECT_EQ(route, (std::vector<int>{12, 9, 11}));
}

TEST(StaffJobs, DayEndDropsEveryJob) {
    InnHarness h;
    h.scene().staffNum = 2;
    h.startDay();
    h.scene().roomGomiArray[0] = 1;
    h.tick();
    ASSERT_EQ(h.field().staffTantouRoom[0], 0);
    h.endDay();
    // Goes through all 8 staff, not just the 2 employed, since the holds of the others must be -1
    // as well.
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(h.staff(i).isActive());
        EXPECT_EQ(h.field().staffTantouRoom[i], -1);
        EXPECT_EQ(h.staff(i).nowPoint, 100);
    }
    EXPECT_EQ(h.scene().roomGomiArray[0], 1); // still in trouble for tomorrow
}

} // namespace
} // namespace vako::inntest
