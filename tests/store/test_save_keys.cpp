// The saved keys and the typed readers that every part of the game reads them with.
#include "store/SaveKeys.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace vako {
namespace {

using json = nlohmann::json;

// The indices run from one digit to three, so both a separator and zero padding would show. A key
// spelled differently from the saved one would simply read as missing.
TEST(SaveKeys, IndexedKeysHaveNoSeparatorOrPadding) {
    EXPECT_EQ(keys::roomTypeArray(0), "roomTypeArray0");
    EXPECT_EQ(keys::roomTypeArray(35), "roomTypeArray35");
    EXPECT_EQ(keys::roomStatArray(7), "roomStatArray7");
    EXPECT_EQ(keys::roomGuestArray(10), "roomGuestArray10");
    EXPECT_EQ(keys::roomGomiArray(1), "roomGomiArray1");
    EXPECT_EQ(keys::roomBedArray(2), "roomBedArray2");
    EXPECT_EQ(keys::roomSerifNoArray(3), "roomSerifNoArray3");
    EXPECT_EQ(keys::roomSerifKidokuArray(4), "roomSerifKidokuArray4");
    EXPECT_EQ(keys::serifCompArray(149), "serifCompArray149");
}

TEST(SaveKeys, AllGameKeysAreDistinctAndComplete) {
    const auto& all = keys::allGameKeys();
    // The set drops duplicates, so equal sizes prove that no key is listed twice.
    const std::set<std::string> unique(all.begin(), all.end());
    EXPECT_EQ(unique.size(), all.size());
    // Seven room arrays of 36 entries (0 to 35) and 150 serifCompArray entries (0 to 149), plus 7
    // and 8 single keys, make 417. Adding a key to the list means changing this sum too.
    EXPECT_EQ(all.size(), 7U + 7U * 36U + 150U + 8U);
    for (const char* k : {"money", "dayCnt", "roomNum", "staffNum", "totalGuest", "kinenNo", "tutoFlg",
                          "soundNg", "playTime", "lastAppData", "pushFirst", "pushYes", "pushComp", "install",
                          "opMangaFlg", "roomSerifKidokuArray35", "serifCompArray0"})
        EXPECT_TRUE(unique.count(k)) << k;
    EXPECT_FALSE(unique.count("savelastIterator"));
}

// One saved value and what each reader must make of it. A value counts as present when it is a
// number that, cut to a whole one, is 0 or more and fits an int.
struct ReaderCase {
    const char* what;
    json value; // null json with `missing` set: the key is absent
    bool missing;
    bool present;
    int asInt; // readInt with fallback 99
    double playTime;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

const ReaderCase kCases[] = {
    {"missing", nullptr, true, false, 99, 0.0},
    {"zero", 0, false, true, 0, 0.0},
    {"positive", 42, false, true, 42, 42.0},
    {"unsigned big in range", json(std::uint64_t{2147483647}), false, true, 2147483647, 2147483647.0},
    {"fraction dropped", 7.9, false, true, 7, 7.9},
    {"small negative fraction reads 0", -0.5, false, true, 0, 0.0},
    {"negative", -5, false, false, -5, 0.0},
    {"minus one", -1, false, false, -1, 0.0},
    {"negative float", -3.7, false, false, -3, 0.0},
    {"text", "12", false, false, 99, 0.0},
    {"true", true, false, false, 99, 0.0},
    {"false", false, false, false, 99, 0.0},
    {"null", nullptr, false, false, 99, 0.0},
    {"nan", kNaN, false, false, 99, 0.0},
    {"infinity", kInf, false, false, 99, 0.0},
    {"minus infinity", -kInf, false, false, 99, 0.0},
    {"huge integer", json(std::int64_t{1} << 40), false, false, 99, 1099511627776.0},
    {"huge unsigned", json(std::numeric_limits<std::uint64_t>::max()), false, false, 99, 0.0},
    {"huge negative", json(std::numeric_limits<std::int64_t>::min()), false, false, 99, 0.0},
    {"huge float", 1e300, false, false, 99, 0.0},
    {"list", json::array({1}), false, false, 99, 0.0},
    {"record", json{{"a", 1}}, false, false, 99, 0.0},
    {"binary", json::binary({1, 2}), false, false, 99, 0.0},
};

TEST(SaveKeys, ReadersFallBackAndNeverThrow) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        json data = json::object();
        // The "missing" and "null" cases both hold a null value; only this flag separates an
        // absent key from a key saved as null.
        if (!c.missing) {
            data["money"] = c.value;
            data["playTime"] = c.value;
        }
        EXPECT_EQ(isPresent(data, "money"), c.present);
        EXPECT_EQ(readInt(data, "money", 99), c.asInt);
        // The fallback differs from the 99 above, so the two readers cannot be confused. For -5,
        // readInt gives -5 but readPresent gives 200, because it accepts present values only.
        EXPECT_EQ(readPresent(data, "money", 200), c.present ? c.asInt : 200);
        EXPECT_DOUBLE_EQ(readPlayTime(data), c.playTime);
    }
}

TEST(SaveKeys, MissingIntegerReadsZeroByDefault) {
    EXPECT_EQ(readInt(json::object(), "dayCnt"), 0);
    EXPECT_EQ(readInt(json{{"dayCnt", 3}}, "dayCnt"), 3);
}

TEST(SaveKeys, ReadersTakeARecordThatIsNotAnObject) {
    // The JSON library throws when a value that is not an object is looked up by key, so the
    // readers have to check the type first. The text "money" equals the key and still must not
    // count as a match.
    for (const json& data : {json(nullptr), json(5), json::array({1, 2}), json("money")}) {
        EXPECT_FALSE(isPresent(data, "money"));
        EXPECT_EQ(readInt(data, "money", 3), 3);
        EXPECT_EQ(readPlayTime(data), 0.0);
    }
}

} // namespace
} // namespace vako
