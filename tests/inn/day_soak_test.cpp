// Three hundred game days on a full inn, driven through the game scene as the dialogs would
// drive it, with a fixed seed: night, start confirmation, day, day-end banner, result, night.
// After every tick the state agrees with itself and with the guest pool; guests stay exactly
// one night; the pools never grow. The checks are plain loops over the 36 rooms, 40 guests and
// 8 staff, so that they cost little beside the tick itself.
#include "common/MyUtil.hpp"
#include "day_harness.hpp"
#include "inn/Guest.hpp"
#include "inn/Room.hpp"
#include "inn/Staff.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace vako {
namespace {

using daytest::DayHarness;

constexpr int kDays = 300;
constexpr int kBannerTicks = 60; // the day-end banner runs while the guests walk on
constexpr int kResultTicks = 30;
constexpr int kNightTicks = 10;
// Guests leave their rooms by 7:05 and queue for the one desk, where the day's arrivals come
// in between: the last of 36 checks out some hours later.
constexpr int kRoomsLeft = 7 * 60 + 6;

// A failed check reports what failed and where; a check that holds costs one comparison (the
// test runs over a million ticks, so gtest's assertion objects would outweigh the tick).
#define SOAK_CHECK(cond)                                                                                     \
    if (cond) {                                                                                              \
    } else                                                                                                   \
        FAIL() << "(" #cond ") at " << where()

class DaySoak {
  public:
    explicit DaySoak(DayHarness& h) : s(h.scene()), f(*h.scene().chara_field) {
        m_children = f.numChildren();
        m_prevStat = s.roomStatArray;
        m_prevMoney = s.money;
        m_prevIncome = income();
        m_checkInDay.fill(0);
    }

