// A damaged or hand-edited save with every game key at an extreme of the integer range: the
// scene loads it into the ranges the game can hold and plays a whole day and the night after
// without any arithmetic leaving them (the sanitizers of the test build stop at the first
// overflow).
#include "day_harness.hpp"

#include "common/MyUtil.hpp"
#include "data/GamePro.hpp"

#include <gtest/gtest.h>

#include <climits>

namespace vako {
namespace {

using daytest::DayHarness;

// The value is held as JSON rather than as a C++ number, so one table can mix plain ints, a 64-bit
// integer and a floating-point number.
struct Extreme {
    const char* name;
    nlohmann::json value;
};

// Minus one and zero sit just under lower bounds such as 1 for dayCnt and 2 for roomNum; the last
// two entries do not fit a 32-bit int at all.
const Extreme kExtremes[] = {
    {"IntMin", INT_MIN},
    {"MinusOne", -1},
    {"Zero", 0},
    {"IntMax", INT_MAX},
    {"BeyondInt", std::int64_t(1) << 40},
    {"HugeFraction", 1.0e300},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Extreme.
void PrintTo(const Extreme& c, std::ostream* os) {
    *os << c.name;
}

class ExtremeRecord : public ::testing::TestWithParam<Extreme> {};

// Uses EXPECT throughout, so one run reports every field out of range instead of stopping at the
// first.
void expectInRanges(StartScene& s) {
    EXPECT_GE(s.money, 0);
    EXPECT_LE(s.money, StartScene::MONEY_MAX);
    EXPECT_GE(s.dayCnt, 1);
    EXPECT_LE(s.dayCnt, StartScene::DAY_CNT_MAX);
    EXPECT_GE(s.roomNum, 2);
    EXPECT_LE(s.roomNum, StartScene::ROOM_MAX);
    EXPECT_GE(s.staffNum, 0);
    EXPECT_LE(s.staffNum, StartScene::STAFF_MAX);
    EXPECT_GE(s.totalGuest, 0);
    EXPECT_LE(s.totalGuest, StartScene::TOTAL_GUEST_MAX);
    EXPECT_GE(s.kinenNo, 0);
    EXPECT_LE(s.kinenNo, GamePro::KINEN_NUM_MAX);
    EXPECT_GE(s.tutoFlg, 0);
    EXPECT_LE(s.tutoFlg, 3);
    EXPECT_GE(s.vipDayCnt, 0);
    EXPECT_LT(s.vipDayCnt, StartScene::VIPDAY_KANKAKU);
    // Runs over all lots, not just the built ones. With roomNum 2, room 1 needs a type from 1 to
    // ROOM_TYPE_MAX - 1, while room 2 must be exactly 0.
    for (int i = 0; i < StartScene::ROOM_MAX; ++i) {
        SCOPED_TRACE("room " + std::to_string(i));
        EXPECT_GE(s.roomTypeArray[i], i < s.roomNum ? 1 : 0) << "the rooms counted are built";
        EXPECT_LT(s.roomTypeArray[i], i < s.roomNum ? GamePro::ROOM_TYPE_MAX : 1) << "the lots above are not";
        EXPECT_GE(s.roomStatArray[i], 0);
        EXPECT_LE(s.roomStatArray[i], 3);
        EXPECT_GE(s.roomGuestArray[i], -1);
        EXPECT_LT(s.roomGuestArray[i], StartScene::GUEST_TYPE_MAX);
        EXPECT_GE(s.roomSerifNoArray[i], -1);
        EXPECT_LT(s.roomSerifNoArray[i], StartScene::SERIF_NUM_MAX);
        for (int flag : {s.roomGomiArray[i], s.roomBedArray[i], s.roomSerifKidokuArray[i]}) {
            EXPECT_GE(flag, 0);
            EXPECT_LE(flag, 1);
        }
    }
    // Two decimal digits, each 0 or 1, so a plain check for 0 to 11 would wrongly let 2 to 9
    // through.
    for (int comp : s.serifCompArray)
        EXPECT_TRUE(comp == 0 || comp == 1 || comp == 10 || comp == 11) << comp;
}

TEST_P(ExtremeRecord, LoadsIntoRangeAndPlaysADayAndANight) {
    // Seeded before the harness is built, so that draws made while loading repeat from run to run
    // as well.
    MyUtil::seed(20261224);
    const nlohmann::json value = GetParam().value;
    DayHarness h([&](nlohmann::json& data) {
        for (const std::string& key : keys::allGameKeys())
            data[key] = value;
    });
    StartScene& s = h.scene();
    h.start();
    expectInRanges(s);
    // Read after loading, because the day's results build on the values brought into range and not
    // on the raw record.
    const int dayBefore = s.dayCnt;
    const int guestsBefore = s.totalGuest;

    h.beginDay();
    s._speed();
    ASSERT_GT(h.framesToDayEnd(), 0) << "the day never ended";
    expectInRanges(s);
    // A count loaded as 1 becomes 2, while one already at DAY_CNT_MAX stays there.
    EXPECT_EQ(s.dayCnt, std::min(dayBefore + 1, StartScene::DAY_CNT_MAX));
    // Added in 64 bits so that the test's own sum cannot overflow before the cap is applied.
    EXPECT_EQ(s.totalGuest,
              std::min<std::int64_t>(std::int64_t(guestsBefore) + s.checkIn, StartScene::TOTAL_GUEST_MAX));
    // What the day's end saved reads back as what the scene holds.
    EXPECT_EQ(h.saved(keys::dayCnt), s.dayCnt);
    EXPECT_EQ(h.saved(keys::totalGuest), s.totalGuest);
    EXPECT_EQ(h.saved(keys::money), s.money);
    EXPECT_EQ(h.saved(keys::roomNum), s.roomNum);

    h.tp.step(5);
    h.toNight();
    EXPECT_EQ(s.nightFlg, 1);
    h.tp.step(48);
    expectInRanges(s);
}

INSTANTIATE_TEST_SUITE_P(Inn, ExtremeRecord, ::testing::ValuesIn(kExtremes),
                         [](const ::testing::TestParamInfo<Extreme>& info) {
                             // Becomes the last part of the test's name, so each entry needs a
                             // unique name of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace vako
