// The economy tables: spot values, and what each getter answers outside its range.
#include "data/GamePro.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vako {
namespace {

struct IntCase {
    const char* getter;
    std::function<int(int)> get;
    int index;
    int expected;
};

void PrintTo(const IntCase& c, std::ostream* os) {
    *os << c.getter << "(" << c.index << ")";
}

class GameProIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(GameProIntTest, Answers) {
    const IntCase& c = GetParam();
    EXPECT_EQ(c.get(c.index), c.expected) << c.getter << "(" << c.index << ")";
}

const IntCase kIntCases[] = {
    // Room rates: the cheapest, a middle one and the VIP room; nothing for types 0 and 1.
    {"getRoomRate", GamePro::getRoomRate, 0, 0},
    {"getRoomRate", GamePro::getRoomRate, 1, 0},
    {"getRoomRate", GamePro::getRoomRate, 2, 15},
    {"getRoomRate", GamePro::getRoomRate, 12, 350},
    {"getRoomRate", GamePro::getRoomRate, 21, 800},
    {"getRoomRate", GamePro::getRoomRate, 22, 0},
    {"getRoomRate", GamePro::getRoomRate, -1, 0},
    // Renovation prices: moving back to type 2 is free.
    {"getReformMoneyArray", GamePro::getReformMoneyArray, 2, 0},
    {"getReformMoneyArray", GamePro::getReformMoneyArray, 3, 33},
    {"getReformMoneyArray", GamePro::getReformMoneyArray, 14, 13440},
    {"getReformMoneyArray", GamePro::getReformMoneyArray, 21, 191100},
    {"getReformMoneyArray", GamePro::getReformMoneyArray, 22, 0},
    {"getReformMoneyArray", GamePro::getReformMoneyArray, -1, 0},
    // Expansion: out of range reads slot 0, which is 100, not 0.
    {"getZouchikuMoneyArray", GamePro::getZouchikuMoneyArray, 0, 100},
    {"getZouchikuMoneyArray", GamePro::getZouchikuMoneyArray, 2, 600},
    {"getZouchikuMoneyArray", GamePro::getZouchikuMoneyArray, 28, 593775},
    {"getZouchikuMoneyArray", GamePro::getZouchikuMoneyArray, 35, 1232640},
    {"getZouchikuMoneyArray", GamePro::getZouchikuMoneyArray, 36, 100},
    {"getZouchikuMoneyArray", GamePro::getZouchikuMoneyArray, -1, 100},
    // Hiring: priced from 1 to 8 staff; 0 staff and beyond 8 give 0.
    {"getStaffHiyouArray", GamePro::getStaffHiyouArray, 0, 0},
    {"getStaffHiyouArray", GamePro::getStaffHiyouArray, 1, 1260},
    {"getStaffHiyouArray", GamePro::getStaffHiyouArray, 7, 76500},
    {"getStaffHiyouArray", GamePro::getStaffHiyouArray, 8, 85440},
    {"getStaffHiyouArray", GamePro::getStaffHiyouArray, 9, 0},
    {"getStaffHiyouArray", GamePro::getStaffHiyouArray, -1, 0},
    // Anniversaries: past the tenth a count that no game reaches.
    {"getKinenTotalGuest", GamePro::getKinenTotalGuest, 0, 50},
    {"getKinenTotalGuest", GamePro::getKinenTotalGuest, 4, 5000},
    {"getKinenTotalGuest", GamePro::getKinenTotalGuest, 9, 1000000},
    {"getKinenTotalGuest", GamePro::getKinenTotalGuest, 10, 10000000},
    {"getKinenTotalGuest", GamePro::getKinenTotalGuest, -1, 10000000},
};

INSTANTIATE_TEST_SUITE_P(Table, GameProIntTest, ::testing::ValuesIn(kIntCases));

struct TextCase {
    int typeNo;
    const char* name;
    const char* rank;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << "room type " << c.typeNo;
}

class GameProTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(GameProTextTest, NameAndRank) {
    const TextCase& c = GetParam();
    EXPECT_EQ(GamePro::getRoomName(c.typeNo), c.name) << c.typeNo;
    EXPECT_EQ(GamePro::getRoomRank(c.typeNo), c.rank) << c.typeNo;
}

const TextCase kTextCases[] = {
    {-1, "", ""},
    {0, "", ""},
    {1, "なにもないへや", ""},
    {2, "ボロのへや", "F"},
    {9, "セーブのへや", "C+"},
    {13, "かくされたへや", "AA"},
    {18, "せんたくびよりのへや", "SPECIAL"},
    {21, "ＲＰＧなへや", "VIP"}, // full-width letters
    {22, "", ""},
};

INSTANTIATE_TEST_SUITE_P(Table, GameProTextTest, ::testing::ValuesIn(kTextCases));

TEST(GamePro, Limits) {
    EXPECT_EQ(GamePro::ROOM_TYPE_MAX, 22);
    EXPECT_EQ(GamePro::ROOM_NUM_MAX, 36);
    EXPECT_EQ(GamePro::STAFF_MAX, 8);
    EXPECT_EQ(GamePro::KINEN_NUM_MAX, 10);
}

// From type 2 on a higher type is always the better and dearer room.
TEST(GamePro, GuestRoomsRiseWithTheType) {
    for (int t = 3; t < GamePro::ROOM_TYPE_MAX; ++t) {
        EXPECT_GT(GamePro::getRoomRate(t), GamePro::getRoomRate(t - 1)) << t;
        EXPECT_GT(GamePro::getReformMoneyArray(t), GamePro::getReformMoneyArray(t - 1)) << t;
    }
}

TEST(GamePro, ExpansionNeverGetsCheaper) {
    for (int n = 1; n < GamePro::ROOM_NUM_MAX; ++n)
        EXPECT_GE(GamePro::getZouchikuMoneyArray(n), GamePro::getZouchikuMoneyArray(n - 1)) << n;
}

} // namespace
} // namespace vako
