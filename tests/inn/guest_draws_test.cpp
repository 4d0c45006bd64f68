// The guest's random rules measured over many ticks with fixed seeds: how often requests are
// raised and until when, the odds of resting and wandering on each day of the stay, the
// rhythm of those draws across the night, and the wander strokes. The bounds are wide enough
// for any fair seed and far from the neighbouring wrong odds.
#include "inn_harness.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vako::inntest {
namespace {

// A day running at 10:00 with no staff and no further arrivals.
void quietDay(InnHarness& h, int minute = 600) {
    h.scene().staffNum = 0;
    h.startDay();
    h.noArrivals();
    h.freezeClock(minute);
}

// Lets one guest in at the entrance and ticks until it has walked into its room.
Guest& arrive(InnHarness& h) {
    h.letInNow();
    h.tick();
    Guest& g = h.guest(0);
    EXPECT_TRUE(g.isActive());
    EXPECT_TRUE(h.tickUntil([&] { return g.roomInFlg == 1; }, 5000));
    return g;
}

// Guest `i` put straight into room `room` in bed, counter at 0, on the day of arrival.
Guest& sleeperIn(InnHarness& h, int i, int room, int type = 4) {
    h.scene().roomStatArray[room] = 2;
    h.scene().roomGuestArray[room] = type;
    Guest& g = h.guest(i);
    g._load(type, room);
    return g;
}

TEST(GuestRequestDraws, AGuestWhoArrivedTodayAsksUntil1800Only) {
    for (int minute : {1079, 1080}) {
        SCOPED_TRACE(minute);
        InnHarness h;
        MyUtil::seed(7);
        quietDay(h);
        Guest& g = arrive(h);
        ASSERT_EQ(h.scene().roomStatArray[g.roomNo], 2);
        ASSERT_EQ(g.reqFlg, 0);
        h.freezeClock(minute);
        // 20000 draws at 1 in 1000 miss with odds of about e^-20.
        const bool raised = h.tickUntil([&] { return g.reqFlg == 1; }, 20000);
        EXPECT_EQ(raised, minute == 1079);
    }
}

TEST(GuestRequestDraws, OneInAThousandTicksOfEitherKind) {
    InnHarness h;
    MyUtil::seed(2024);
    quietDay(h);
    Guest& g = arrive(h);
    constexpr int kTicks = 60000; // 60 requests expected at 1 in 1000, 200 at 1 in 300
    int souji = 0, food = 0;
    for (int t = 0; t < kTicks; ++t) {
        h.tick();
        if (g.reqFlg == 0) continue;
        // Withdrawn at once, so that the guest may ask again on the next tick.
        if (g.soujiCnt == 1) {
            ++souji;
            g.deleteSoujiRequest();
        } else {
            ASSERT_EQ(g.foodCnt, 1);
            ++food;
            g.deleteFoodRequest();
        }
    }
    const int raised = souji + food;
    EXPECT_GE(raised, 40);
    EXPECT_LE(raised, 85);
    EXPECT_GE(souji, raised / 4) << "cleaning and food are drawn 1 in 2";
    EXPECT_GE(food, raised / 4);
}

// Each row holds the guest in one state and makes every tick a draw, counting how often the
// state changes: resting ends 1 in 200 on the day of arrival and 1 in 72 on the departure
// morning, wandering ends 1 in 72 and 1 in 200.
TEST(GuestRestWanderDraws, OddsOfEachStateOnEachDay) {
    struct Row {
        const char* what;
        bool departureMorning;
        int state;
        int odds;
    };
    const Row rows[] = {
        {"arrival day, resting", false, 1, 200},
        {"arrival day, wandering", false, 2, 72},
        {"departure morning, resting", true, 1, 72},
        {"departure morning, wandering", true, 2, 200},
    };
    constexpr int kDraws = 20000;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        InnHarness h;
        MyUtil::seed(31);
        quietDay(h, row.departureMorning ? 421 : 600);
        Guest& g = sleeperIn(h, 0, 0);
        if (row.departureMorning) {
            g.stayFlg = 1;
            g.roomOutTime = 0; // stays in the room all along
        }
        h.tick(); // enters the room
        int changes = 0;
        for (int i = 0; i < kDraws; ++i) {
            g.freeStat = row.state;
            g.freeStatCnt = Guest::FREE_STAT_CNT_MAX; // this tick draws
            h.tick();
            if (g.freeStat != row.state) ++changes;
        }
        const double expected = static_cast<double>(kDraws) / row.odds;
        EXPECT_GT(changes, expected * 0.7);
        EXPECT_LT(changes, expected * 1.3);
    }
}