    /// The invariants after one tick; fatal on the first fault, with the place.
    void check() {
        ++ticks;
        // Money stays in range and moves only by the day's rates and service pay.
        SOAK_CHECK(s.money >= 0);
        SOAK_CHECK(s.money <= 999999999);
        const std::int64_t inc = income();
        if (s.money < 999999999) {
            SOAK_CHECK((s.money - m_prevMoney) == (inc - m_prevIncome));
        }
        m_prevMoney = s.money;
        m_prevIncome = inc;

        // Guests: a valid phase, and who holds which room.
        std::array<int, 36> holders{};
        std::array<int, 36> holderType{};
        for (int i = 0; i < 40; ++i) {
            const Guest& g = *f.guest(i);
            if (!g.isActive()) {
                SOAK_CHECK(g.roomNo == -1) << " guest " << i;
                continue;
            }
            SOAK_CHECK(g.nowPoint >= 0) << " guest " << i;
            SOAK_CHECK(g.nowPoint < 57) << " guest " << i;
            SOAK_CHECK(g.charaType >= 0) << " guest " << i;
            SOAK_CHECK(g.charaType < 24) << " guest " << i;
            SOAK_CHECK(g.freeStat >= 0) << " guest " << i;
            SOAK_CHECK(g.freeStat <= 2) << " guest " << i;
            SOAK_CHECK(g.soujiCnt <= 600) << " guest " << i;
            SOAK_CHECK(g.foodCnt <= 600) << " guest " << i;
            SOAK_CHECK(!(g.soujiCnt > 0 && g.foodCnt > 0)) << " guest " << i;
            SOAK_CHECK(g.roomNo >= -1) << " guest " << i;
            SOAK_CHECK(g.roomNo < s.roomNum) << " guest " << i;
            if (g.roomNo >= 0 && g.checkOutFlg == 0) {
                ++holders[g.roomNo];
                holderType[g.roomNo] = g.charaType;
            }
            // At night only the guests who hold a room are left, all in bed.
            if (s.nightFlg == 1) {
                SOAK_CHECK(g.roomNo >= 0) << " guest " << i;
                SOAK_CHECK(g.bedFlg == 1) << " guest " << i;
            }
        }

        // Rooms: occupancy, guest, garbage and bed agree with each other and with the pool.
        for (int r = 0; r < 36; ++r) {
            const int stat = s.roomStatArray[r];
            const int gomi = s.roomGomiArray[r];
            const int bed = s.roomBedArray[r];
            SOAK_CHECK(stat >= 0 && stat <= 3) << " room " << r;
            SOAK_CHECK(gomi == 0 || gomi == 1) << " room " << r;
            SOAK_CHECK(bed == 0 || bed == 1) << " room " << r;
            SOAK_CHECK(f.room(r)->gomi_mc->visible == (gomi == 1)) << " room " << r;
            if (stat == 0) {
                SOAK_CHECK(s.roomGuestArray[r] == -1) << " room " << r;
                SOAK_CHECK(holders[r] == 0) << " room " << r;
            } else {
                SOAK_CHECK(s.roomTypeArray[r] >= 2) << " room " << r;
                SOAK_CHECK(holders[r] == 1) << " room " << r << " state " << stat;
                SOAK_CHECK(s.roomGuestArray[r] == holderType[r]) << " room " << r;
            }
            // Taken only clean and made; the bed is used only when the guest has left.
            if (stat == 1) {
                SOAK_CHECK(gomi == 0) << " room " << r;
            }
            if (stat == 1 || stat == 2) {
                SOAK_CHECK(bed == 0) << " room " << r;
            }
            if (s.roomSoujiRequestArray[r] || s.roomFoodRequestArray[r]) {
                SOAK_CHECK(stat == 2) << " room " << r;
                SOAK_CHECK(s.dayFlg == 1) << " room " << r;
            }

            // Check-ins and check-outs: a guest leaves on the morning after it came.
            const int before = m_prevStat[r];
            if (before == 0 && stat == 1) {
                SOAK_CHECK(s.dayFlg == 1) << " room " << r;
                SOAK_CHECK((s.roomGuestArray[r] == 23) == (s.vipDayCnt == 0)) << " room " << r;
                m_checkInDay[r] = day;
                ++checkIns;
            } else if (before != 0 && stat == 0) {
                SOAK_CHECK(m_checkInDay[r] + 1 == day) << " room " << r;
                ++checkOuts;
                if (s.dayFlg == 1) lastCheckOut = std::max(lastCheckOut, s.timeCnt);
            }
            m_prevStat[r] = stat;
        }

        // Staff: no room held twice, nothing held once the day is over.
        for (int a = 0; a < 8; ++a) {
            const int held = f.staffTantouRoom[a];
            if (held < 0) continue;
            SOAK_CHECK(s.dayFlg == 1) << " staff " << a;
            SOAK_CHECK(held < s.roomNum) << " staff " << a;
            for (int b = a + 1; b < 8; ++b)
                SOAK_CHECK(held != f.staffTantouRoom[b]) << " staff " << a << " and " << b;
        }

        // The pools are the ones made at the start.
        SOAK_CHECK(f.numChildren() == m_children);
    }

    /// Yesterday's guests are out of their rooms (`atDayEnd` false, from 7:06 on) or out of
    /// the inn (`atDayEnd` true): every room still taken was taken today.
    void checkLeft(bool atDayEnd) {
        for (int r = 0; r < 36; ++r) {
            const int stat = s.roomStatArray[r];
            if (stat == 0 || (!atDayEnd && stat == 3)) continue;
            SOAK_CHECK(m_checkInDay[r] == day) << " room " << r << " state " << stat << " stayed on";
        }
    }

    /// The money changes of the night start (incomes reset) are not the ticks' doing.
    void resync() {
        m_prevMoney = s.money;
        m_prevIncome = income();
        m_prevStat = s.roomStatArray;
    }

    [[nodiscard]] std::string where() const {
        return "day " + std::to_string(day) + " at " + std::to_string(s.timeCnt) + " (tick " +
               std::to_string(ticks) + ")";
    }

