// What a player can still lose: an import merged again after its file could not be deleted,
// and commits that fail (a full disk, a read-only save) with nobody told and nothing tried
// again. Storage is failed through the storage layer's fault hook: the tests run as root,
// where permissions stop no write.
#include "StoreTestUtil.hpp"

#include "platform/storage/Faults.hpp"

#include <cerrno>

namespace vako::testing {
namespace {

/// Fails the chosen operations on paths containing `part` with `err` while armed.
class Faults {
  public:
    Faults() {
        st::setFaultHook([this](st::FaultOp op, const fs::path& path) {
            for (const auto& f : m_rules)
                if (f.op == op && path.string().find(f.part) != std::string::npos) return f.err;
            return 0;
        });
    }
    ~Faults() { st::setFaultHook({}); }
    Faults(const Faults&) = delete;
    Faults& operator=(const Faults&) = delete;

    void fail(st::FaultOp op, const std::string& part, int err) { m_rules.push_back({op, part, err}); }
    void clear() { m_rules.clear(); }

  private:
    struct Rule {
        st::FaultOp op;
        std::string part;
        int err;
    };
    std::vector<Rule> m_rules;
};

class SaveTroubles : public StoreTest {
  protected:
    std::shared_ptr<MyFileObject> open() {
        auto s = MyFileObject::getLocal("vako");
        s->setTroubleListener([this](SaveTrouble t) { told.push_back(t); });
        return s;
    }
    Faults faults;
    std::vector<SaveTrouble> told;
};

TEST_F(SaveTroubles, ImportWhoseFileCannotBeDeletedIsMergedOnce) {
    {
        auto s = open();
        s->data["money"] = 500;
        ASSERT_TRUE(s->flush());
    }
    restart();
    writeImport(1, json{{"money", 77777}, {"dayCnt", 12}});
    faults.fail(st::FaultOp::Remove, "_reserve", EACCES);
    {
        auto s = open();
        EXPECT_EQ(s->fileStatus(), MyFileObject::READ_OLD_RESERVE);
        EXPECT_EQ(s->data["money"], 77777);
        EXPECT_TRUE(st::statFile(file("_reserve1")).exists) << "the delete failed";
        // Play goes on after the import.
        s->data["money"] = 16831;
        ASSERT_TRUE(s->flush());
    }
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        restart();
        auto s = open();
        EXPECT_EQ(s->data["money"], 16831) << "the import was merged again";
        EXPECT_EQ(s->data["dayCnt"], 12);
        EXPECT_NE(s->fileStatus(), MyFileObject::READ_OLD_RESERVE);
    }
    // Once the file can go, it goes, still without being merged.
    faults.clear();
    restart();
    EXPECT_EQ(open()->data["money"], 16831);
    EXPECT_FALSE(st::statFile(file("_reserve1")).exists);
}

TEST_F(SaveTroubles, ANewImportIsMergedEvenWhileAnOldOneLingers) {
    faults.fail(st::FaultOp::Remove, "_reserve", EACCES);
    writeImport(1, json{{"money", 111}});
    setMtime(file("_reserve1"), 2000000000);
    EXPECT_EQ(open()->data["money"], 111);
    restart();
    // The same content written again later is a new import (the player exported once more).
    writeImport(1, json{{"money", 111}});
    setMtime(file("_reserve1"), 2000000500);
    writeImport(2, json{{"money", 222}});
    setMtime(file("_reserve2"), 2000000100);
    {
        auto s = open();
        EXPECT_EQ(s->data["money"], 111) << "the later of the two new files";
        s->data["money"] = 5;
        ASSERT_TRUE(s->flush());
    }
    restart();
    {
        auto s = open();
        EXPECT_EQ(s->data["money"], 5) << "both files were merged at the start before";
    }
    // A third import beside a lingering one: only the new one is merged, and neither again.
    restart();
    writeImport(2, json{{"money", 333}});
    setMtime(file("_reserve2"), 2000000900);
    {
        auto s = open();
        EXPECT_EQ(s->data["money"], 333);
        s->data["money"] = 6;
        ASSERT_TRUE(s->flush());
    }
    restart();
    EXPECT_EQ(open()->data["money"], 6) << "the file merged before the last import was merged again";
}

TEST_F(SaveTroubles, FullDiskInPlayIsToldOnceAndSavingResumes) {
    auto s = open();
    s->data["money"] = 1;
    ASSERT_TRUE(s->flush());
    faults.fail(st::FaultOp::Write, "vako_prim", ENOSPC);
    for (int i = 0; i < 5; ++i) {
        s->data["money"] = 10 + i;
        EXPECT_FALSE(s->flush());
    }
    EXPECT_EQ(told, std::vector<SaveTrouble>{SaveTrouble::DiskFull});
    faults.clear();
    s->data["money"] = 99;
    EXPECT_TRUE(s->flush()) << "the next commit is tried again";
    EXPECT_TRUE(s->sync());
    EXPECT_EQ(told, (std::vector<SaveTrouble>{SaveTrouble::DiskFull, SaveTrouble::Recovered}));
    EXPECT_EQ(primRecord()["money"], 99);
    // A later failure is a new one, told again.
    faults.fail(st::FaultOp::Write, "vako_prim", ENOSPC);
    EXPECT_FALSE(s->flush());
    EXPECT_EQ(told.size(), 3U);
    faults.clear();
    restart();
    EXPECT_EQ(open()->data["money"], 99);
}

TEST_F(SaveTroubles, EachCauseIsToldInItsOwnWords) {
    struct Case {
        st::FaultOp op;
        int err;
        SaveTrouble told;
    };
    const Case cases[] = {
        {st::FaultOp::Write, ENOSPC, SaveTrouble::DiskFull},
        {st::FaultOp::Write, EDQUOT, SaveTrouble::DiskFull},
        {st::FaultOp::Write, EROFS, SaveTrouble::NotWritable},
        {st::FaultOp::Write, EACCES, SaveTrouble::NotWritable},
        {st::FaultOp::Write, EIO, SaveTrouble::WriteFailed},
        {st::FaultOp::Sync, ENOSPC, SaveTrouble::DiskFull},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.err));
        restart();
        told.clear();
        auto s = open();
        faults.fail(c.op, "vako_prim", c.err);
        s->data["money"] = 3;
        const bool ok = c.op == st::FaultOp::Sync ? s->flush() && s->sync() : s->flush();
        EXPECT_FALSE(ok);
        EXPECT_EQ(told, std::vector<SaveTrouble>{c.told});
        faults.clear();
    }
}

