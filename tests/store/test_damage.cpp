// Damaged copies: a primary file cut short at every offset or with flipped bytes, and a
// secondary record emptied or garbled. A damaged copy is never taken for a good one.
#include "StoreTestUtil.hpp"

#include <sqlite3.h>

#include <random>

namespace vako::testing {
namespace {

// Sets up three copies with three amounts: 30 in slot 0, 20 in slot 1 and 10 in the secondary
// record. The money a store opens with therefore tells which copy it used.
class Damage : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Slot 0 ends up with counter 3, slot 1 with counter 2; the secondary holds counter 1.
        auto s = MyFileObject::getLocal("vako");
        s->data["money"] = 20;
        ASSERT_TRUE(s->flush());
        // The second flush goes to the other slot, so the record with 20 survives as the older
        // one.
        s->data["money"] = 30;
        ASSERT_TRUE(s->flush());
        MyFileObject::close("vako");
        // Replaces whatever the flushes left in the secondary, so that it is older than both slots
        // and cannot be mistaken for either.
        commitRecord("vako_seco", json{{"savelastIterator", 1}, {"money", 10}});
        good = readBytes(file("_prim"));
        const auto scan = st::scanSlots(good);
        ASSERT_EQ(scan.slots.size(), 2U);
        for (const auto& slot : scan.slots) {
            ASSERT_TRUE(slot.valid);
            // The range is half open and covers the 32 bytes in front of the payload as well as
            // the payload. The padding up to the next slot is left out.
            const std::pair<std::size_t, std::size_t> range{slot.offset, slot.offset + 32 + slot.length};
            (slot.offset == 0 ? slot0 : slot1) = range;
        }
        ASSERT_EQ(slot0.first, 0U);
        // The tests below rely on this layout: slot 0 first, then a gap, then slot 1.
        ASSERT_GT(slot1.first, slot0.second);
    }

    // Opens with `prim` as the primary file and returns the money the store came up with.
    int openWith(const std::vector<std::uint8_t>& prim, int* status) {
        // The file is replaced first and the open stores dropped after, so getLocal has to read
        // the new bytes.
        writeBytes(file("_prim"), prim);
        restart();
        auto s = MyFileObject::getLocal("vako");
        *status = s->fileStatus();
        // -1 matches none of the three copies and shows that no money was loaded at all.
        const int money = s->data.value("money", -1);
        // The loops below call this many times without writing the secondary again, so each
        // opening has to leave its 10 in place.
        MyFileObject::close("vako");
        return money;
    }

    std::vector<std::uint8_t> good;
    std::pair<std::size_t, std::size_t> slot0, slot1;
};

TEST_F(Damage, PrimaryCutShortAtEveryOffset) {
    std::vector<std::size_t> offsets;
    for (std::size_t k = 0; k < good.size(); ++k) {
        // Every offset within a slot is tried, and just past the end of slot 0. In the padding
        // only each 97th is, because every cut costs a whole opening of the store.
        const bool inSlot = k <= slot0.second + 1 || k >= slot1.first;
        if (inSlot || k % 97 == 0) offsets.push_back(k);
    }
    for (const std::size_t k : offsets) {
        SCOPED_TRACE("cut at " + std::to_string(k));
        std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(k));
        int status = -1;
        const int money = openWith(cut, &status);
        // Slot 0 holds the newest record and comes first in the file. If it ended at byte 80, cuts
        // of 0 to 79 bytes would leave no whole slot and fall back to the secondary's 10, while
        // from 80 on the answer is 30, even with slot 1 missing or torn.
        if (k >= slot0.second) {
            EXPECT_EQ(status, MyFileObject::READ_SUCCESS);
            EXPECT_EQ(money, 30);
        } else {
            EXPECT_EQ(status, MyFileObject::READ_SECO_ONLY);
            EXPECT_EQ(money, 10);
        }
    }
}

