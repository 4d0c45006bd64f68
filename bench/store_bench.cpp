// Cost of the save store's commits: one flush of a full game record, and the day end's burst
// of 5n + 4 commits for 36 rooms, beside the limit (serialise and write the bytes to an open
// file, nothing else) and the peer (an SQLite transaction rewriting the same keys).
#include "platform/storage/Files.hpp"
#include "platform/storage/RecordCodec.hpp"
#include "platform/storage/RecordStorage.hpp"
#include "store/MyFileObject.hpp"
#include "store/SaveKeys.hpp"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
namespace st = vako::platform::storage;
using json = nlohmann::json;
using vako::MyFileObject;
namespace keys = vako::keys;

class QuietLog final : public vako::platform::LogSink {
  public:
    void line(const std::string&) override {}
};
// It lives at namespace scope because MyFileObject::setStorage is given its address, which must
// outlast each Store.
QuietLog quiet;

fs::path tempDir() {
    std::string tmpl = (fs::temp_directory_path() / "vako-bench-XXXXXX").string();
    // mkdtemp writes the unique name over the XXXXXX in place, hence the writable data(). Each
    // caller gets a fresh directory, so no benchmark starts from another's record.
    if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
    return tmpl;
}

// A record as the game keeps it after some weeks: every key of the game, and `extra` more
// (the day end in the brief counts 566 keys).
json gameRecord(int extra = 0) {
    json r = json::object();
    int i = 0;
    // Fills the keys with fixed values from 0 to 21 (0, 21, 20 and so on), so each run stores the
    // same record.
    for (const auto& k : keys::allGameKeys())
        r[k] = (i++ * 7919) % 22;
    // These replace some of the small fill values with wider ones, which matter for the size: in
    // CBOR 21 takes one byte and 123456 takes five.
    r[keys::money] = 123456;
    r[keys::playTime] = 98765.4321;
    r[keys::lastAppData] = 1798000000;
    for (int n = 0; n < 36; ++n)
        r[keys::roomGuestArray(n)] = n % 3 == 0 ? -1 : n % 23;
    for (int n = 0; n < extra; ++n)
        r["extraKey" + std::to_string(n)] = n;
    r[keys::savelastIterator] = 1000;
    r[keys::usedMfoVersion] = "1.0.6";
    return r;
}

