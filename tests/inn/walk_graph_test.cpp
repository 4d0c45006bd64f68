// The walking graph and the route step rule, on a layout shaped like the inn's: floors 200
// apart stacking upwards, even rooms right of the corridor and odd rooms left of it.
#include "inn/RouteWalk.hpp"
#include "inn/WalkGraph.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace vako {
namespace {

// The corridor's x, shared by ROUKA, the room offsets in innGraph and the junction checks. Rooms
// lie 215 either side of it, at 535 and 105.
constexpr int ROUKA_X = 320;
constexpr FieldPoint ENTER{600, 860};
// FRONT to ROUKA differs on both axes, so a walker on that segment covers x in steps and takes its
// y on arrival.
constexpr FieldPoint FRONT{420, 860};
constexpr FieldPoint ROUKA{ROUKA_X, 760};

// Returned by value, so a test may overwrite points in its own graph without touching another
// test's.
WalkGraph innGraph() {
    std::array<FieldPoint, WalkGraph::ROOM_MAX> rooms{};
    // Two rooms share a floor through r / 2, and y shrinks going up. Room 5 is odd on floor 2, so
    // it lands at x = 320 - 215 = 105 and y = 620 - 400 = 220.
    for (int r = 0; r < WalkGraph::ROOM_MAX; ++r)
        rooms[r] = {r % 2 == 0 ? ROUKA_X + 215 : ROUKA_X - 215, 620 - 200 * (r / 2)};
    WalkGraph g;
    g.build(ENTER, FRONT, ROUKA, rooms);
    return g;
}

// A walker on the bare graph, as guests walk it.
struct TestWalker {
    // Must be set before standOn or route, which both read positions through it. The route
    // functions use this struct's members by name, so renaming one here breaks the build.
    const WalkGraph* graph = nullptr;
    int nowPoint = 0, nextPointNo = 0, targetPointNo = 0, targetX = 0, targetY = 0, targetFlg = 0,
        walkCnt = 0, mukiNo = 0;
    int SPEED = 4;
    int px = 0, py = 0;

    // Works out only the next hop from the point last reached. A whole route comes from asking
    // again at each point.
    int chooseNextPoint() const { return nextPointTowards(*graph, nowPoint, targetPointNo); }
    FieldPoint walkPointPos(int p) const { return graph->pointPos(p); }
    int walkX() const { return px; }
    int walkY() const { return py; }
    void setWalkPos(int x, int y) {
        px = x;
        py = y;
    }
    void setMuki(int n) { mukiNo = n; }

