// The guest's own rules: the departure morning, wandering inside its room and the screen,
// going to bed, and the collision rule between walking guests.
#include "inn_harness.hpp"

#include <gtest/gtest.h>

#include <set>

namespace vako::inntest {
namespace {

Guest& sleeper(InnHarness& h, int room, int type = 4) {
    h.scene().roomStatArray[room] = 2;
    h.scene().roomGuestArray[room] = type;
    Guest& g = h.guest(0);
    g._load(type, room);
    return g;
}

TEST(GuestDeparture, LeavesBetween702And706) {
    std::set<int> seen;
    InnHarness h;
    for (int seed = 1; seed <= 60; ++seed) {
        MyUtil::seed(seed);
        Guest& g = sleeper(h, 0);
        h.startDay();
        ASSERT_GE(g.roomOutTime, 421);
        ASSERT_LE(g.roomOutTime, 425);
        EXPECT_EQ(g.reqEndTime, g.roomOutTime - 60);
        EXPECT_EQ(g.stayFlg, 1);
        seen.insert(g.roomOutTime);
        g._delete();
    }
    EXPECT_EQ(seen, (std::set<int>{421, 422, 423, 424, 425}));
}

TEST(GuestDeparture, LeavesInTheTickTheClockPassesItsTime) {
    InnHarness h;
    h.scene().staffNum = 0;
    Guest& g = sleeper(h, 0);
    h.startDay();
    h.noArrivals();
    g.roomOutTime = 421;
    ASSERT_TRUE(h.tickUntil([&] { return h.scene().timeCnt == 422; }));
    // The clock moved to 422 at the start of this tick, and the guest left in it.
    EXPECT_EQ(h.scene().roomStatArray[0], 3);
    EXPECT_EQ(g.freeMode, 0);
    EXPECT_EQ(g.targetPointNo, 1);
    EXPECT_EQ(h.scene().roomBedArray[0], 1);
    EXPECT_EQ(h.scene().roomGomiArray[0], 1);
    EXPECT_FALSE(h.room(0).door->visible);
    EXPECT_FALSE(h.room(0).sleepGuest->visible);
    EXPECT_TRUE(g._in->visible);
}

TEST(GuestDeparture, CheckOutTakesSixTicksAtTheDeskAndHoldsArrivals) {
    InnHarness h;
    h.scene().staffNum = 0;
    Guest& g = sleeper(h, 0);
    h.startDay();
    g.roomOutTime = 421;
    ASSERT_TRUE(h.tickUntil([&] { return g.nowPoint == 1; }));
    // The tick of arrival at the desk is the first of six.
    EXPECT_EQ(g.checkOutCnt, 1);
    EXPECT_EQ(h.field().checkOutFlg, 1);
    EXPECT_EQ(g.mukiNo, 0);
    int count = h.field().raitenCnt;
    h.ticks(4);
    EXPECT_EQ(h.field().raitenCnt, count);
    EXPECT_EQ(h.scene().roomStatArray[0], 3);
    h.tick();
    EXPECT_EQ(g.checkOutFlg, 1);
    EXPECT_EQ(h.field().checkOutFlg, 0);
    EXPECT_EQ(h.scene().roomStatArray[0], 0);
    EXPECT_EQ(g.targetPointNo, 0);
    ASSERT_TRUE(h.tickUntil([&] { return !g.isActive(); }));
    EXPECT_EQ(g.roomNo, -1);
}

TEST(GuestDeparture, LoadedGuestEntersItsRoomOnItsFirstTick) {
    InnHarness h;
    h.scene().roomStatArray[0] = 1;
    h.scene().roomGuestArray[0] = 4;
    Guest& g = h.guest(0);
    g._load(4, 0);
    EXPECT_EQ(g.roomInFlg, 0);
    h.tick();
    EXPECT_EQ(h.scene().roomStatArray[0], 2);
    EXPECT_EQ(g.roomInFlg, 1);
}

TEST(GuestWander, StaysInsideTheRoomAndTheScreen) {
    for (int room : {0, 1, 8, 9}) {
        SCOPED_TRACE(room);
        InnHarness h;
        MyUtil::seed(5 + room);
        h.buildRooms(10);
        h.scene().staffNum = 0;
        h.startDay();
        h.noArrivals();
        h.freezeClock(600);
        Guest& g = h.guest(0);
        h.scene().roomStatArray[room] = 2;
        h.scene().roomGuestArray[room] = 3;
        g._load(3, room);
        g.freeStat = 0; // undecided: starts wandering at once
        g.bedFlg = 0;
        const double rx = h.field().getRoomX(room);
        const double ry = h.field().getRoomY(room);
        const double left = h.scene().stdX + 37.5;
        const double right = h.scene().stdX + h.scene().displayWidth - 37.5;
        double minX = g.x, maxX = g.x, minY = g.y, maxY = g.y;
        for (int t = 0; t < 30000; ++t) {
            g.freeStat = 2; // keep wandering
            h.tick();
            ASSERT_GT(g.x, rx - 185 + 37.5 - 4);
            ASSERT_LT(g.x, rx + 185 - 37.5 + 4);
            ASSERT_GE(g.x, left - 4);
            ASSERT_LE(g.x, right + 4);
            ASSERT_GT(g.y, ry - 100 + 75 - 4);
            ASSERT_LT(g.y, ry + 100 - 37.5 + 4);
            minX = std::min(minX, g.x);
            maxX = std::max(maxX, g.x);
            minY = std::min(minY, g.y);
            maxY = std::max(maxY, g.y);
        }
        EXPECT_EQ(g.nowPoint, h.field().getRoomPointNo(room)); // wandering keeps its point
        EXPECT_GT(maxX - minX, 100);                           // it did move about
        EXPECT_GT(maxY - minY, 40);
    }
}

TEST(GuestWander, GettingUpFacesDownFromTheBedOrFromWhereAWanderStopped) {
    for (const bool inBed : {true, false}) {
        SCOPED_TRACE(inBed ? "in bed" : "standing");
        InnHarness h;
        MyUtil::seed(17);
        h.buildRooms(4);
        h.scene().staffNum = 0;
        h.startDay();
        h.noArrivals();
        h.freezeClock(600);
        Guest& g = sleeper(h, 2);
        g.startDay();
        g.roomOutTime = 0; // stays all day
        if (!inBed) {
            // Stopped mid-stroke, facing left, to rest where it stands.
            h.field().endRoomChara(2);
            g.bedFlg = 0;
            g.setMuki(3);
            g.freeWalkCnt = 9;
        }
        int t = 0;
        for (; t < 100000 && g.freeStat == 1; ++t) {
            g.freeStatCnt = 120; // a draw in this tick
            h.tick();
        }
        ASSERT_EQ(g.freeStat, 2) << "never got up";
        EXPECT_EQ(g.getMuki(), 2);
        EXPECT_EQ(g.bedFlg, 0);
    }
}

// The visible band of other window shapes: a wanderer goes right up to whichever comes first,
// its room's wall or the band's edge, and never past it.
TEST(GuestWander, ReachesTheNearerOfTheWallAndTheBandsEdge) {
    struct Row {
        const char* window;
        int stdX, width;
    };
    const Row rows[] = {
        {"640 x 960", 0, 640},
        {"600 x 800", -40, 720},
        {"1280 x 800", -448, 1536},
    };
    for (const Row& row : rows) {
        for (int room : {0, 1}) { // right and left of the corridor
            SCOPED_TRACE(::testing::Message() << row.window << ", room " << room);
            InnHarness h;
            MyUtil::seed(77 + room);
            h.scene().staffNum = 0;
            h.startDay();
            h.noArrivals();
            h.freezeClock(600);
            // The field keeps the band the scene had when it started.
            h.field().stdX = row.stdX;
            h.field().displayWidth = row.width;
            Guest& g = sleeper(h, room);
            g.freeStat = 0;
            const double rx = h.field().getRoomX(room);
            const double left = std::max(rx - 185 + 37.5, row.stdX + 37.5);
            const double right = std::min(rx + 185 - 37.5, row.stdX + row.width - 37.5);
            double minX = g.x, maxX = g.x;
            for (int t = 0; t < 30000; ++t) {
                g.freeStat = 2;
                h.tick();
                minX = std::min(minX, g.x);
                maxX = std::max(maxX, g.x);
            }
            EXPECT_GT(minX, left);
            EXPECT_LT(minX, left + Guest::SPEED);
            EXPECT_LT(maxX, right);
            EXPECT_GT(maxX, right - Guest::SPEED);
        }
    }
}

TEST(GuestWander, StepRulesAtTheWalls) {
    // Each case: facing, start offset from the room centre, whether the 4-pixel step is taken.
    struct Row {
        int muki;
        double dx, dy;
        bool moves;
    };
    const Row rows[] = {
        {0, 0, -20, true}, {0, 0, -21, false}, // up: new y must stay > ry - 25
        {2, 0, 58, true},  {2, 0, 59, false},  // down: new y < ry + 62.5
        {1, 0, 0, true},   {3, 0, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.muki << " " << row.dx << "," << row.dy);
        InnHarness h;
        h.startDay();
        h.freezeClock(600);
        Guest& g = sleeper(h, 0);
        g.bedFlg = 0;
        g.freeStat = 2;
        g.roomInFlg = 1;
        const double rx = h.field().getRoomX(0), ry = h.field().getRoomY(0);
        g.x = rx + row.dx;
        g.y = ry + row.dy;
        g.setMuki(row.muki);
        g.freeWalkCnt = 5;
        g.freeStatCnt = 0;
        h.tick();
        bool moved = g.x != rx + row.dx || g.y != ry + row.dy;
        EXPECT_EQ(moved, row.moves);
        EXPECT_EQ(g.freeWalkCnt, 4); // a refused step still counts
    }
}

// Collision cases: guest 0 at (300, 500) facing `muki`; guest 1 at an offset with its facing.
TEST(GuestCollision, QueueingBehindAndPassingHeadOn) {
    struct Row {
        const char* what;
        int muki;
        double ox, oy;
        int omuki;
        bool blocked;
    };
    const Row rows[] = {
        {"up behind one going up", 0, 0, -74, 0, true},
        {"up, other 75 ahead", 0, 0, -75, 0, false},
        {"up, other going down (head-on)", 0, 0, -40, 2, false},
        {"up, other beside", 0, 74, -40, 0, true},
        {"up, other at 75 beside", 0, 75, -40, 0, false},
        {"right behind one going right", 1, 40, 0, 1, true},
        {"right, one facing up at the desk", 1, 40, 0, 0, true},
        {"right, one facing down", 1, 40, 10, 2, true},
        {"right, one facing left (head-on)", 1, 40, 0, 3, false},
        {"right, other behind", 1, -40, 0, 1, false},
        {"down behind one going down", 2, 0, 74, 2, true},
        {"down, other going up", 2, 0, 40, 0, false},
        {"left behind one going left", 3, -40, 0, 3, true},
        {"left, one facing up", 3, -40, 0, 0, true},
        {"left, one facing right (head-on)", 3, -40, 0, 1, false},
        {"same spot", 1, 0, 0, 1, false},
    };
    InnHarness h;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Guest& a = h.guest(0);
        Guest& b = h.guest(1);
        a._set(0);
        b._set(1);
        a.x = 300;
        a.y = 500;
        b.x = 300 + row.ox;
        b.y = 500 + row.oy;
        a.setMuki(row.muki);
        b.setMuki(row.omuki);
        EXPECT_EQ(h.field().isHitGuest(0, row.muki), row.blocked);
        b._delete();
        EXPECT_FALSE(h.field().isHitGuest(0, row.muki)); // inactive guests are no obstacle
        a._delete();
    }
    EXPECT_FALSE(h.field().isHitGuest(-1, 0));
    EXPECT_FALSE(h.field().isHitGuest(40, 0));
}

TEST(GuestCollision, AGuestSettledInItsRoomNeverBlocksTheWalkway) {
    // A queue walking down the corridor to the desk, and the guest of room 0 resting by the
    // corridor's edge, facing down, inside the box ahead of it.
    InnHarness h;
    Guest& walker = h.guest(1);
    walker._set(1);
    walker.x = 320;
    walker.y = 540;
    walker.setMuki(2);
    Guest& rester = sleeper(h, 0);
    rester.bedFlg = 0;
    rester.x = 391;
    rester.y = 580;
    rester.setMuki(2);
    rester.roomInFlg = 1;
    rester.freeMode = 1;
    EXPECT_FALSE(h.field().isHitGuest(1, 2));
    // Once it has left its room for the desk it walks the corridor like any other.
    rester.freeMode = 0;
    EXPECT_TRUE(h.field().isHitGuest(1, 2));
}

TEST(GuestCollision, RearGuestWaitsAndMovesOnWhenTheFrontOneHasGone) {
    InnHarness h;
    h.buildRooms(36);
    h.startDay();
    h.noArrivals();
    Guest& front = h.guest(0);
    Guest& rear = h.guest(1);
    // Both walk up the corridor to the top floor, the rear one 60 pixels behind.
    for (Guest* g : {&front, &rear}) {
        g->_set(2);
        g->checkInFlg = 1;
        g->roomNo = 35;
        g->myRoomPoint = 56;
        g->nowPoint = g->nextPointNo = 6;
        FieldPoint p = h.field().graph().pointPos(6);
        g->x = p.x;
        g->y = p.y;
        g->setWalk(56);
    }
    rear.y += 60;
    h.tick();
    EXPECT_EQ(rear.mukiNo, 0);
    front.setWalk(front.nowPoint); // the front one stops where it stands
    front.targetPointNo = front.nowPoint;
    double y = rear.y;
    h.ticks(10);
    EXPECT_EQ(rear.y, y) << "blocked less than 75 behind";
    front.x += 200; // steps aside
    h.tick();
    EXPECT_LT(rear.y, y);
}

} // namespace
} // namespace vako::inntest