struct Store {
    fs::path dir = tempDir();
    std::shared_ptr<MyFileObject> store;
    explicit Store(int extra) {
        MyFileObject::setStorage(dir, &quiet);
        store = MyFileObject::getLocal("vako");
        store->data = gameRecord(extra);
        // The first commits to the new directory happen here, outside the timed loops.
        store->flush();
        store->flush();
    }
    ~Store() {
        MyFileObject::setStorage(dir, &quiet);
        // With an error_code a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// The day end's saves in their order, each followed by its commit: 5n + 4 for n rooms.
template <typename Commit> void dayEnd(json& data, int rooms, int day, Commit&& commit) {
    // The three commits before the loops, one per room in each of five loops and one after them
    // make 5 * 36 + 4 = 184 for 36 rooms. The callable decides what a commit is, so the store, the
    // limit and the peer all go through the same edits.
    data[keys::dayCnt] = day;
    commit();
    data[keys::money] = 100000 + day;
    commit();
    data[keys::roomNum] = rooms;
    commit();
    for (int i = 0; i < rooms; ++i) {
        data[keys::roomTypeArray(i)] = 2 + (i + day) % 20;
        commit();
    }
    for (int i = 0; i < rooms; ++i) {
        // Status and guest of a room change together under one commit, so this loop adds n
        // commits, not 2n.
        data[keys::roomStatArray(i)] = day % 4;
        data[keys::roomGuestArray(i)] = (i + day) % 24;
        commit();
    }
    for (int i = 0; i < rooms; ++i) {
        data[keys::roomGomiArray(i)] = day % 2;
        commit();
    }
    for (int i = 0; i < rooms; ++i) {
        data[keys::roomBedArray(i)] = day % 2;
        commit();
    }
    for (int i = 0; i < rooms; ++i) {
        data[keys::roomSerifNoArray(i)] = (i * day) % 150;
        data[keys::roomSerifKidokuArray(i)] = 0;
        commit();
    }
    data[keys::totalGuest] = day * 30;
    commit();
}

// ---- the store -------------------------------------------------------------------------

void BM_Flush(benchmark::State& state) {
    Store s(static_cast<int>(state.range(0)));
    int money = 0;
    for (auto _ : state) {
        // A new value on each pass means that no flush is handed an unchanged record.
        s.store->data[keys::money] = ++money;
        benchmark::DoNotOptimize(s.store->flush());
    }
    state.counters["keys"] = static_cast<double>(s.store->data.size());
    state.counters["bytes"] = static_cast<double>(st::encodeValue(s.store->data).size());
}
BENCHMARK(BM_Flush)->Arg(0)->Arg(147)->Unit(benchmark::kMicrosecond);

void BM_DayEndBurst(benchmark::State& state) {
    Store s(147);
    const bool durable = state.range(0) != 0;
    int day = 1;
    for (auto _ : state) {
        // The day rises with each burst, so values such as day % 2 flip from one burst to the
        // next. With the argument at 1, a single sync() follows all 184 commits and is timed with
        // them.
        dayEnd(s.store->data, 36, ++day, [&] { benchmark::DoNotOptimize(s.store->flush()); });
        if (durable) s.store->sync();
    }
    state.counters["commits"] = 5 * 36 + 4;
}
BENCHMARK(BM_DayEndBurst)->ArgName("sync")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Open(benchmark::State& state) {
    Store s(147);
    for (auto _ : state) {
        // Setting the storage again is part of the timed work, together with getting the object
        // from the directory that Store has filled.
        MyFileObject::setStorage(s.dir, &quiet);
        benchmark::DoNotOptimize(MyFileObject::getLocal("vako"));
    }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMicrosecond);

// ---- the limit: serialise and write the bytes, nothing else ------------------------------

struct OpenFile {
    fs::path dir = tempDir();
    // dir must stay declared above fd, because members are initialised in that order and the path
    // is built from it.
    int fd = ::open((dir / "limit").c_str(), O_RDWR | O_CREAT, 0600);
    ~OpenFile() {
        ::close(fd);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void write(const json& data, std::vector<std::uint8_t>& buf) {
        // to_cbor appends, so the buffer has to be emptied first. clear() keeps its capacity, so
        // later writes of the same size need no new allocation.
        buf.clear();
        json::to_cbor(data, buf);
        // Writes at offset 0 each time, over the previous bytes, so the file does not grow with
        // the number of commits.
        if (::pwrite(fd, buf.data(), buf.size(), 0) < 0) std::abort();
    }
};

void BM_Flush_Limit(benchmark::State& state) {
    OpenFile f;
    json data = gameRecord(static_cast<int>(state.range(0)));
    std::vector<std::uint8_t> buf;
    int money = 0;
    for (auto _ : state) {
        data[keys::money] = ++money;
        f.write(data, buf);
    }
}
BENCHMARK(BM_Flush_Limit)->Arg(0)->Arg(147)->Unit(benchmark::kMicrosecond);

void BM_DayEndBurst_Limit(benchmark::State& state) {
    OpenFile f;
    json data = gameRecord(147);
    std::vector<std::uint8_t> buf;
    int day = 1;
    for (auto _ : state)
        dayEnd(data, 36, ++day, [&] { f.write(data, buf); });
}
BENCHMARK(BM_DayEndBurst_Limit)->Unit(benchmark::kMillisecond);

// ---- the peer: an SQLite transaction rewriting the same keys ------------------------------

struct Sqlite {
    fs::path dir = tempDir();
    std::unique_ptr<st::RecordStorage> rs = st::RecordStorage::open(dir, false);
    ~Sqlite() {
        // The storage is closed before its directory is removed; left to the member's own
        // destructor, it would close only afterwards.
        rs.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void BM_Flush_Peer(benchmark::State& state) {
    Sqlite db;
    json data = gameRecord(static_cast<int>(state.range(0)));
    int money = 0;
    for (auto _ : state) {
        data[keys::money] = ++money;
        // The whole record is handed over on each commit, although only the money has changed.
        benchmark::DoNotOptimize(db.rs->commit("vako_seco", data));
    }
}
BENCHMARK(BM_Flush_Peer)->Arg(0)->Arg(147)->Unit(benchmark::kMicrosecond);

void BM_DayEndBurst_Peer(benchmark::State& state) {
    Sqlite db;
    json data = gameRecord(147);
    int day = 1;
    for (auto _ : state)
        dayEnd(data, 36, ++day, [&] { benchmark::DoNotOptimize(db.rs->commit("vako_seco", data)); });
}
// The count is fixed at three bursts, 552 commits in all, instead of being left to the library to
// choose.
BENCHMARK(BM_DayEndBurst_Peer)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