// Every room full of guests loaded at the same tick, so that their counters run in step: each
// change between resting and wandering falls on a tick that is a multiple of 121 from then on,
// at night the count stands, and the departure morning carries on the count of the day before.
TEST(GuestRestWanderDraws, EveryHundredAndTwentyFirstTickAcrossTheNight) {
    InnHarness h;
    MyUtil::seed(11);
    h.buildRooms(36);
    quietDay(h);
    for (int r = 0; r < 36; ++r)
        sleeperIn(h, r, r, r % 23);
    constexpr int kCycle = 121;
    // Ticks counted from the loading; changes on the rhythm and off it.
    long tick = 0;
    struct Seen {
        int onBeat = 0, offBeat = 0;
    };
    auto run = [&](int ticks) {
        Seen seen;
        for (int t = 0; t < ticks; ++t) {
            int before[36];
            for (int r = 0; r < 36; ++r)
                before[r] = h.guest(r).freeStat;
            h.tick();
            ++tick;
            for (int r = 0; r < 36; ++r) {
                if (h.guest(r).freeStat == before[r]) continue;
                if (tick % kCycle == 0) {
                    ++seen.onBeat;
                } else {
                    ++seen.offBeat;
                }
            }
        }
        return seen;
    };
    // The day of arrival, ending 50 ticks into a cycle. Entering the room on the first tick
    // changes nothing (the guests lie in bed, resting).
    Seen day = run(kCycle * 150 + 50);
    EXPECT_GE(day.onBeat, 10);
    EXPECT_EQ(day.offBeat, 0);

    h.endDay();
    h.startNight();
    const int nightTicks = 77;
    for (int t = 0; t < nightTicks; ++t)
        h.tick();
    for (int r = 0; r < 36; ++r)
        ASSERT_EQ(h.guest(r).freeStat, 1) << "in bed for the night";
    h.endNight();
    h.startDay();
    h.freezeClock(421); // nobody leaves: every departure time is 421 or later
    Seen morning = run(kCycle * 150);
    EXPECT_GE(morning.onBeat, 10);
    EXPECT_EQ(morning.offBeat, 0) << "the morning goes on with the count of the day before";
}

// A wanderer standing still starts a stroke 1 in 24 ticks; a stroke is ATARI_WIDTH / SPEED
// = 18 steps of 4 pixels, cut short only by the walls (72 pixels sideways from the room's
// centre, 24 up and 60 down). The band is a wide window's, so the screen's edges stay out of
// the way.
TEST(GuestWanderDraws, StrokesStartOneInTwentyFourAndWalkEighteenSteps) {
    InnHarness h;
    MyUtil::seed(4242);
    quietDay(h);
    h.field().stdX = -448; // 1280 x 800
    h.field().displayWidth = 1536;
    Guest& g = sleeperIn(h, 0, 0);
    g.freeStat = 0; // starts wandering as soon as it is in
    h.tick();
    const double rx = h.field().getRoomX(0), ry = h.field().getRoomY(0);
    const double expectedReach[4] = {24, 72, 60, 72}; // up, right, down, left
    int idle = 0, strokes = 0;
    int strokesByMuki[4] = {};
    double startX = 0, startY = 0;
    int walking = -1; // ticks walked in the current stroke, -1 between strokes
    for (int t = 0; t < 40000; ++t) {
        g.freeStat = 2;
        g.freeStatCnt = 0; // no draw ends the wandering
        const bool wasIdle = g.freeWalkCnt == 0;
        h.tick();
        if (walking >= 0) {
            ++walking;
            if (g.freeWalkCnt == 0) {
                ASSERT_EQ(walking, 18);
                const double reach = std::abs(g.x - startX) + std::abs(g.y - startY);
                EXPECT_EQ(reach, expectedReach[g.mukiNo]) << "facing " << g.mukiNo;
                walking = -1;
            }
            continue;
        }
        ASSERT_TRUE(wasIdle);
        ++idle;
        if (g.freeWalkCnt == 0) continue;
        ++strokes;
        ++strokesByMuki[g.mukiNo];
        // Each stroke from the room's centre, to see its whole length.
        g.x = startX = rx;
        g.y = startY = ry;
        walking = 0;
    }
    const double rate = static_cast<double>(strokes) / idle;
    EXPECT_GT(rate, 0.8 / 24);
    EXPECT_LT(rate, 1.2 / 24);
    for (int muki = 0; muki < 4; ++muki)
        EXPECT_GT(strokesByMuki[muki], strokes / 8) << "facing " << muki << " drawn 1 in 4";
}

} // namespace
} // namespace vako::inntest