TEST_F(Damage, FlippedBytesSpoilOnlyTheSlotsTheyHit) {
    // The fixed seed makes a failing trial repeatable by its number.
    std::mt19937 rng(1234);
    for (int trial = 0; trial < 300; ++trial) {
        auto bytes = good;
        bool hit0 = false;
        bool hit1 = false;
        const int flips = 1 + static_cast<int>(rng() % 4);
        for (int f = 0; f < flips; ++f) {
            // Mostly inside the slots, where a flip matters.
            std::size_t at = rng() % bytes.size();
            // A third of the trials aim at slot 0 only and a third at slot 1 only. The rest may
            // strike anywhere, the padding included.
            if (trial % 3 == 0) at = rng() % slot0.second;
            if (trial % 3 == 1) at = slot1.first + rng() % (slot1.second - slot1.first);
            // The mask is between 1 and 255, never 0, so a flip always changes the byte.
            bytes[at] ^= static_cast<std::uint8_t>(1 + rng() % 255);
            // A flip in the padding sets neither flag: it must not change what is read.
            hit0 |= at < slot0.second;
            hit1 |= at >= slot1.first && at < slot1.second;
        }
        SCOPED_TRACE("trial " + std::to_string(trial));
        int status = -1;
        const int money = openWith(bytes, &status);
        // Slot 0 is the newest, so while it is whole the state of slot 1 does not matter.
        if (!hit0) {
            EXPECT_EQ(status, MyFileObject::READ_SUCCESS);
            EXPECT_EQ(money, 30);
        } else if (!hit1) {
            // The older slot is still a good primary copy, so the status stays a success although
            // the money goes back to 20.
            EXPECT_EQ(status, MyFileObject::READ_SUCCESS);
            EXPECT_EQ(money, 20);
        } else {
            EXPECT_EQ(status, MyFileObject::READ_SECO_ONLY);
            EXPECT_EQ(money, 10);
        }
    }
}

TEST_F(Damage, OversizedPrimaryIsRefusedUnread) {
    // One byte over the limit, with both good slots at the front. Had the file been read, the
    // money would be 30; the 10 below shows that it was not.
    std::vector<std::uint8_t> huge(st::kMaxSlotFileBytes + 1, 0);
    std::copy(good.begin(), good.end(), huge.begin());
    int status = -1;
    EXPECT_EQ(openWith(huge, &status), 10);
    EXPECT_EQ(status, MyFileObject::READ_SECO_ONLY);
}

void execSql(const fs::path& db, const char* sql) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    // SQLite allocates the message, so it is released with sqlite3_free, which accepts null when
    // there was no error.
    sqlite3_free(err);
    sqlite3_close(h);
}

struct SecondaryDamage {
    const char* what;
    const char* sql; // null: the database file is overwritten with garbage
    int secoError;
};

TEST_F(Damage, SecondaryEmptiedOrGarbledGivesPrimaryOnly) {
    // An absent record or database counts as not found, an altered one as a read error. Some
    // changes still decode: x'05' is the valid CBOR integer 5, so decoding alone cannot catch it.
    // In zeroblob(5000) the first byte already decodes as 0, and the 4999 after it are the
    // trailing bytes.
    const SecondaryDamage cases[] = {
        {"emptied", "DELETE FROM entry; DELETE FROM record;", MyFileObject::ERROR_TYPE_NOTFOUND},
        {"size zero", "UPDATE record SET size=0;", MyFileObject::ERROR_TYPE_NOTFOUND},
        {"value garbled", "UPDATE entry SET value=x'ffff' WHERE key='money';",
         MyFileObject::ERROR_TYPE_READ_DEF},
        {"value changed but well formed", "UPDATE entry SET value=x'05' WHERE key='money';",
         MyFileObject::ERROR_TYPE_READ_DEF},
        {"key renamed", "UPDATE entry SET key='yenom' WHERE key='money';", MyFileObject::ERROR_TYPE_READ_DEF},
        {"row lost", "DELETE FROM entry WHERE key='money';", MyFileObject::ERROR_TYPE_READ_DEF},
        {"trailing bytes", "UPDATE entry SET value=zeroblob(5000) WHERE key='money';",
         MyFileObject::ERROR_TYPE_READ_DEF},
        {"database file garbage", nullptr, MyFileObject::ERROR_TYPE_NOTFOUND},
    };
    const fs::path db = dir / st::RecordStorage::kFileName;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        // Both copies are written anew for every case, because the case before damaged the
        // secondary and its opening repaired it.
        writeBytes(file("_prim"), good);
        commitRecord("vako_seco", json{{"savelastIterator", 1}, {"money", 10}});
        if (c.sql != nullptr) {
            execSql(db, c.sql);
        } else {
            std::vector<std::uint8_t> junk(8192);
            std::mt19937 rng(7);
            for (auto& b : junk)
                b = static_cast<std::uint8_t>(rng());
            writeBytes(db, junk);
            // SQLite could replay a leftover write-ahead log over the garbage, so the log and its
            // shared memory file go too.
            st::removeFile(fs::path(db.string() + "-wal"));
            st::removeFile(fs::path(db.string() + "-shm"));
        }
        auto s = MyFileObject::getLocal("vako");
        EXPECT_EQ(s->fileStatus(), MyFileObject::READ_PRIM_ONLY);
        EXPECT_EQ(s->secoErrorFlg(), c.secoError);
        EXPECT_EQ(s->data["money"], 30);
        // Damage must not be reported as a lack of space.
        EXPECT_FALSE(MyFileObject::lessMemory());
        MyFileObject::close("vako");
        // Dropping the store first means the repaired record is read from the disk, not from
        // memory.
        restart();
        EXPECT_EQ(loadRecord("vako_seco")["money"], 30) << "the secondary copy is repaired";
    }
}