TEST_F(SaveTroubles, FirstStartOnAFullDiskSavesOnceSpaceIsBack) {
    faults.fail(st::FaultOp::Write, "vako", ENOSPC);
    faults.fail(st::FaultOp::OpenRecords, "", ENOSPC);
    {
        auto s = open();
        EXPECT_TRUE(s->denied());
        s->data["money"] = 200;
        EXPECT_FALSE(s->flush());
        EXPECT_EQ(told, std::vector<SaveTrouble>{SaveTrouble::DiskFull});
        faults.clear();
        s->data["money"] = 300;
        EXPECT_TRUE(s->flush());
        EXPECT_FALSE(s->denied());
        EXPECT_EQ(told.back(), SaveTrouble::Recovered);
    }
    restart();
    told.clear();
    auto s = open();
    EXPECT_EQ(s->fileStatus(), MyFileObject::READ_SUCCESS);
    EXPECT_EQ(s->data["money"], 300);
    EXPECT_TRUE(told.empty());
}

TEST_F(SaveTroubles, FullDiskAtTheStartStillCommitsTheRecordRead) {
    {
        auto s = open();
        s->data["money"] = 40;
        ASSERT_TRUE(s->flush());
        MyFileObject::close("vako");
    }
    faults.fail(st::FaultOp::OpenRecords, "", ENOSPC);
    restart();
    auto s = open();
    EXPECT_EQ(s->fileStatus(), MyFileObject::READ_PRIM_ONLY);
    s->data["money"] = 41;
    EXPECT_TRUE(s->flush());
    EXPECT_TRUE(told.empty()) << "nothing is lost: the newest copy was read and commits go through";
    faults.clear();
    restart();
    EXPECT_EQ(open()->data["money"], 41);
}

TEST_F(SaveTroubles, FallingBackAtOpeningIsTold) {
    {
        auto s = open();
        s->data["money"] = 7;
        ASSERT_TRUE(s->flush());
        MyFileObject::close("vako");
    }
    // The primary file spoilt: the older secondary copy is used.
    writeBytes(file("_prim"), {1, 2, 3});
    restart();
    {
        auto s = MyFileObject::getLocal("vako");
        EXPECT_EQ(s->fileStatus(), MyFileObject::READ_SECO_ONLY);
        s->setTroubleListener([this](SaveTrouble t) { told.push_back(t); });
        EXPECT_EQ(told, std::vector<SaveTrouble>{SaveTrouble::OlderCopy}) << "told once the listener is set";
        MyFileObject::close("vako");
    }
    // Neither copy readable: the run is on a fresh record and nothing will be saved.
    told.clear();
    writeBytes(file("_prim"), {1, 2, 3});
    for (const char* suffix : {"", "-wal", "-shm"})
        st::removeFile(fs::path((dir / st::RecordStorage::kFileName).string() + suffix));
    restart();
    auto s = open();
    EXPECT_EQ(s->fileStatus(), MyFileObject::READ_FAILURE);
    EXPECT_EQ(told, std::vector<SaveTrouble>{SaveTrouble::Unreadable});
    EXPECT_FALSE(s->flush());
    EXPECT_EQ(told.size(), 1U) << "a refused commit is not told again";
}

} // namespace
} // namespace vako::testing
