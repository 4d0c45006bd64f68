// The local key-value record storage (SQLite): whole-record commits and their outcomes,
// stored sizes, and records kept apart by name.
#include "StoreTestUtil.hpp"

namespace vako::testing {
namespace {

using Storage = st::RecordStorage;

// Works on two records at once, so that replacing or emptying "a" would show up if it also touched
// "b".
TEST_F(StoreTest, RecordsCommitWholeAndReportTheirSize) {
    auto rs = Storage::open(dir, false);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->load("a").status, Storage::LoadStatus::Missing);
    EXPECT_EQ(rs->storedSize("a"), 0);

    // The three values take different encoded widths, so the expected total, 6 + 13 + 8 = 27
    // bytes, depends on each kind being counted by its own size.
    const json one = {{"money", 5}, {"playTime", 1.5}, {"list", json::array({1, "x"})}};
    ASSERT_EQ(rs->commit("a", one), Storage::Commit::Written);
    ASSERT_EQ(rs->commit("b", json{{"other", 1}}), Storage::Commit::Written);
    const auto loaded = rs->load("a");
    EXPECT_EQ(loaded.status, Storage::LoadStatus::Ok);
    EXPECT_EQ(loaded.data, one);
    // Bytes of keys and encoded values: "money"+1, "playTime"+5 (1.5 fits a float), "list"+4.
    EXPECT_EQ(loaded.storedSize, (5 + 1) + (8 + 5) + (4 + 4));
    // The size can be had with or without loading the record, and both ways must agree.
    EXPECT_EQ(rs->storedSize("a"), loaded.storedSize);
    EXPECT_GT(loaded.mtimeMs, 0);

    // A commit replaces the whole record: keys left out are gone.
    ASSERT_EQ(rs->commit("a", json{{"money", 6}}), Storage::Commit::Written);
    EXPECT_EQ(rs->load("a").data, json({{"money", 6}}));
    EXPECT_EQ(rs->load("b").data, json({{"other", 1}}));

    // An emptied record counts as missing.
    ASSERT_EQ(rs->commit("a", json::object()), Storage::Commit::Written);
    EXPECT_EQ(rs->load("a").status, Storage::LoadStatus::Missing);
    EXPECT_EQ(rs->storedSize("a"), 0);
}

TEST_F(StoreTest, RecordCommitOutcomes) {
    auto rs = Storage::open(dir, false);
    ASSERT_TRUE(rs);
    // With 20 bytes allowed, the 50-character string cannot fit and stays pending, while {"k": 1}
    // needs about two bytes and goes through.
    rs->setQuotaBytes(20);
    EXPECT_EQ(rs->commit("a", json{{"k", std::string(50, 'x')}}), Storage::Commit::Pending);
    EXPECT_EQ(rs->load("a").status, Storage::LoadStatus::Missing) << "a pending commit writes nothing";
    EXPECT_EQ(rs->commit("a", json{{"k", 1}}), Storage::Commit::Written);
    // A record must be an object. The array is refused, and the record committed just before must
    // survive the failed attempt.
    EXPECT_EQ(rs->commit("a", json::array({1})), Storage::Commit::Failed);
    EXPECT_EQ(rs->load("a").data, json({{"k", 1}}));

    // Opened while the writing storage is still open, so this also shows that a second, read-only
    // handle sees what the first has committed.
    auto readOnly = Storage::open(dir, true);
    ASSERT_TRUE(readOnly);
    EXPECT_EQ(readOnly->commit("a", json{{"k", 2}}), Storage::Commit::Failed);
    EXPECT_EQ(readOnly->load("a").data, json({{"k", 1}}));
}

TEST_F(StoreTest, RecordDatabaseIsPrivate) {
    auto rs = Storage::open(dir, false);
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->commit("a", json{{"k", 1}}), Storage::Commit::Written);
    // Looks at whatever lies in the directory while the database is still open, so side files that
    // SQLite keeps next to it are held to the same rule.
    for (const auto& entry : fs::directory_iterator(dir)) {
        struct stat info {};
        ASSERT_EQ(::stat(entry.path().c_str(), &info), 0);
        // 0077 covers the permission bits of group and others: mode 0600 leaves 0 and passes, 0644
        // leaves 044 and fails.
        EXPECT_EQ(info.st_mode & 0077, 0U) << entry.path();
    }
}

TEST_F(StoreTest, ReadOnlyOpeningOfAMissingDatabaseFails) {
    EXPECT_FALSE(Storage::open(dir, true));
    EXPECT_FALSE(fs::exists(dir / Storage::kFileName));
}

} // namespace
} // namespace vako::testing