TEST_F(Damage, BothCopiesUnreadableIsAFailure) {
    // Ten bytes are fewer than the 32 that precede a payload, so not even slot 0 can be
    // recognised.
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + 10);
    writeBytes(file("_prim"), cut);
    execSql(dir / st::RecordStorage::kFileName, "UPDATE entry SET value=x'ff' WHERE key='money';");
    restart();
    auto s = MyFileObject::getLocal("vako");
    EXPECT_EQ(s->fileStatus(), MyFileObject::READ_FAILURE);
    EXPECT_TRUE(st::statFile(file("_errorlog")).exists);
    // After a failed read the store refuses to write, so the damaged copies are not replaced by an
    // empty record.
    EXPECT_FALSE(s->flush());
}

TEST_F(Damage, SecondaryIsIndependentOfThePrimaryFile) {
    st::removeFile(file("_prim"));
    restart();
    auto s = MyFileObject::getLocal("vako");
    EXPECT_EQ(s->fileStatus(), MyFileObject::READ_SECO_ONLY);
    EXPECT_EQ(s->primErrorFlg(), MyFileObject::ERROR_TYPE_NOTFOUND);
    EXPECT_EQ(s->data["money"], 10);
    MyFileObject::close("vako");
    // The log and shared memory files go with the database, so nothing of the secondary is left to
    // read.
    for (const char* suffix : {"", "-wal", "-shm"})
        st::removeFile(fs::path((dir / st::RecordStorage::kFileName).string() + suffix));
    restart();
    auto t = MyFileObject::getLocal("vako");
    EXPECT_EQ(t->fileStatus(), MyFileObject::READ_PRIM_ONLY);
    // The primary was deleted above, so this 10 can only come from a file that the first opening
    // wrote again from the secondary.
    EXPECT_EQ(t->data["money"], 10);
}

} // namespace
} // namespace vako::testing

