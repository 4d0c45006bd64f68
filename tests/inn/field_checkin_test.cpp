// Check-in at the desk, room rates, arrivals and the room state cycle.
#include "inn_harness.hpp"

#include <gtest/gtest.h>

namespace vako::inntest {
namespace {

// One row of the check-in table: the state of the first four room slots, the type of the guest who
// asks, and the expected answer. wantRoom is -1 when the guest is refused. Rows are filled by
// position, so a field that is moved or inserted here shifts the values of every row.
struct CheckInCase {
    const char* what;
    int roomNum;
    std::array<int, 4> type, gomi, bed, stat;
    int charaType;
    int wantRoom;
    std::string wantLine;
};

TEST(FieldCheckIn, LowestQualifyingRoomWins) {
    const std::string welcome15 = "いらっしゃいませ。いっぱく15Gです。";
    // The two refusals differ. A free room with a bed that only needs garbage or bedding put right
    // gives the "being cleaned" line; if the rooms are taken or have no bed, the inn is full. The
    // VIP, type 23, is quoted ten times the ordinary rate: 10 * 15 = 150 G for a type-2 room.
    const CheckInCase cases[] = {
        {"first free room", 2, {2, 2, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, 3, 0, welcome15},
        {"garbage in room 0", 2, {2, 2, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, 3, 1, welcome15},
        {"used bed in room 0", 2, {2, 2, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}, 3, 1, welcome15},
        {"room 0 taken", 2, {2, 2, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 0, 0, 0}, 3, 1, welcome15},
        {"room 0 without a bed", 3, {1, 2, 2, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, 3, 1, welcome15},
        {"only bedless rooms",
         2,
         {1, 1, 0, 0},
         {0, 0, 0, 0},
         {0, 0, 0, 0},
         {0, 0, 0, 0},
         3,
         -1,
         "まんしつです。"},
        {"unbuilt slot is never given",
         2,
         {2, 2, 2, 0},
         {0, 0, 0, 0},
         {0, 0, 0, 0},
         {1, 1, 0, 0},
         3,
         -1,
         "まんしつです。"},
        {"rooms being put right",
         2,
         {2, 2, 0, 0},
         {1, 0, 0, 0},
         {0, 0, 0, 0},
         {0, 2, 0, 0},
         3,
         -1,
         "そうじちゅうです。しばらくおまちください。"},
        {"rate of the room's type",
         2,
         {7, 21, 0, 0},
         {0, 0, 0, 0},
         {0, 0, 0, 0},
         {0, 0, 0, 0},
         3,
         0,
         "いらっしゃいませ。いっぱく100Gです。"},
        {"VIP in a type-2 room",
         2,
         {2, 2, 0, 0},
         {0, 0, 0, 0},
         {0, 0, 0, 0},
         {0, 0, 0, 0},
         23,
         0,
         "いらっしゃいませ。いっぱく150Gです。"},
        {"VIP in a type-21 room",
         2,
         {21, 2, 0, 0},
         {0, 0, 0, 0},
         {0, 0, 0, 0},
         {0, 0, 0, 0},
         23,
         0,
         "いらっしゃいませ。いっぱく8000Gです。"},
    };
    for (const CheckInCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh inn for each row, so that a room let in one case is not already taken in the
        // next.
        InnHarness h;
        StartScene& s = h.scene();
        s.roomNum = c.roomNum;
        for (int i = 0; i < 4; ++i) {
            s.roomTypeArray[i] = c.type[i];
            s.roomGomiArray[i] = c.gomi[i];
            s.roomBedArray[i] = c.bed[i];
            s.roomStatArray[i] = c.stat[i];
        }
        // The arrays were written directly, so the field has to take up the new types before the
        // day starts. The day must be running as well, since at night checkIn refuses everybody.
        h.field().reloadRoomType();
        h.startDay();
        int checkInsBefore = s.checkIn;
        EXPECT_EQ(h.field().checkIn(c.charaType), c.wantRoom);
        EXPECT_EQ(s.lastDeskLine(), c.wantLine);
        // A successful check-in marks the room as let (1) and records the guest's type at once,
        // before any money is paid. A refusal must leave the day's count alone.
        if (c.wantRoom >= 0) {
            EXPECT_EQ(s.roomStatArray[c.wantRoom], 1);
            EXPECT_EQ(s.roomGuestArray[c.wantRoom], c.charaType);
            EXPECT_EQ(s.checkIn, checkInsBefore + 1);
        } else {
            EXPECT_EQ(s.checkIn, checkInsBefore);
        }
    }
}

// Room 0 is free but has garbage, so the first guest gets room 1. The second then finds only room
// 0 left and hears that cleaning is under way, not that the inn is full.
TEST(FieldCheckIn, SecondGuestIsTurnedAwayOnceBothRoomsAreTaken) {
    InnHarness h;
    StartScene& s = h.scene();
    s.roomGomiArray[0] = 1;
    h.field().reloadRoomType();
    h.startDay();
    EXPECT_EQ(h.field().checkIn(4), 1);
    EXPECT_EQ(h.field().checkIn(5), -1);
    EXPECT_EQ(s.lastDeskLine(), "そうじちゅうです。しばらくおまちください。");
}

// By night the refusal is silent: the desk line stays empty, whereas a refusal by day shows a
// message.
TEST(FieldCheckIn, AtNightNothingIsGivenAndNothingShown) {
    InnHarness h;
    ASSERT_EQ(h.scene().dayFlg, 0);
    EXPECT_EQ(h.field().checkIn(3), -1);
    EXPECT_EQ(h.scene().lastDeskLine(), "");
    EXPECT_EQ(h.scene().roomStatArray[0], 0);
}

TEST(FieldCheckIn, RateIsCollected24TicksAfterCheckInAtTheTypeOfThatMoment) {
    InnHarness h;
    h.startDay();
    h.letInNow();
    Guest& g = h.guest(0);
    // Stops on the very tick at which the room is let, so the 24 ticks up to the payment are
    // counted from here.
    ASSERT_TRUE(h.tickUntil([&] { return h.scene().roomStatArray[0] == 1; }));
    EXPECT_EQ(g.nowPoint, 1);
    int money = h.scene().money;
    h.scene().roomTypeArray[0] = 7; // renovated while the guest waits at the desk: rate 100
    // The 23 ticks and then the single one pin the delay from both sides. The rate is looked up at
    // payment: 100 G for type 7, not the 15 G that applied at check-in.
    h.ticks(23);
    EXPECT_EQ(h.scene().money, money);
    EXPECT_EQ(g.checkInFlg, 0);
    h.tick();
    EXPECT_EQ(g.checkInFlg, 1);
    EXPECT_EQ(h.scene().money, money + 100);
    EXPECT_EQ(h.scene().todayStayIncome, 100);
    EXPECT_EQ(g.targetPointNo, 4);
    EXPECT_TRUE(h.field().tenEff(0)->isActive());
    EXPECT_EQ(h.field().tenEff(0)->point_text->text, "100G");
    EXPECT_EQ(h.plays("CoinSound"), 1);
    EXPECT_EQ(h.plays("VipCoinSound"), 0);
}

TEST(FieldCheckIn, VipGuestPaysTenTimesWithTheVipCoinSound) {
    InnHarness h;
    // A count of 0 makes this a VIP day, on which the arrivals are of type 23. It is set before
    // the day starts.
    h.scene().vipDayCnt = 0;
    h.startDay();
    h.letInNow();
    ASSERT_TRUE(h.tickUntil([&] { return h.guest(0).checkInFlg == 1; }));
    EXPECT_EQ(h.guest(0).charaType, 23);
    // The starting 200 G plus ten times the 15 G rate.
    EXPECT_EQ(h.scene().money, 200 + 150);
    EXPECT_EQ(h.plays("VipCoinSound"), 1);
}

TEST(FieldCheckIn, TurnedAwayGuestWalksOutAndIsRemoved) {
    InnHarness h;
    h.scene().roomGomiArray[0] = 1;
    h.scene().roomGomiArray[1] = 1;
    h.startDay();
    h.letInNow();
    Guest& g = h.guest(0);
    // checkOutFlg also marks a guest who was refused and never had a room; roomNo stays -1. Such a
    // guest walks back to point 0 and leaves the pool without touching the money or the check-in
    // count.
    ASSERT_TRUE(h.tickUntil([&] { return g.checkOutFlg == 1; }));
    EXPECT_EQ(g.roomNo, -1);
    EXPECT_EQ(g.targetPointNo, 0);
    ASSERT_TRUE(h.tickUntil([&] { return !g.isActive(); }));
    EXPECT_EQ(h.scene().money, 200);
    EXPECT_EQ(h.scene().checkIn, 0);
    EXPECT_FALSE(g.visible);
}

TEST(FieldArrivals, EveryIntervalTicksByDayOnly) {
    InnHarness h;
    h.ticks(2000); // night: nobody comes, the count stands
    EXPECT_FALSE(h.guest(0).isActive());
    EXPECT_EQ(h.field().raitenCnt, 0);
    h.startDay();
    EXPECT_EQ(h.field().raitenKankaku, 96);
    // A tick compares the count before raising it. Ticks 1 to 96 take it from 0 to 96, and tick 97
    // sees 96, lets the guest in and restarts the count, adding itself: 1. The next guest
    // therefore needs only 96 more ticks, 95 to get from 1 to 96 and one to act on it.
    h.ticks(96);
    EXPECT_FALSE(h.guest(0).isActive());
    h.tick(); // the count reached 96
    EXPECT_TRUE(h.guest(0).isActive());
    EXPECT_EQ(h.field().raitenCnt, 1);
    h.ticks(95);
    EXPECT_FALSE(h.guest(1).isActive());
    h.tick();
    EXPECT_TRUE(h.guest(1).isActive());
}

TEST(FieldArrivals, TypesAreOrdinaryExceptOnVipDays) {
    for (int vip : {0, 3}) {
        InnHarness h;
        MyUtil::seed(7);
        h.scene().vipDayCnt = vip;
        h.buildRooms(36);
        h.startDay();
        // Thirty arrivals stay below the pool's 40 guests; with a full pool an arrival would be
        // skipped.
        for (int i = 0; i < 30; ++i) {
            h.letInNow();
            h.tick();
        }
        for (int i = 0; i < 30; ++i) {
            const Guest& g = h.guest(i);
            ASSERT_TRUE(g.isActive());
            if (vip == 0) {
                EXPECT_EQ(g.charaType, 23);
            } else {
                EXPECT_GE(g.charaType, 0);
                EXPECT_LE(g.charaType, 22);
            }
        }
    }
}

TEST(FieldArrivals, CheckOutAtTheDeskHoldsTheCount) {
    InnHarness h;
    h.startDay();
    h.field().raitenCnt = 50;
    // From here until checkOut the arrival count stands still, so 30 ticks leave it at 50. It goes
    // on from there rather than starting again: the next tick gives 51.
    h.field().startCheckOut();
    h.ticks(30);
    EXPECT_EQ(h.field().raitenCnt, 50);
    h.field().checkOut(0);
    h.tick();
    EXPECT_EQ(h.field().raitenCnt, 51);
}

TEST(FieldArrivals, AFullPoolSkipsTheArrivalAndRestartsTheCount) {
    InnHarness h;
    h.buildRooms(36);
    h.startDay();
    // Puts all 40 guests of the pool in use, so the arrival that is due finds nobody to send.
    for (int i = 0; i < 40; ++i)
        h.guest(i)._set(1);
    h.letInNow();
    h.tick();
    // The count restarts just as after a real arrival, so the missed guest is not tried again on
    // the next tick but a full interval later.
    EXPECT_EQ(h.field().raitenCnt, 1);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(h.guest(i).nowPoint, 0);
}

TEST(FieldRoomState, ACycleFromArrivalToCheckOut) {
    InnHarness h;
    MyUtil::seed(11);
    StartScene& s = h.scene();
    s.staffNum = 0; // nobody puts the room right behind the guest
    h.startDay();
    h.noArrivals();
    h.letInNow();
    Guest& g = h.guest(0);
    std::vector<int> states{s.roomStatArray[0]};
    // Records a state only when it differs from the last one. It runs inside the tickUntil
    // conditions, so changes are seen tick by tick there, but nothing is noted during the night
    // between the two loops.
    auto note = [&] {
        if (s.roomStatArray[0] != states.back()) states.push_back(s.roomStatArray[0]);
    };
    ASSERT_TRUE(h.tickUntil([&] {
        note();
        return g.roomInFlg == 1;
    }));
    EXPECT_EQ(s.roomStatArray[0], 2);
    EXPECT_TRUE(h.room(0).door->visible); // door closed with the guest inside
    h.endDay();
    h.startNight();
    EXPECT_EQ(g.freeStat, 1);
    EXPECT_TRUE(h.room(0).sleepGuest->visible);
    h.endNight();
    h.startDay();
    h.noArrivals(); // nobody else comes to the desk
    int checkOuts = s.checkOut;
    ASSERT_TRUE(h.tickUntil([&] {
        note();
        return !g.isActive();
    }));
    // Free, let, guest in the room, guest leaving, free again. The room counts as free although
    // its garbage and used bed remain, since there is no staff; checkIn would still not give it
    // out.
    EXPECT_EQ(states, (std::vector<int>{0, 1, 2, 3, 0}));
    EXPECT_EQ(s.roomGuestArray[0], -1);
    EXPECT_EQ(s.checkOut, checkOuts + 1);
    EXPECT_EQ(s.roomGomiArray[0], 1);
    EXPECT_EQ(s.roomBedArray[0], 1);
    EXPECT_EQ(s.lastDeskLine(), "またおたちよりください。");
}

} // namespace
} // namespace vako::inntest

namespace vako::inntest {
namespace {

// A skip empties a leaving guest's room at once; if the room is taken again before that guest
// checks out, its check-out must not take the room from the new guest.
TEST(FieldRoomState, LateCheckOutLeavesARetakenRoomToItsNewGuest) {
    InnHarness h;
    StartScene& s = h.scene();
    h.startDay();
    Guest& leaving = h.guest(0);
    // A guest of type 4 who holds room 0.
    leaving._load(4, 0);
    leaving.roomInFlg = 1;
    s.roomStatArray[0] = 0; // the skip, then staff put the room right
    s.roomGuestArray[0] = -1;
    ASSERT_EQ(h.field().checkIn(9), 0);
    // checkIn is given only a type and marks the room in the scene, so the guest who takes it is
    // tied to room 0 by hand.
    Guest& taker = h.guest(1);
    taker._set(9);
    taker.roomNo = 0;
    leaving.checkOutFlg = 1; // done at the desk
    h.field().checkOut(0);
    // Clearing the room without looking at who holds it now would leave 0 and -1 here, and a third
    // guest could be given the room.
    EXPECT_EQ(s.roomStatArray[0], 1);
    EXPECT_EQ(s.roomGuestArray[0], 9);
    EXPECT_EQ(h.field().getRoomGuestIndex(0), 1);
}

} // namespace
} // namespace vako::inntest