    // Makes current, next and target point equal, so no journey is pending, and copies the point's
    // position. Points edited in the graph afterwards do not move the walker.
    void standOn(int point) {
        nowPoint = nextPointNo = targetPointNo = point;
        FieldPoint p = graph->pointPos(point);
        px = p.x;
        py = p.y;
    }
    // The points reached on the way to `target`, starting with the one it stands on.
    std::vector<int> route(int target) {
        routeSetWalk(*this, target, true);
        // Seeded before the first step, so a route to the point already stood on gives just that
        // point, as the 7 to 7 row expects.
        std::vector<int> points{nowPoint};
        // The cap turns a walker that never arrives into a failed comparison instead of a hang.
        // The longest row, 56 to 0, needs about a thousand ticks at speed 4.
        for (int tick = 0; tick < 10000 && nowPoint != targetPointNo; ++tick) {
            int before = nowPoint;
            routeStep(*this);
            if (nowPoint != before) points.push_back(nowPoint);
        }
        return points;
    }
};

TEST(WalkGraph, NeighbourLists) {
    WalkGraph g = innGraph();
    struct Row {
        int point;
        std::vector<int> neighbours;
    };
    // Junctions are points 3, 6, up to 54, each followed by its floor's even and odd room. Point 3
    // is the lowest and joins the corridor point 2, 6 and 51 show the middle pattern, and 54 is
    // the top with nothing above it.
    const Row rows[] = {
        {0, {1}},   {1, {0, 2}},       {2, {1, 3}}, {3, {2, 4, 5, 6}},      {4, {3}},
        {5, {3}},   {6, {3, 7, 8, 9}}, {7, {6}},    {51, {48, 52, 53, 54}}, {54, {51, 55, 56}},
        {55, {54}}, {56, {54}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.point);
        const auto& n = g.movePointTree[row.point];
        // The neighbours in a row are distinct, so an equal count plus each one being found proves
        // the list holds exactly these. Their order is left open.
        ASSERT_EQ(n.num, static_cast<int>(row.neighbours.size()));
        for (int p : row.neighbours)
            EXPECT_TRUE(g.isNextPoint(row.point, p)) << p;
    }
    // Every edge is listed at both ends.
    for (int a = 0; a < WalkGraph::POINT_NUM_MAX; ++a)
        for (int i = 0; i < g.movePointTree[a].num; ++i)
            EXPECT_TRUE(g.isNextPoint(g.movePointTree[a].point[i], a));
}

TEST(WalkGraph, QueriesAndOutOfRangeAnswers) {
    WalkGraph g = innGraph();
    struct Row {
        const char* what;
        int got;
        int want;
    };
    // A point out of range comes back unchanged from the min and max queries, while a bad room
    // gives 0 for point, x and y. Room r maps to point 4 + 3 * (r / 2) + r % 2, so room 35 gives 4
    // + 51 + 1 = 56. Booleans are widened to int to share the table.
    const Row rows[] = {
        {"getNextPointMax(54)", g.getNextPointMax(54), 56},
        {"getNextPointMin(54)", g.getNextPointMin(54), 51},
        {"getNextPointMin(3)", g.getNextPointMin(3), 2},
        {"getNextPointMax(3)", g.getNextPointMax(3), 6},
        {"getNextPointMax(0)", g.getNextPointMax(0), 1},
        {"getNextPointMax(57)", g.getNextPointMax(57), 57},
        {"getNextPointMin(-1)", g.getNextPointMin(-1), -1},
        {"getRoomPointNo(-1)", g.getRoomPointNo(-1), 0},
        {"getRoomPointNo(36)", g.getRoomPointNo(36), 0},
        {"getRoomPointNo(0)", g.getRoomPointNo(0), 4},
        {"getRoomPointNo(1)", g.getRoomPointNo(1), 5},
        {"getRoomPointNo(2)", g.getRoomPointNo(2), 7},
        {"getRoomPointNo(35)", g.getRoomPointNo(35), 56},
        {"getRoomX(36)", g.getRoomX(36), 0},
        {"getRoomY(-1)", g.getRoomY(-1), 0},
        {"getRoomX(0)", g.getRoomX(0), ROUKA_X + 215},
        {"getRoomX(1)", g.getRoomX(1), ROUKA_X - 215},
        {"getRoomY(35)", g.getRoomY(35), 620 - 200 * 17},
        {"isNextPoint(54, 57)", g.isNextPoint(54, 57), false},
        {"isNextPoint(-1, 0)", g.isNextPoint(-1, 0), false},
        {"isNextPoint(3, 4)", g.isNextPoint(3, 4), true},
        {"isNextPoint(4, 5)", g.isNextPoint(4, 5), false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.want) << row.what;
}

TEST(WalkGraph, JunctionsSitOnTheCorridorAtTheirFloor) {
    WalkGraph g = innGraph();
    // The 36 rooms make 18 floors. Floor k pairs junction 3 + 3k with room 2k, so the last pass
    // compares junction 54 with room 34.
    for (int k = 0; k < 18; ++k) {
        EXPECT_EQ(g.movePointArray[3 + 3 * k].x, ROUKA_X);
        EXPECT_EQ(g.movePointArray[3 + 3 * k].y, g.getRoomY(2 * k));
    }
    EXPECT_EQ(g.movePointArray[0], ENTER);
    EXPECT_EQ(g.movePointArray[1], FRONT);
    EXPECT_EQ(g.movePointArray[2], ROUKA);
}

TEST(RouteStep, RoutesBetweenSamplePoints) {
    WalkGraph g = innGraph();
    struct Row {
        int from, to;
        std::vector<int> route;
    };
    // Rooms connect only through their junction, so even neighbours on one floor, such as 5 and 4,
    // go by way of 3. Both directions of 1 and 20 are listed because the next hop is chosen
    // differently going up and down.
    const Row rows[] = {
        {20, 1, {20, 18, 15, 12, 9, 6, 3, 2, 1}},
        {1, 20, {1, 2, 3, 6, 9, 12, 15, 18, 20}},
        {4, 8, {4, 3, 6, 8}},
        {5, 4, {5, 3, 4}},
        {56, 55, {56, 54, 55}},
        {0, 4, {0, 1, 2, 3, 4}},
        {56, 0, {56, 54, 51, 48, 45, 42, 39, 36, 33, 30, 27, 24, 21, 18, 15, 12, 9, 6, 3, 2, 1, 0}},
        {7, 7, {7}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.from << " -> " << row.to);
        TestWalker w;
        w.graph = &g;
        w.standOn(row.from);
        EXPECT_EQ(w.route(row.to), row.route);
        // The walker must end exactly on the point although 215 is not a multiple of the speed: 53
        // steps of 4 leave 3 over.
        FieldPoint end = g.pointPos(row.to);
        EXPECT_EQ(w.px, end.x);
        EXPECT_EQ(w.py, end.y);
    }
}

// Segment length, speed, and what each tick leaves: the position along the segment and
// whether the walker has reached the point.
TEST(RouteStep, SegmentTicks) {
    struct Row {
        int length;
        int speed;
        std::vector<int> offsets; // distance walked after each tick
        int ticksToArrive;
    };
    // A remainder shorter than a step is closed in the same tick as the step before it. For length
    // 10 at speed 4 the first tick leaves 4, and the second steps to 8 and is then placed on 10.
    const Row rows[] = {
        {10, 4, {4, 10}, 2}, // two steps of 4, then the last placement onto the point
        {3, 4, {3}, 1},      // shorter than a step: ends in the tick it was chosen
        {8, 4, {4, 8}, 2},   {12, 6, {6, 12}, 2}, {0, 4, {0}, 1}, // on the point already: still one tick
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.length << " at " << row.speed);
        // A two-point graph: points 0 and 1 on a horizontal line.
        WalkGraph g = innGraph();
        // Only positions change. The neighbour lists stay as built, so 0 and 1 are still joined.
        // This has to precede standOn, which copies the position.
        g.movePointArray[0] = {100, 500};
        g.movePointArray[1] = {100 + row.length, 500};
        TestWalker w;
        w.graph = &g;
        w.SPEED = row.speed;
        w.standOn(0);
        routeSetWalk(w, 1, true);
        int ticks = 0;
        for (int off : row.offsets) {
            routeStep(w);
            ++ticks;
            EXPECT_EQ(w.px, 100 + off) << "tick " << ticks;
        }
        EXPECT_EQ(ticks, row.ticksToArrive);
        EXPECT_EQ(w.nowPoint, 1);
        EXPECT_EQ(w.targetFlg, 0);
    }
}

TEST(RouteStep, FacingFollowsTheHorizontalDifferenceFirst) {
    WalkGraph g = innGraph();
    struct Row {
        FieldPoint from, to;
        int muki;
        // Ticks left on the segment. A difference of 40 at speed 4 takes 10 ticks, and the first
        // is already spent, leaving 9. The last row also gives 9 because its 80 in y does not
        // count.
        int walkCntAfterFirstTick;
    };
    const Row rows[] =
        {
            {{0, 0}, {40, 0}, MUKI_RIGHT, 9},   {{40, 0}, {0, 0}, MUKI_LEFT, 9},
            {{0, 0}, {0, 40}, MUKI_DOWN, 9},    {{0, 40}, {0, 0}, MUKI_UP, 9},
            {{0, 0}, {40, -80}, MUKI_RIGHT, 9}, // both axes differ: x decides, y is jumped at the end
        };
    for (const Row& row : rows) {
        g.movePointArray[0] = row.from;
        g.movePointArray[1] = row.to;
        TestWalker w;
        w.graph = &g;
        w.standOn(0);
        routeSetWalk(w, 1, true);
        routeStep(w);
        EXPECT_EQ(w.mukiNo, row.muki);
        EXPECT_EQ(w.walkCnt, row.walkCntAfterFirstTick);
        while (w.nowPoint != 1)
            routeStep(w);
        EXPECT_EQ(w.px, row.to.x);
        EXPECT_EQ(w.py, row.to.y);
    }
}

TEST(RouteStep, RetargetingMidSegmentJumpsBackToThePointLastReached) {
    WalkGraph g = innGraph();
    TestWalker w;
    w.graph = &g;
    w.standOn(1);
    routeSetWalk(w, 4, true);
    // The segment is 100 long and takes 25 ticks, so five ticks leave the walker at x = 400,
    // between the points.
    for (int i = 0; i < 5; ++i)
        routeStep(w); // on the way from 1 to 2
    // The jump back can only be seen if the walker has left the point's position without reaching
    // the next point, so both are required first.
    ASSERT_EQ(w.nowPoint, 1);
    ASSERT_NE(w.px, FRONT.x);
    routeSetWalk(w, 0, true);
    EXPECT_EQ(w.px, FRONT.x);
    EXPECT_EQ(w.py, FRONT.y);
    // With the flag and the count cleared, the next step chooses a fresh segment from point 1
    // instead of finishing the old one.
    EXPECT_EQ(w.targetFlg, 0);
    EXPECT_EQ(w.walkCnt, 0);
    EXPECT_EQ(w.route(0), (std::vector<int>{1, 0}));
}

} // namespace
} // namespace vako
