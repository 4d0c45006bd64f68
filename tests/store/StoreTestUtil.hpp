// Shared pieces of the store tests: a temporary storage directory, a log sink that keeps its
// lines, and crafting of primary files, import files and secondary records.
#pragma once

#include "platform/services.hpp"
#include "platform/storage/Files.hpp"
#include "platform/storage/RecordCodec.hpp"
#include "platform/storage/RecordStorage.hpp"
#include "store/MyFileObject.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace vako::testing {

using json = nlohmann::json;
namespace fs = std::filesystem;
namespace st = platform::storage;

class CapturingLog final : public platform::LogSink {
  public:
    void line(const std::string& text) override { lines.push_back(text); }
    // Matches any part of a line, so a test can name just the words it cares about.
    [[nodiscard]] bool contains(const std::string& text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

// Returns a path inside a fresh directory, not yet created itself: StoreTest::SetUp creates it,
// and TearDown removes its parent to clear everything.
inline fs::path makeTempDir() {
    std::string tmpl = (fs::temp_directory_path() / "vako-store-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so it needs the string's own writable
    // buffer.
    const char* made = ::mkdtemp(tmpl.data());
    if (made == nullptr) throw std::runtime_error("mkdtemp failed");
    return fs::path(made) / "vako";
}

/// A primary or import file holding `slots` records, the last one the newest.
inline std::vector<std::uint8_t> slotFileBytes(const std::vector<json>& records) {
    std::vector<std::uint8_t> out;
    // Slots sit at equal distances, so the largest record sets the stride for the whole file,
    // never below the minimum.
    std::uint32_t stride = st::kMinStride;
    for (const auto& r : records)
        stride = std::max(stride, st::strideFor(st::encodeValue(r).size()));
    // The counters rise in list order, and the highest one marks the newest record.
    std::uint64_t seq = 1;
    for (std::size_t i = 0; i < records.size(); ++i) {
        out.resize(i == 0 ? 0 : stride, 0);
        st::appendSlot(out, seq++, stride, st::encodeValue(records[i]));
    }
    return out;
}

// A failed assertion in a helper returns from the helper only: the failure is recorded, but the
// calling test runs on. Assertions of this kind also need a void function.
inline void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    ASSERT_EQ(st::writeWholeFile(path, bytes, false), st::IoStatus::Ok);
}

inline std::vector<std::uint8_t> readBytes(const fs::path& path) {
    std::vector<std::uint8_t> out;
    // The read is limited to 64 MiB.
    st::readWholeFile(path, std::size_t{64} << 20, out);
    return out;
}

inline void setMtime(const fs::path& path, std::int64_t unixSeconds) {
    // utimensat takes the access time first and the modification time second; both get the same
    // value.
    struct timespec times[2];
    times[0].tv_sec = unixSeconds;
    times[0].tv_nsec = 0;
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

/// The newest readable record of a slot file, or null.
inline json readSlotRecord(const fs::path& path) {
    st::SlotFile f(path);
    auto r = f.read();
    // A file without a readable slot and a payload that does not decode both come back as null, so
    // a caller cannot tell them apart.
    if (r.status != st::SlotFile::ReadStatus::Ok) return nullptr;
    auto v = st::decodeValue(r.payload);
    return v ? *v : json(nullptr);
}

// Points MyFileObject at a new directory and log for each test. Its storage setting is static, so
// it has to be set again before every test.
class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = makeTempDir();
        ASSERT_TRUE(st::ensurePrivateDir(dir));
        MyFileObject::setStorage(dir, &log);
    }
    void TearDown() override {
        // Drops the open stores before their files are removed.
        MyFileObject::setStorage(dir, &log);
        std::error_code ec;
        // dir is the inner folder, so the parent is what goes. The error code overload keeps a
        // failed cleanup from throwing.
        fs::remove_all(dir.parent_path(), ec);
    }

    // The suffix follows the store's name: "_prim" gives vako_prim.
    [[nodiscard]] fs::path file(const std::string& suffix) const { return dir / ("vako" + suffix); }
    void writeMarker() { writeBytes(file("_master"), {0, 0, 0, 1}); }
    void writePrimary(const std::vector<json>& records) { writeBytes(file("_prim"), slotFileBytes(records)); }
    void writeImport(int n, const json& record) {
        writeBytes(file("_reserve" + std::to_string(n)), slotFileBytes({record}));
    }
    // Writes straight into the record storage, past MyFileObject, so a test can set the secondary
    // copy apart from the primary. The handle closes on return.
    void commitRecord(const std::string& name, const json& record) {
        auto rs = st::RecordStorage::open(dir, false);
        ASSERT_TRUE(rs);
        ASSERT_EQ(rs->commit(name, record), st::RecordStorage::Commit::Written);
    }
    // Null stands for a storage that does not open as well as for a record that does not load.
    json loadRecord(const std::string& name) {
        auto rs = st::RecordStorage::open(dir, true);
        if (!rs) return nullptr;
        auto l = rs->load(name);
        return l.status == st::RecordStorage::LoadStatus::Ok ? l.data : json(nullptr);
    }
    json primRecord() { return readSlotRecord(file("_prim")); }
    /// Drops every open store, as a restart of the game does.
    void restart() { MyFileObject::setStorage(dir, &log); }

    fs::path dir;
    CapturingLog log;
};

} // namespace vako::testing
