// The fixed numbers of the inn's economy: limits, the 22 room types, renovation, expansion and
// hiring prices, and the anniversary thresholds. Static only; every getter answers any integer.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vako {

class GamePro {
  public:
    GamePro() = delete;

    static constexpr int ROOM_TYPE_MAX = 22; ///< room type numbers 0 to 21
    static constexpr int ROOM_NUM_MAX = 36;  ///< room slots, room numbers 0 to 35
    static constexpr int STAFF_MAX = 8;      ///< most staff the inn can employ
    static constexpr int KINEN_NUM_MAX = 10; ///< anniversaries 0 to 9

    /// Type 0 is an unbuilt slot, 1 a room without a bed, 2 to 21 guest rooms (dearer upwards).
    static constexpr std::array<std::string_view, ROOM_TYPE_MAX> roomNameArray = {
        "",
        "なにもないへや",
        "ボロのへや",
        "ましなへや",
        "きちんとしたへや",
        "ドキドキなへや",
        "きれいなへや",
        "あついへや",
        "しんぴてきなへや",
        "セーブのへや",
        "もりのかおりのへや",
        "ふなよいなへや",
        "ふんぞりかえるへや",
        "かくされたへや",
        "さんざいのへや",
        "しれんのへや",
        "つるつるなへや",
        "めだちたがりなへや",
        "せんたくびよりのへや",
        "わのへや",
        "ぴかぴかなへや",
        "ＲＰＧなへや", // full-width letters on purpose
    };
    static constexpr std::array<std::string_view, ROOM_TYPE_MAX> roomRankArray = {
        "",   "",  "F",  "F+",  "E", "E+", "D",   "D+",      "C",     "C+",      "B",
        "B+", "A", "AA", "AAA", "S", "SS", "SSS", "SPECIAL", "ROYAL", "PREMIUM", "VIP",
    };
    /// G per night.
    static constexpr std::array<int, ROOM_TYPE_MAX> roomRateArray = {
        0, 0, 15, 20, 30, 50, 70, 100, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600, 650, 700, 750, 800,
    };
    /// G to renovate a room into the type, whatever it was before.
    static constexpr std::array<int, ROOM_TYPE_MAX> reformMoneyArray = {
        0,    0,    0,    33,    72,    126,   320,   504,   1000,  1725,   3120,
        4350, 6930, 9065, 13440, 21150, 31800, 46200, 65280, 90090, 133980, 191100,
    };
    /// G to build the slot of that room number; slots are built in order.
    static constexpr std::array<int, ROOM_NUM_MAX> zouchikuMoneyArray = {
        100,    100,    600,    1260,   2750,   4830,   8400,   10000,  17685,  20550,  31460,   35760,
        50700,  57050,  76500,  85440,  116700, 122220, 154280, 169600, 209790, 229680, 278300,  303600,
        363000, 394680, 466560, 505680, 593775, 641550, 746480, 804160, 928125, 999600, 1148000, 1232640,
    };
    /// G for one more staff member, by the number employed before the hire.
    static constexpr std::array<int, STAFF_MAX + 1> staffHiyouArray = {
        0, 1260, 4830, 10000, 20550, 35760, 57050, 76500, 85440,
    };
    /// Total guests at which each anniversary is celebrated.
    static constexpr std::array<int, KINEN_NUM_MAX> kinenTotalGuest = {
        50, 100, 500, 1000, 5000, 10000, 50000, 100000, 500000, 1000000,
    };

    /// Beyond the last anniversary: a count no game reaches, so nothing follows the tenth.
    static constexpr int KINEN_NONE_TOTAL_GUEST = 10000000;

    [[nodiscard]] static std::string getRoomName(int typeNo);
    [[nodiscard]] static std::string getRoomRank(int typeNo);
    [[nodiscard]] static int getRoomRate(int typeNo);
    [[nodiscard]] static int getReformMoneyArray(int typeNo);
    [[nodiscard]] static int getZouchikuMoneyArray(int roomNo);
    [[nodiscard]] static int getStaffHiyouArray(int staffNum);
    [[nodiscard]] static int getKinenTotalGuest(int kinenNo);
};

} // namespace vako
