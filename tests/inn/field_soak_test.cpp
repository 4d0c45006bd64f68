// Many game days on a full inn with a fixed seed: after every tick the field's state agrees
// with itself and with the guest pool, and the pools never grow.
#include "inn_harness.hpp"

#include <gtest/gtest.h>

#include <map>

namespace vako::inntest {
namespace {

constexpr int SOAK_DAYS = 25;

// Call begin() once when the rooms are set up, then noteStates() and check() after each tick. It
// keeps references only, so the harness must outlive it.
class Soak {
  public:
    explicit Soak(InnHarness& h) : h(h), s(h.scene()), f(h.field()) {}

    // A failed ASSERT leaves only this method, so the caller has to look at HasFatalFailure() and
    // stop by itself.
    void check() {
        ASSERT_GE(s.money, 0);
        ASSERT_LE(s.money, 999999999);
        // Counts the guests that hold each room, to be compared with the room's state further
        // down: none for state 0, exactly one otherwise.
        std::array<int, 36> holders{};
        for (int i = 0; i < 40; ++i) {
            const Guest& g = h.guest(i);
            if (!g.isActive()) {
                ASSERT_EQ(g.roomNo, -1);
                continue;
            }
            ASSERT_GE(g.nowPoint, 0);
            ASSERT_LT(g.nowPoint, 57);
            ASSERT_GE(g.freeStat, 0);
            ASSERT_LE(g.freeStat, 2);
            ASSERT_LE(g.soujiCnt, 600);
            ASSERT_LE(g.foodCnt, 600);
            ASSERT_FALSE(g.soujiCnt > 0 && g.foodCnt > 0) << "two requests at once";
            // A guest that has checked out is still active while it walks to the exit, but its
            // room is already free and may be taken again, so it is not counted.
            if (g.roomNo >= 0 && g.checkOutFlg == 0) ++holders[g.roomNo];
        }
        for (int r = 0; r < 36; ++r) {
            const int stat = s.roomStatArray[r];
            ASSERT_GE(stat, 0);
            ASSERT_LE(stat, 3);
            ASSERT_TRUE(s.roomGomiArray[r] == 0 || s.roomGomiArray[r] == 1);
            ASSERT_TRUE(s.roomBedArray[r] == 0 || s.roomBedArray[r] == 1);
            if (stat == 0) {
                ASSERT_EQ(s.roomGuestArray[r], -1) << "room " << r;
                ASSERT_EQ(holders[r], 0) << "room " << r;
            } else {
                ASSERT_GE(s.roomGuestArray[r], 0) << "room " << r;
                ASSERT_EQ(holders[r], 1) << "room " << r << " state " << stat;
            }
            // Only a room whose guest has entered it, state 2, may have an open request.
            if (s.roomSoujiRequestArray[r] || s.roomFoodRequestArray[r]) {
                ASSERT_EQ(stat, 2) << "room " << r;
            }
            if (stat != 0) {
                ASSERT_GE(s.roomTypeArray[r], 2);
            }
        }
        for (int a = 0; a < 8; ++a) {
            if (f.staffTantouRoom[a] < 0) continue;
            for (int b = a + 1; b < 8; ++b)
                ASSERT_NE(f.staffTantouRoom[a], f.staffTantouRoom[b]);
        }
        // Guests and staff are reused from pools, so the number of children must stay what it was
        // at begin().
        ASSERT_EQ(f.numChildren(), m_children);
    }

    // Guests that checked in on one day leave on the next.
    void noteStates(int day) {
        for (int r = 0; r < 36; ++r) {
            int before = m_prevStat[r];
            int now = s.roomStatArray[r];
            if (before == 0 && now == 1) m_checkInDay[r] = day;
            if (before != 0 && now == 0) {
                // A guest noted on day 3 must be gone on day 4: 3 + 1 == 4. Leaving on the same
                // day or a day late fails.
                ASSERT_EQ(m_checkInDay[r] + 1, day) << "room " << r;
                ++checkOuts;
            }
            m_prevStat[r] = now;
        }
    }

    void begin() {
        m_children = f.numChildren();
        m_prevStat = s.roomStatArray;
    }

    InnHarness& h;
    StartScene& s;
    CharaField& f;
    int checkOuts = 0;

  private:
    int m_children = 0;
    std::array<int, 36> m_prevStat{};
    std::array<int, 36> m_checkInDay{};
};

TEST(FieldSoak, ManyDaysKeepTheStateConsistent) {
    InnHarness h;
    MyUtil::seed(20261223);
    StartScene& s = h.scene();
    h.buildRooms(36);
    for (int r = 0; r < 36; ++r)
        s.roomTypeArray[r] = 2 + (r * 7) % 20;
    // Type 1 is below the 2 that check() demands of an occupied room, so a guest put in here fails
    // the test.
    s.roomTypeArray[13] = 1; // one room without a bed
    s.staffNum = 8;
    h.field().reloadRoomType();
    Soak soak(h);
    soak.begin();
    int totalCheckIns = 0;
    long long serviceIncome = 0;
    for (int day = 1; day <= SOAK_DAYS; ++day) {
        s.dayCnt = day;
        // Reaches 0, the VIP day, on days 5, 12 and 19.
        s.vipDayCnt = (day + 2) % 7;
        h.endNight();
        h.startDay();
        while (s.dayFlg == 1) {
            h.tick();
            soak.noteStates(day);
            soak.check();
            if (::testing::Test::HasFatalFailure()) return;
        }
        totalCheckIns += s.checkIn;
        // The day-end dialogs run while the guests still walk.
        for (int t = 0; t < 150; ++t) {
            h.tick();
            soak.check();
            if (::testing::Test::HasFatalFailure()) return;
        }
        serviceIncome += s.todayServiceIncome;
        h.startNight();
        soak.check();
        for (int r = 0; r < 36; ++r) {
            if (s.roomStatArray[r] == 1 || s.roomStatArray[r] == 2) {
                EXPECT_TRUE(h.room(r).sleepGuest->visible || h.room(r).ichaFlg == 1);
            }
        }
        // Reset by hand after being added to the total, or the next day would count these guests
        // again.
        s.checkIn = 0;
    }
    EXPECT_GT(totalCheckIns, 20 * SOAK_DAYS);
    // One day fewer than for the check-ins: nobody leaves on day 1, and the guests of the last day
    // are still in.
    EXPECT_GT(soak.checkOuts, 20 * (SOAK_DAYS - 1));
    EXPECT_GT(serviceIncome, 0);
}

} // namespace
} // namespace vako::inntest