    StartScene& s;
    CharaField& f;
    int day = 1;
    long long ticks = 0;
    long long checkIns = 0;
    long long checkOuts = 0;
    int lastCheckOut = 0; // the latest minute of a day at which a guest checked out

  private:
    [[nodiscard]] std::int64_t income() const {
        return static_cast<std::int64_t>(s.todayStayIncome) + s.todayServiceIncome;
    }
    int m_children = 0;
    int m_prevMoney = 0;
    std::int64_t m_prevIncome = 0;
    std::array<int, 36> m_prevStat{};
    std::array<int, 36> m_checkInDay{};
};

TEST(DaySoak, ThreeHundredDaysOnAFullInnKeepTheStateConsistent) {
    MyUtil::seed(20261224);
    DayHarness h([](nlohmann::json& d) {
        d[keys::roomNum] = 36;
        d[keys::staffNum] = 8;
        for (int i = 0; i < 36; ++i)
            d[keys::roomTypeArray(i)] = 2 + (i * 7) % 20;
        d[keys::roomTypeArray(13)] = 1; // one room without a bed
    });
    h.start();
    StartScene& s = h.scene();
    ASSERT_EQ(s.roomNum, 36);
    ASSERT_EQ(s.staffNum, 8);
    DaySoak soak(h);

    auto tick = [&] {
        s.play_loop();
        soak.check();
    };
    long long serviceIncome = 0;
    int vipDays = 0, kinen = 0;
    for (int day = 1; day <= kDays; ++day) {
        soak.day = day;
        ASSERT_EQ(s.dayCnt, day);
        ASSERT_EQ(s.nightFlg, 1);
        // An anniversary notice, closed as its dialog would.
        if (s.kinen_pop.shown()) {
            s.closeKinenPop();
            ++kinen;
        }
        for (int t = 0; t < kNightTicks; ++t) {
            tick();
            if (::testing::Test::HasFatalFailure()) return;
        }
        // The start confirmation's yes, and the banner's end.
        if (s.vipDayCnt == 0) ++vipDays;
        s.endNight();
        s.startDay();
        s.closeStartDayPop();
        s.closeVipDayPop();
        soak.resync();
        bool morningChecked = false;
        while (s.dayFlg == 1) {
            tick();
            if (::testing::Test::HasFatalFailure()) return;
            if (!morningChecked && s.timeCnt >= kRoomsLeft) {
                soak.checkLeft(false);
                if (::testing::Test::HasFatalFailure()) return;
                morningChecked = true;
            }
        }
        ASSERT_EQ(s.dayCnt, day + 1);
        soak.checkLeft(true);
        if (::testing::Test::HasFatalFailure()) return;
        serviceIncome += s.todayServiceIncome;
        for (int t = 0; t < kBannerTicks; ++t) {
            tick();
            if (::testing::Test::HasFatalFailure()) return;
        }
        s.closeEndDayPop();
        for (int t = 0; t < kResultTicks; ++t) {
            tick();
            if (::testing::Test::HasFatalFailure()) return;
        }
        s.closeResultPop();
        soak.resync();
        soak.check();
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_GT(soak.checkIns, 20LL * kDays);
    EXPECT_GT(soak.checkOuts, 20LL * (kDays - 1));
    // Every guest came one day and left the next, save those asleep tonight.
    int staying = 0;
    for (int r = 0; r < 36; ++r)
        staying += s.roomStatArray[r] != 0 ? 1 : 0;
    EXPECT_EQ(soak.checkIns, soak.checkOuts + staying);
    EXPECT_EQ(s.totalGuest, soak.checkIns);
    EXPECT_GT(serviceIncome, 0);
    ::testing::Test::RecordProperty("lastCheckOutMinute", soak.lastCheckOut);
    EXPECT_EQ(vipDays, kDays / 7 + (kDays % 7 >= 5 ? 1 : 0));
    EXPECT_GT(kinen, 0);
    EXPECT_EQ(s.kinenNo, kinen);
}

} // namespace
} // namespace vako
