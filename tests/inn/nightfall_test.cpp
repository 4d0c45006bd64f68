// Nightfall at the worst tick: the day ends (as a skip or any faster path would end it) while
// a guest is half way through its business at the desk or on its way out. Every guest must
// then spend the night in its room or be gone, and every room be let or free: no guest, room
// or pool slot may wait for a tick that never comes.
#include "day_harness.hpp"

#include "common/MyUtil.hpp"
#include "data/GamePro.hpp"
#include "inn/Guest.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace vako {
namespace {

using daytest::DayHarness;

struct WorstTick {
    const char* name;
    int day; // 1: the first day's arrivals; 2: the departures of the morning after
    std::function<bool(const Guest&)> caught;
    bool staysTheNight;
};

const WorstTick kWorstTicks[] = {
    {"AtTheDeskWithARoomGiven", 1,
     [](const Guest& g) { return g.nowPoint == 1 && g.checkInFlg == 0 && g.checkInCnt > 0 && g.roomNo >= 0; },
     true},
    {"OnTheWayDownToTheDesk", 2,
     [](const Guest& g) {
         return g.roomInFlg == 1 && g.freeMode == 0 && g.checkOutFlg == 0 && g.nowPoint != 1;
     },
     false},
    {"CheckingOutAtTheDesk", 2,
     [](const Guest& g) {
         return g.nowPoint == 1 && g.roomInFlg == 1 && g.checkOutFlg == 0 && g.checkOutCnt > 0;
     },
     false},
    {"CheckedOutOnTheWayOut", 2,
     [](const Guest& g) { return g.checkOutFlg == 1 && g.roomNo >= 0 && g.nowPoint != 0; }, false},
};

void PrintTo(const WorstTick& c, std::ostream* os) {
    *os << c.name;
}

class Nightfall : public ::testing::TestWithParam<WorstTick> {};

// The night's invariant: a room is free or slept in by exactly one active guest, every active
// guest sleeps in its own room.
void expectSettled(StartScene& s) {
    const CharaField& field = *s.chara_field;
    int active = 0;
    for (int g = 0; g < StartScene::GUEST_MAX; ++g) {
        const Guest& guest = *field.guest(g);
        if (!guest.isActive()) continue;
        ++active;
        ASSERT_GE(guest.roomNo, 0) << "guest " << g;
        EXPECT_EQ(s.roomStatArray[guest.roomNo], 2) << "guest " << g;
        EXPECT_EQ(guest.roomInFlg, 1) << "guest " << g;
    }
    int slept = 0;
    for (int r = 0; r < s.roomNum; ++r) {
        EXPECT_TRUE(s.roomStatArray[r] == 0 || s.roomStatArray[r] == 2) << "room " << r;
        if (s.roomStatArray[r] == 2) ++slept;
    }
    EXPECT_EQ(active, slept);
}

TEST_P(Nightfall, EveryGuestSleepsInItsRoomOrIsGone) {
    const WorstTick& c = GetParam();
    MyUtil::seed(424242);
    DayHarness h([](nlohmann::json& data) {
        data[keys::roomNum] = 6;
        for (int i = 0; i < 6; ++i)
            data[keys::roomTypeArray(i)] = 2 + i;
    });
    StartScene& s = h.scene();
    h.start();
    if (c.day == 2) {
        h.beginDay();
        ASSERT_GT(h.framesToDayEnd(), 0);
        h.tp.step(5);
        h.toNight();
    }
    h.beginDay();
    int caught = -1;
    for (int t = 0; t < 20000 && caught < 0 && s.dayFlg == 1; ++t) {
        s.play_loop();
        for (int g = 0; g < StartScene::GUEST_MAX && caught < 0; ++g)
            if (s.chara_field->guest(g)->isActive() && c.caught(*s.chara_field->guest(g))) caught = g;
    }
    ASSERT_GE(caught, 0) << "no guest was ever caught so";
    const Guest& guest = *s.chara_field->guest(caught);
    const int room = guest.roomNo;
    const int type = s.roomTypeArray[room];
    const int moneyBefore = s.money;

    // The day ends at once and night falls without a frame of banners in between.
    s.endDay();
    const int savedMoney = h.saved(keys::money);
    h.toNight();
    for (int t = 0; t < 3; ++t)
        s.play_loop();
    expectSettled(s);
    if (c.staysTheNight) {
        EXPECT_TRUE(guest.isActive());
        EXPECT_EQ(guest.roomNo, room);
        // Its business was finished: the rate is paid, and kept.
        EXPECT_EQ(s.money, std::min(moneyBefore + GamePro::getRoomRate(type), StartScene::MONEY_MAX));
        EXPECT_EQ(h.saved(keys::money), s.money);
    } else {
        EXPECT_FALSE(guest.isActive());
        EXPECT_EQ(s.roomStatArray[room], 0);
        EXPECT_EQ(s.roomGuestArray[room], -1);
        EXPECT_EQ(h.saved(keys::money), savedMoney);
    }

    // The next day runs as any other: arrivals are not held back and guests come and stay.
    h.beginDay();
    ASSERT_GT(h.framesToDayEnd(), 0);
    EXPECT_GT(s.checkIn, 0);
    h.toNight();
    s.play_loop();
    expectSettled(s);
}

INSTANTIATE_TEST_SUITE_P(Inn, Nightfall, ::testing::ValuesIn(kWorstTicks),
                         [](const ::testing::TestParamInfo<WorstTick>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace vako
