// The browser build's named records: every record in one checksummed slot file (there is no
// SQLite in the page). Whole-record commits, sizes and quota as the desktop's store promises
// them; a garbled or cut file reads as damaged, never as good data; a failed write keeps the
// record that was there.
#include "platform/storage/RecordCodec.hpp"
#include "platform/storage/RecordStorage.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace vako::testing {
namespace {

namespace fs = std::filesystem;
namespace st = platform::storage;
using json = nlohmann::json;
using Storage = st::RecordStorage;

// Gives each test its own randomly named directory, so that runs at the same time don't meet in
// one slot file. bytes() and write() go around the storage to copy and replace that file raw.
class RecordFile : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("vako_records_" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    [[nodiscard]] std::vector<char> bytes() const {
        std::ifstream in(dir / Storage::kFileName, std::ios::binary);
        // Stream-buffer iterators keep whitespace and zero bytes as they are; a file that cannot
        // be opened gives an empty vector.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void write(const std::vector<char>& b) const {
        std::ofstream out(dir / Storage::kFileName, std::ios::binary | std::ios::trunc);
        out.write(b.data(), static_cast<std::streamsize>(b.size()));
    }
    fs::path dir;
};

TEST_F(RecordFile, RecordsCommitWholeKeepApartAndReportTheirSize) {
    auto rs = Storage::open(dir, false);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->load("a").status, Storage::LoadStatus::Missing);
    const json one = {{"money", 5}, {"playTime", 1.5}, {"list", json::array({1, "x"})}};
    ASSERT_EQ(rs->commit("a", one), Storage::Commit::Written);
    ASSERT_EQ(rs->commit("b", json{{"other", 1}}), Storage::Commit::Written);
    const auto loaded = rs->load("a");
    ASSERT_EQ(loaded.status, Storage::LoadStatus::Ok);
    EXPECT_EQ(loaded.data, one);
    EXPECT_TRUE(loaded.data["playTime"].is_number_float()) << "a float stays a float";
    // Key bytes plus CBOR bytes: "money" 5 + 1, "playTime" 8 + 5 since 1.5 fits a single-precision
    // float, "list" 4 + 4 (array head 1, the number 1, "x" 2), so 27 in all.
    EXPECT_EQ(loaded.storedSize, (5 + 1) + (8 + 5) + (4 + 4))
        << "the desktop's measure: keys and CBOR values";
    EXPECT_EQ(rs->storedSize("a"), loaded.storedSize);
    EXPECT_GT(loaded.mtimeMs, 0);

    ASSERT_EQ(rs->commit("a", json{{"money", 6}}), Storage::Commit::Written);
    EXPECT_EQ(rs->load("a").data, json({{"money", 6}})) << "keys left out are gone";
    EXPECT_EQ(rs->load("b").data, json({{"other", 1}}));
    ASSERT_EQ(rs->commit("a", json::object()), Storage::Commit::Written);
    EXPECT_EQ(rs->load("a").status, Storage::LoadStatus::Missing) << "an emptied record counts as missing";

    // Another opening (the page reloaded) finds what was committed.
    auto again = Storage::open(dir, true);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->load("b").data, json({{"other", 1}}));
}

TEST_F(RecordFile, CommitOutcomes) {
    EXPECT_FALSE(Storage::open(dir, true)) << "nothing to read yet";
    auto rs = Storage::open(dir, false);
    ASSERT_TRUE(rs);
    rs->setQuotaBytes(20);
    // By the measure of the test above, this record would take 1 + 52 = 53 bytes against a quota
    // of 20; the next one takes 2 and fits.
    EXPECT_EQ(rs->commit("a", json{{"k", std::string(50, 'x')}}), Storage::Commit::Pending);
    EXPECT_EQ(rs->load("a").status, Storage::LoadStatus::Missing) << "a pending commit writes nothing";
    EXPECT_EQ(rs->commit("a", json{{"k", 1}}), Storage::Commit::Written);
    // A record must be an object. The refused array leaves the record committed just before in
    // place.
    EXPECT_EQ(rs->commit("a", json::array({1})), Storage::Commit::Failed);
    EXPECT_EQ(rs->load("a").data, json({{"k", 1}}));
}

TEST_F(RecordFile, GarbledOrCutFilesReadAsDamaged) {
    {
        // The inner scope closes this storage before its file is copied and overwritten.
        auto rs = Storage::open(dir, false);
        ASSERT_TRUE(rs);
        ASSERT_EQ(rs->commit("a", json{{"money", 1234}, {"name", "やど"}}), Storage::Commit::Written);
    }
    const auto good = bytes();
    ASSERT_GT(good.size(), st::kSlotHeaderSize);
    std::vector<std::vector<char>> bad;
    // Flipping one bit always changes the byte, whatever it held. The offsets cover the file's
    // start, the data behind the header and the very last byte.
    for (std::size_t at : {std::size_t{0}, std::size_t{13}, st::kSlotHeaderSize + 2, good.size() - 1}) {
        auto b = good;
        b[at] = static_cast<char>(b[at] ^ 0x40);
        bad.push_back(b);
    }
    for (std::size_t cut : {std::size_t{10}, st::kSlotHeaderSize + 3})
        bad.emplace_back(good.begin(), good.begin() + cut);
    for (const auto& b : bad) {
        write(b);
        bool damaged = false;
        // Opened with false, an empty directory gets a new store, so this checks that a damaged
        // file is not taken for a missing one and started afresh.
        EXPECT_FALSE(Storage::open(dir, false, &damaged));
        EXPECT_TRUE(damaged) << "a garbled file of " << b.size() << " bytes";
    }
    // With the untouched bytes back the same file opens again, so the refusals above came from the
    // changed bytes and not from write().
    write(good);
    auto rs = Storage::open(dir, true);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->load("a").data["money"], 1234);
}

} // namespace
} // namespace vako::testing