namespace vako::testing {
namespace {

// A commit stopped after any number of its bytes (the write of one slot cut short, as a
// kill or a crash in the kernel's copy can leave it), and a commit of which only some
// 512-byte sectors reached the disk: the store opens with the old or the new record, never a
// mix and never nothing.
class TornCommit : public StoreTest, public ::testing::WithParamInterface<int> {};

TEST_P(TornCommit, OpensTheOldOrTheNewRecord) {
    const int oldKeys = 40;
    const int newKeys = GetParam(); // more keys than fit the old slots makes the file grow
    auto s = MyFileObject::getLocal("vako");
    for (int i = 0; i < oldKeys; ++i)
        s->data["k" + std::to_string(i)] = i;
    ASSERT_TRUE(s->flush());
    // Flushed twice so that both slots hold the old keys before the commit under test.
    ASSERT_TRUE(s->flush());
    const json oldRecord = s->data;
    const auto before = readBytes(file("_prim"));
    // The new values start at 1000 and never equal an old one, so a record mixed from both commits
    // would match neither.
    for (int i = 0; i < newKeys; ++i)
        s->data["k" + std::to_string(i)] = 1000 + i;
    ASSERT_TRUE(s->flush());
    const json newRecord = s->data;
    const auto after = readBytes(file("_prim"));
    MyFileObject::close("vako");

    // The bytes the commit wrote: the first and last offsets where the files differ.
    std::size_t from = 0;
    while (from < before.size() && from < after.size() && before[from] == after[from])
        ++from;
    // Ends one past the last byte that differs. If the file grew, the loop does not run and the
    // end stays at the new file's size.
    std::size_t to = after.size();
    while (to > from && to <= before.size() && before[to - 1] == after[to - 1])
        --to;
    ASSERT_LT(from, to);

    auto openRecord = [&](const std::vector<std::uint8_t>& prim) {
        writeBytes(file("_prim"), prim);
        restart();
        auto t = MyFileObject::getLocal("vako");
        json got = t->data;
        MyFileObject::close("vako");
        return got;
    };
    int sawOld = 0;
    int sawNew = 0;
    // The range includes both ends: at from nothing has been written yet, at to the commit is
    // complete.
    for (std::size_t k = from; k <= to; ++k) {
        auto torn = before;
        // A write past the old end makes the file only as long as the bytes that arrived.
        if (torn.size() < k) torn.resize(k, 0);
        std::copy(after.begin() + static_cast<std::ptrdiff_t>(from),
                  after.begin() + static_cast<std::ptrdiff_t>(k),
                  torn.begin() + static_cast<std::ptrdiff_t>(from));
        // Every offset through the primary file's reader; some through a whole opening.
        const bool whole = k == from || k == to || (k - from) % 61 == 0;
        json got;
        if (whole) {
            got = openRecord(torn);
        } else {
            // The scan sees the primary file alone, so here the old record must still be in that
            // file and cannot come from the secondary.
            const auto scan = st::scanSlots(torn);
            auto value = st::decodeValue(scan.payload(torn));
            got = value ? *value : json(nullptr);
        }
        SCOPED_TRACE("write stopped at " + std::to_string(k));
        ASSERT_TRUE(got == oldRecord || got == newRecord);
        // The new record may appear only once its last differing byte is written. One byte short
        // still has to give the old one.
        ASSERT_EQ(got == newRecord, k == to);
        (got == newRecord ? sawNew : sawOld) += 1;
    }
    std::mt19937 rng(99);
    for (int trial = 0; trial < 40; ++trial) {
        auto torn = before;
        // Here the file already has its full new length, and sectors that never arrived past the
        // old end read as zeros.
        if (torn.size() < after.size()) torn.resize(after.size(), 0);
        for (std::size_t sector = from / 512; sector * 512 < to; ++sector) {
            // Each sector is kept or lost by an even chance, so later ones can be present while
            // earlier ones are missing, which the cut-off writes above never produce.
            if (rng() % 2 == 0) continue;
            // The copy stays within the bytes the commit wrote. If from were 700, sector 1 would
            // span 512 to 1023 but be copied from 700 on.
            for (std::size_t b = std::max(from, sector * 512); b < std::min(to, sector * 512 + 512); ++b)
                torn[b] = after[b];
        }
        const json got = openRecord(torn);
        // Either record is accepted, since a trial may happen to keep every sector that matters.
        ASSERT_TRUE(got == oldRecord || got == newRecord) << "trial " << trial;
    }
    EXPECT_GT(sawOld, 0);
    // Only the first loop counts, and there the complete write is the one case that gives the new
    // record.
    EXPECT_EQ(sawNew, 1);
}

// 40 rewrites the same keys with new values; 600 adds 560 more and is the case in which the file
// grows.
INSTANTIATE_TEST_SUITE_P(Store, TornCommit, ::testing::Values(40, 600));

} // namespace
} // namespace vako::testing
