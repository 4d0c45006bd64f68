// The day's end as the store sees it: one commit per saved value or room, 5n + 4 of them for n
// rooms (one more when the tutorial moves on), in the order of the saved keys. The order is
// what decides what a kill half way through keeps, so it is checked commit by commit.
#include "day_harness.hpp"

#include "common/MyUtil.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace vako {
namespace {

using daytest::DayHarness;

constexpr int kUnsaved = -777; // put in the live record before the day end; no save writes it

struct DayEndCase {
    const char* name;
    int rooms;
    int tutoFlg;
};

void PrintTo(const DayEndCase& c, std::ostream* os) {
    *os << c.name;
}

const DayEndCase kCases[] = {
    {"TwoRooms", 2, 3},
    {"FiveRoomsWithTheTutorialsStep", 5, 1},
    {"AFullInn", 36, 3},
};

// The keys that one commit wrote: those that left their unsaved mark or changed.
std::set<std::string> written(const nlohmann::json& before, const nlohmann::json& after) {
    std::set<std::string> out;
    for (const auto& [key, value] : after.items()) {
        if (key == "savelastIterator" || key == "used_mfo_version_no_logx") continue;
        if (!before.contains(key) || before.at(key) != value) out.insert(key);
    }
    return out;
}

class DayEndCommits : public ::testing::TestWithParam<DayEndCase> {};

TEST_P(DayEndCommits, OneCommitPerValueAndRoomInTheOrderOfTheKeys) {
    const DayEndCase& c = GetParam();
    MyUtil::seed(99);
    DayHarness h([&](nlohmann::json& data) {
        data[keys::roomNum] = c.rooms;
        data[keys::tutoFlg] = c.tutoFlg;
        for (int i = 0; i < c.rooms; ++i)
            data[keys::roomTypeArray(i)] = 2;
    });
    StartScene& s = h.scene();
    h.start();
    h.beginDay();
    // Into the day's last minute.
    while (s.timeCnt < StartScene::DAY_END_TIME - 1)
        s.play_loop();
    ASSERT_EQ(s.dayFlg, 1);

    // Every key the day end writes carries a mark no save would write, so that each commit
    // shows which keys it wrote even when a value stays what it was.
    std::vector<std::string> dayKeys = {keys::dayCnt, keys::money, keys::roomNum, keys::totalGuest,
                                        keys::tutoFlg};
    for (int i = 0; i < keys::kRoomSlots; ++i) {
        for (auto key : {keys::roomTypeArray, keys::roomStatArray, keys::roomGuestArray, keys::roomGomiArray,
                         keys::roomBedArray, keys::roomSerifNoArray, keys::roomSerifKidokuArray})
            dayKeys.push_back(key(i));
    }
    for (const auto& key : dayKeys)
        h.data()[key] = kUnsaved;
    std::vector<std::set<std::string>> commits;
    nlohmann::json last = h.data();
    const auto counterBefore = h.main->so->loadedIterator();
    h.main->so->setCommitListener([&](const nlohmann::json& record) {
        commits.push_back(written(last, record));
        last = record;
    });
    // The rest of the day writes nothing; its end writes the whole game.
    for (int t = 0; t < 100 && s.dayFlg == 1; ++t)
        s.play_loop();
    h.main->so->setCommitListener({});
    ASSERT_EQ(s.dayFlg, 0) << "the day did not end";

    const int n = c.rooms;
    std::vector<std::set<std::string>> expected = {{keys::dayCnt}, {keys::money}, {keys::roomNum}};
    for (int i = 0; i < n; ++i)
        expected.push_back({keys::roomTypeArray(i)});
    for (int i = 0; i < n; ++i)
        expected.push_back({keys::roomStatArray(i), keys::roomGuestArray(i)});
    for (int i = 0; i < n; ++i)
        expected.push_back({keys::roomGomiArray(i)});
    for (int i = 0; i < n; ++i)
        expected.push_back({keys::roomBedArray(i)});
    for (int i = 0; i < n; ++i)
        expected.push_back({keys::roomSerifNoArray(i), keys::roomSerifKidokuArray(i)});
    expected.push_back({keys::totalGuest});
    if (c.tutoFlg == 1) expected.push_back({keys::tutoFlg});

    ASSERT_EQ(commits.size(), std::size_t(5 * n + 4 + (c.tutoFlg == 1 ? 1 : 0)));
    EXPECT_EQ(h.main->so->loadedIterator() - counterBefore, std::int64_t(commits.size()));
    for (std::size_t k = 0; k < commits.size(); ++k)
        EXPECT_EQ(commits[k], expected[k]) << "commit " << k + 1;

    // What is on disk is the last commit, and slots from roomNum up were never written.
    const auto disk = MyFileObject::inspect(h.tp.storageDir, "vako").record;
    EXPECT_EQ(readInt(disk, keys::dayCnt, -99), s.dayCnt);
    for (int i = n; i < keys::kRoomSlots; ++i)
        EXPECT_EQ(readInt(disk, keys::roomTypeArray(i), 0), kUnsaved) << i;
}

INSTANTIATE_TEST_SUITE_P(Inn, DayEndCommits, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DayEndCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace vako
