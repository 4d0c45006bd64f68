// The opening of a store from every state its files can be in, as one table.
#include "StoreTestUtil.hpp"

#include <functional>

namespace vako::testing {
namespace {

// Builds a record whose commit counter sits under "savelastIterator". The counter is stored last,
// so it replaces any value extra already has under that key; rec(20, {{"from", "prim"}}) gives
// {"from": "prim", "savelastIterator": 20}.
json rec(std::int64_t counter, json extra = json::object()) {
    extra["savelastIterator"] = counter;
    return extra;
}

// One row of the table: setup lays out files before anything is opened, and check gets the store
// opened on them. The callbacks take StoreTest& because Opening is declared further down; the
// lambdas cast down to Opening, which holds because the parameterized test passes itself to both.
struct Scenario {
    const char* name;
    std::function<void(StoreTest&)> setup;
    std::function<void(StoreTest&, MyFileObject&)> check;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Scenario. Without it a failing row would be reported as a dump of the struct's bytes instead of
// its name.
void PrintTo(const Scenario& s, std::ostream* os) {
    *os << s.name;
}

// The table's lambdas are not members of the fixture, so each helper they call has to be made
// public here. A new row that needs another StoreTest helper needs another using line.
class Opening : public StoreTest, public ::testing::WithParamInterface<Scenario> {
  public:
    using StoreTest::commitRecord;
    using StoreTest::dir;
    using StoreTest::file;
    using StoreTest::loadRecord;
    using StoreTest::log;
    using StoreTest::primRecord;
    using StoreTest::restart;
    using StoreTest::writeImport;
    using StoreTest::writeMarker;
    using StoreTest::writePrimary;
};

bool fileThere(const fs::path& p) {
    return st::statFile(p).exists;
}

// Many rows turn on the counters of two copies, the "_prim" file and the "vako_seco" record. The
// higher counter is taken and a tie goes to the secondary. The copy left behind is rewritten at a
// lead of six but not at five, so the rows use 20 against 14 and 20 against 15 to pin both sides
// of that limit.
const Scenario kScenarios[] = {
    {"FreshStore", [](StoreTest&) {},
     [](StoreTest& tb, MyFileObject& s) {
         auto& t = static_cast<Opening&>(tb);
         EXPECT_EQ(s.fileStatus(), MyFileObject::READ_INITIALIZE);
         EXPECT_FALSE(s.isExist());
         EXPECT_EQ(s.data, json({{"savelastIterator", 1}}));
         EXPECT_EQ(s.loadedIterator(), 1);
         EXPECT_TRUE(fileThere(t.file("_master")));
         EXPECT_EQ(t.primRecord(), json({{"savelastIterator", 1}}));
         EXPECT_EQ(t.loadRecord("vako_seco"), json({{"savelastIterator", 1}}));
         EXPECT_GT(s.size(), 0);
         // The first commit outranks the fresh secondary copy, so it survives a restart.
         s.data["opMangaFlg"] = 1;
         EXPECT_TRUE(s.flush());
         // The commit moves the primary from 1 to 2 while the secondary stays at 1. Were both
         // still at 1, the tie would go to the secondary, which has no opMangaFlg, and the value
         // would be gone after the restart.
         EXPECT_EQ(t.primRecord()["savelastIterator"], 2);
         t.restart();
         EXPECT_EQ(MyFileObject::getLocal("vako")->data["opMangaFlg"], 1);
     }},
    {"EqualCountersUseSecondaryAndRewriteNothing",
     [](StoreTest& tb) {
         auto& t = static_cast<Opening&>(tb);
         t.writeMarker();
         t.writePrimary({rec(30, {{"from", "prim"}})});
         // The counters match and only "from" differs, so the check can tell which copy was read.
         t.commitRecord("vako_seco", rec(30, {{"from", "seco"}}));
     },
     [](StoreTest& tb, MyFileObject& s) {
         auto& t = static_cast<Opening&>(tb);
         EXPECT_EQ(s.fileStatus(), MyFileObject::READ_SUCCESS);
         EXPECT_TRUE(s.isExist());
         EXPECT_EQ(s.data["from"], "seco");
         EXPECT_EQ(s.loadedIterator(), 30);
         // Each copy still has its own "from", which shows that neither was written over the
         // other.
         EXPECT_EQ(t.primRecord()["from"], "prim");
         EXPECT_EQ(t.loadRecord("vako_seco")["from"], "seco");
         // This opening wrote nothing and size() is 0; the fresh store and clear(), which both
         // write a new record, expect it above 0.
         EXPECT_EQ(s.size(), 0);
     }},
    {"PrimaryAheadBySixRewritesSecondary",
     [](StoreTest& tb) {
         auto& t = static_cast<Opening&>(tb);
         t.writeMarker();
         t.writePrimary({rec(20, {{"from", "prim"}})});
         // The lead is 20 - 14 = 6, just enough for a rewrite. "onlySeco" exists in this copy
         // alone, to show that the rewrite lays the live record over the secondary instead of
         // replacing it.
         t.commitRecord("vako_seco", rec(14, {{"from", "seco"}, {"onlySeco", 7}}));
     },
     [](StoreTest& tb, MyFileObject& s) {
         auto& t = static_cast<Opening&>(tb);
         EXPECT_EQ(s.fileStatus(), MyFileObject::READ_SUCCESS);
         EXPECT_EQ(s.data["from"], "prim");
         EXPECT_EQ(s.loadedIterator(), 20);
         const json seco = t.loadRecord("vako_seco");
         EXPECT_EQ(seco["savelastIterator"], 20);
         EXPECT_EQ(seco["from"], "prim");
         EXPECT_EQ(seco["onlySeco"], 7) << "keys the live record lacks stay";
     }},
    {"PrimaryAheadByFiveLeavesSecondary",
     [](StoreTest& tb) {
         auto& t = static_cast<Opening&>(tb);
         t.writeMarker();
         t.writePrimary({rec(20, {{"from", "prim"}})});
         // The lead is 20 - 15 = 5, one short of a rewrite, so the secondary must still read 15
         // afterwards.
         t.commitRecord("vako_seco", rec(15, {{"from", "seco"}}));
     },
     [](StoreTest& tb, MyFileObject& s) {
         auto& t = static_cast<Opening&>(tb);
         EXPECT_EQ(s.fileStatus(), MyFileObject::READ_SUCCESS);
         EXPECT_EQ(s.data["from"], "prim");
         EXPECT_EQ(t.loadRecord("vako_seco")["savelastIterator"], 15);
     }},
    {"SecondaryAheadBySixRewritesPrimary",
     [](StoreTest& tb) {
         auto& t = static_cast<Opening&>(tb);
         t.writeMarker();
         t.writePrimary({rec(14, {{"from", "prim"}})});
         t.commitRecord("vako_seco", rec(20, {{"from", "seco"}}));
     },
     [](StoreTest& tb, MyFileObject& s) {
         auto& t = static_cast<Opening&>(tb);
         EXPECT_EQ(s.fileStatus(), MyFileObject::READ_SUCCESS);
         EXPECT_EQ(s.data["from"], "seco");
         EXPECT_EQ(t.primRecord()["from"], "seco");
         // Neither seeded record has this key, so it can only come from the store's own rewrite of
         // the primary. The fresh record in the first row is written without it.
         EXPECT_EQ(t.primRecord()["used_mfo_version_no_logx"], "1.0.6");
     }},
    {"PrimaryTruncatedUsesSecondaryAndRepairsPrimary",
     [](StoreTest& tb) {
         auto& t = static_cast<Opening&>(tb);
         t.writeMarker();
         auto bytes = slotFileBytes({rec(20, {{"from", "prim"}})});
         // Losing three bytes at the end leaves the only slot incomplete. Its counter of 20 would
         // beat the secondary's 14 if it could be read, so this row also shows that a damaged copy
         // takes no part in the comparison.
         bytes.resize(bytes.size() - 3);
         writeBytes(t.file("_prim"), bytes);
         t.commitRecord("vako_seco", rec(14, {{"from", "seco"}}));
     },
     [](StoreTest& tb, MyFileObject& s) {
         auto& t = static_cast<Opening&>(tb);
         EXPECT_EQ(s.fileStatus(), MyFileObject::READ_SECO_ONLY);
         EXPECT_EQ(s.primErrorFlg(), MyFileObject::ERROR_TYPE_READ_EOF);
         EXPECT_EQ(s.data["from"], "seco");
         EXPECT_EQ(t.primRecord()["from"], "seco");
         // The repair writes the secondary's record with its counter unchanged at 14; it does not
         // count as a new commit.
         EXPECT_EQ(t.primRecord()["savelastIterator"], 14);
     }},
    {"PrimaryOnlyRewritesSecondary",
     [](StoreTest& tb) {
         auto& t = static_cast<Opening&>(tb);
         t.writeMarker();
         // No secondary is written here. The missing copy is reported as not found, and the
         // opening then creates it from the primary.
         t.writePrimary({rec(3, {{"from", "prim"}})});
     },
     [](StoreTest& tb, MyFileObject& s) {
         auto& t = static_cast<Opening&>(tb);
         EXPECT_EQ(s.fileStatus(), MyFileObject::READ_PRIM_ONLY);
         EXPECT_EQ(s.secoErrorFlg(), MyFileObject::ERROR_TYPE_NOTFOUND);
         EXPECT_EQ(t.loadRecord("vako_seco")["from"], "prim");
     }},
    {"MarkerWithBothCopiesGoneFailsAndDeniesCommits",
     [](StoreTest& tb) { static_cast<Opening&>(tb).writeMarker(); },
     [](StoreTest& tb, MyFileObject& s) {
         auto& t = static_cast<Opening&>(tb);
         // The marker alone turns two missing copies into a failure: FreshStore has the same two
         // copies missing but no marker, and there the result is READ_INITIALIZE.
         EXPECT_EQ(s.fileStatus(), MyFileObject::READ_FAILURE);
         EXPECT_FALSE(s.isExist());
         EXPECT_TRUE(s.denied());
         EXPECT_EQ(s.data, json({{"savelastIterator", 1}}));
         EXPECT_TRUE(fileThere(t.file("_errorlog")));
         EXPECT_EQ(readBytes(t.file("_errorlog")), (std::vector<std::uint8_t>{0, 0, 0, 1}));
         s.data["money"] = 500;
         // Commits stay refused for the life of this handle. The second call checks that the first
         // refusal did not lift the denial, and the missing "_prim" below that neither attempt
         // left a file behind.
         EXPECT_FALSE(s.flush());
         EXPECT_FALSE(s.flush());
         EXPECT_FALSE(fileThere(t.file("_prim")));
         // Nothing is repaired: the next opening ends the same way.
         t.restart();
         auto again = MyFileObject::getLocal("vako");
         EXPECT_EQ(again->fileStatus(), MyFileObject::READ_FAILURE);
         EXPECT_FALSE(again->flush());
     }},
    {"SuccessfulOpeningDeletesErrorMarker",
     [](StoreTest& tb) {
         auto& t = static_cast<Opening&>(tb);
         t.writeMarker();
         t.writePrimary({rec(4)});
         t.commitRecord("vako_seco", rec(4));
         // These are the same four bytes the failed opening above leaves behind, planted here next
         // to two good copies.
         writeBytes(t.file("_errorlog"), {0, 0, 0, 1});
     },
     [](StoreTest& tb, MyFileObject& s) {
         EXPECT_EQ(s.fileStatus(), MyFileObject::READ_SUCCESS);
         EXPECT_FALSE(fileThere(static_cast<Opening&>(tb).file("_errorlog")));
     }},
    {"NoMarkerWithCountersStartsFresh",
     [](StoreTest& tb) {
         auto& t = static_cast<Opening&>(tb);
         // Both copies carry a nonzero counter but there is no marker, so neither is used: money 1
         // and money 2 are both replaced by a fresh record. Only records with no counter, or a
         // counter of 0, are carried over without a marker, as in the next two rows.
         t.writePrimary({rec(9, {{"money", 1}})});
         t.commitRecord("vako_seco", rec(8, {{"money", 2}}));
     },
     [](StoreTest& tb, MyFileObject& s) {
         auto& t = static_cast<Opening&>(tb);
         EXPECT_EQ(s.fileStatus(), MyFileObject::READ_INITIALIZE);
         EXPECT_EQ(s.data, json({{"savelastIterator", 1}}));
         EXPECT_EQ(t.primRecord(), json({{"savelastIterator", 1}}));
         EXPECT_EQ(t.loadRecord("vako_seco"), json({{"savelastIterator", 1}}));
     }},
    {"NoMarkerOlderFormatPrimaryCarriedOver",
     [](StoreTest& tb) {
         // The record has no "savelastIterator", which is what makes it count as the older format.
         // It is kept and given counter 1.
         static_cast<Opening&>(tb).writePrimary({json{{"money", 777}, {"dayCnt", 5}}});
     },
     [](StoreTest& tb, MyFileObject& s) {
         auto& t = static_cast<Opening&>(tb);
         EXPECT_EQ(s.fileStatus(), MyFileObject::READ_OLD_RESERVE);
         EXPECT_TRUE(s.isExist());
         EXPECT_EQ(s.data["money"], 777);
         EXPECT_EQ(s.data["savelastIterator"], 1);
         EXPECT_EQ(t.primRecord()["money"], 777);
         EXPECT_EQ(t.loadRecord("vako_seco")["money"], 777);
         EXPECT_TRUE(fileThere(t.file("_master")));
     }},
    {"NoMarkerBothOlderFormatLaterOneTaken",
     [](StoreTest& tb) {
         auto& t = static_cast<Opening&>(tb);
         // A counter of 0 is treated like a missing one. With no usable counter on either side the
         // time of writing decides, so the primary is dated back to make the secondary the later
         // copy.
         t.writePrimary({json{{"money", 1}, {"savelastIterator", 0}}});
         setMtime(t.file("_prim"), 1000); // long before the secondary's commit
         t.commitRecord("vako_seco", json{{"money", 2}});
     },
     [](StoreTest&, MyFileObject& s) {
         EXPECT_EQ(s.fileStatus(), MyFileObject::READ_OLD_RESERVE);
         EXPECT_EQ(s.data["money"], 2);
     }},
    {"OlderStoreWithInstallCarriedOverOnce",
     [](StoreTest& tb) {
         // The record named "vako" is the older store, separate from "vako_seco". Its "install" of
         // 1 is what lets it be carried over; the next row has 0 there and gets a fresh record.
         static_cast<Opening&>(tb).commitRecord("vako",
                                                json{{"install", 1}, {"money", 4321}, {"soundNg", 1}});
     },
     [](StoreTest& tb, MyFileObject& s) {
         auto& t = static_cast<Opening&>(tb);
         EXPECT_EQ(s.fileStatus(), MyFileObject::READ_OLD_RESERVE);
         EXPECT_EQ(s.data["money"], 4321);
         EXPECT_EQ(s.data["oldSharedObjectDataConvertedFlg"], 1);
         EXPECT_EQ(t.primRecord()["money"], 4321);
         // The older store keeps its 4321, so carrying it over a second time would undo this 5.
         // The restart below checks that it happens once only.
         s.data["money"] = 5;
         EXPECT_TRUE(s.flush());
         t.restart();
         auto again = MyFileObject::getLocal("vako");
         EXPECT_NE(again->fileStatus(), MyFileObject::READ_OLD_RESERVE);
         EXPECT_EQ(again->data["money"], 5);
         EXPECT_EQ(t.loadRecord("vako")["money"], 4321) << "the older store is never changed";
     }},
    {"OlderStoreWithoutInstallNeverCarried",
     [](StoreTest& tb) {
         auto& t = static_cast<Opening&>(tb);
         t.commitRecord("vako", json{{"install", 0}, {"money", 4321}});
     },
     [](StoreTest& tb, MyFileObject& s) {
         auto& t = static_cast<Opening&>(tb);
         EXPECT_EQ(s.fileStatus(), MyFileObject::READ_INITIALIZE);
         EXPECT_FALSE(s.data.contains("money"));
         // A second try, with a record given without "install", against a store that by now has
         // files of its own.
         t.commitRecord("vako", json{{"money", 4321}});
         t.restart();
         EXPECT_FALSE(MyFileObject::getLocal("vako")->data.contains("money"));
     }},
    {"BothImportFilesLaterMergedAndDeleted",
     [](StoreTest& tb) {
         auto& t = static_cast<Opening&>(tb);
         t.writeMarker();
         t.writePrimary({rec(10, {{"money", 1}, {"dayCnt", 3}})});
         t.commitRecord("vako_seco", rec(10, {{"money", 1}, {"dayCnt", 3}}));
         t.writeImport(1, json{{"money", 111}, {"staffNum", 1}});
         t.writeImport(2, json{{"money", 222}, {"staffNum", 2}, {"playTime", 12.5}});
         // File 2 is dated 100 later than file 1, so its values must win: money 222 and staffNum
         // 2, not 111 and 1.
         setMtime(t.file("_reserve1"), 2000000000);
         setMtime(t.file("_reserve2"), 2000000100);
     },
     [](StoreTest& tb, MyFileObject& s) {
         auto& t = static_cast<Opening&>(tb);
         EXPECT_EQ(s.fileStatus(), MyFileObject::READ_OLD_RESERVE);
         EXPECT_EQ(s.data["money"], 222);
         EXPECT_EQ(s.data["staffNum"], 2);
         EXPECT_EQ(s.data["playTime"], 12.5);
         // Neither import file has dayCnt, so the 3 comes from the saved record: an import is
         // merged over it, not put in its place.
         EXPECT_EQ(s.data["dayCnt"], 3);
         // Merging the import counts as one commit, taking the counter from 10 to 11.
         EXPECT_EQ(s.loadedIterator(), 11);
         EXPECT_FALSE(fileThere(t.file("_reserve1")));
         EXPECT_FALSE(fileThere(t.file("_reserve2")));
         EXPECT_EQ(t.primRecord()["money"], 222);
     }},
    {"ImportFilesEqualTimesTakeFirst",
     [](StoreTest& tb) {
         auto& t = static_cast<Opening&>(tb);
         t.writeImport(1, json{{"money", 111}});
         t.writeImport(2, json{{"money", 222}});
         // Equal times leave no later file, and the tie goes to file 1 with money 111. This is the
         // opposite of the copies' rule, where a tie goes to the second one.
         setMtime(t.file("_reserve1"), 2000000000);
         setMtime(t.file("_reserve2"), 2000000000);
     },
     [](StoreTest&, MyFileObject& s) { EXPECT_EQ(s.data["money"], 111); }},
    {"ImportFilesKeptWhileTheMergedCommitFails",
     [](StoreTest& tb) {
         auto& t = static_cast<Opening&>(tb);
         t.writeMarker();
         t.commitRecord("vako_seco", rec(10, {{"money", 1}, {"dayCnt", 3}}));
         // Something in the primary file's place: no commit can be written.
         fs::create_directory(t.file("_prim"));
         t.writeImport(1, json{{"money", 111}});
         t.writeImport(2, json{{"money", 222}});
         setMtime(t.file("_reserve1"), 2000000000);
         setMtime(t.file("_reserve2"), 2000000100);
     },
     [](StoreTest& tb, MyFileObject& s) {
         auto& t = static_cast<Opening&>(tb);
         EXPECT_EQ(s.data["money"], 222);
         // The live record already shows 222, but nothing has been committed, so the import files
         // are still the only place on disk that holds it. They may be deleted only after the
         // merged record has been written.
         EXPECT_TRUE(fileThere(t.file("_reserve1")));
         EXPECT_TRUE(fileThere(t.file("_reserve2")));
         // Once commits go through again, the next opening imports them and lets them go.
         fs::remove(t.file("_prim"));
         t.restart();
         auto again = MyFileObject::getLocal("vako");
         EXPECT_EQ(again->data["money"], 222);
         // dayCnt comes from the secondary and money from the import, so the retry repeats the
         // whole merge.
         EXPECT_EQ(again->data["dayCnt"], 3);
         EXPECT_FALSE(fileThere(t.file("_reserve1")));
         EXPECT_FALSE(fileThere(t.file("_reserve2")));
         EXPECT_EQ(t.primRecord()["money"], 222);
     }},
    {"GarbledImportFileIgnoredAndDeleted",
     [](StoreTest& tb) {
         auto& t = static_cast<Opening&>(tb);
         // These ten bytes hold no record. Such a file is deleted at once, unlike a readable
         // import whose commit failed, which is kept for the next opening.
         writeBytes(t.file("_reserve1"), {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'});
     },
     [](StoreTest& tb, MyFileObject& s) {
         EXPECT_EQ(s.fileStatus(), MyFileObject::READ_INITIALIZE);
         EXPECT_FALSE(fileThere(static_cast<Opening&>(tb).file("_reserve1")));
     }},
    {"TenCommitsThenPrimaryLeadsAndSecondaryIsRefreshed",
     [](StoreTest& tb) {
         auto& t = static_cast<Opening&>(tb);
         t.writeMarker();
         t.writePrimary({rec(40)});
         t.commitRecord("vako_seco", rec(40));
     },
     [](StoreTest& tb, MyFileObject& s) {
         auto& t = static_cast<Opening&>(tb);
         // Each flush adds one to the primary's counter, 40 + 10 = 50, and leaves the secondary at
         // 40. A lead of ten does not refresh the secondary while the store is open; the refresh
         // comes with the next opening, which copies the last value, money 9.
         for (int i = 0; i < 10; ++i) {
             s.data["money"] = i;
             EXPECT_TRUE(s.flush());
         }
         EXPECT_EQ(t.primRecord()["savelastIterator"], 50);
         EXPECT_EQ(t.loadRecord("vako_seco")["savelastIterator"], 40);
         t.restart();
         auto again = MyFileObject::getLocal("vako");
         EXPECT_EQ(again->fileStatus(), MyFileObject::READ_SUCCESS);
         EXPECT_EQ(again->loadedIterator(), 50);
         EXPECT_EQ(t.loadRecord("vako_seco")["savelastIterator"], 50);
         EXPECT_EQ(t.loadRecord("vako_seco")["money"], 9);
     }},
    {"ValueKindsSurviveARestart", [](StoreTest&) {},
     [](StoreTest& tb, MyFileObject& s) {
         auto& t = static_cast<Opening&>(tb);
         s.data["int"] = 3;
         s.data["neg"] = -1;
         // A float with a whole value is the risky case, since an encoder could shorten it to the
         // integer 3. The JSON library treats 3 and 3.0 as equal, so the comparison at the end
         // would miss that; the is_number_float check below is what catches it.
         s.data["float"] = 3.0;
         s.data["frac"] = 12.75;
         s.data["text"] = "宿屋";
         s.data["list"] = json::array({1, 2.5, "x", json::array({true})});
         s.data["nested"] = json{{"a", 1}};
         const json expected = s.data;
         EXPECT_TRUE(s.flush());
         t.restart();
         auto again = MyFileObject::getLocal("vako");
         EXPECT_TRUE(again->data["float"].is_number_float());
         EXPECT_TRUE(again->data["int"].is_number_integer());
         EXPECT_TRUE(again->data["nested"].is_object());
         json got = again->data;
         json want = expected;
         // The copy was taken before the flush, with counter 1. The commit saves counter 2 and
         // adds the version key, so both are set by hand before comparing.
         want["savelastIterator"] = 2;
         want["used_mfo_version_no_logx"] = "1.0.6";
         EXPECT_EQ(got, want);
     }},
};

// The files must be in place before getLocal, because the opening happens inside it. Rows that
// restart fetch a new handle with getLocal, since s refers to the store opened here.
TEST_P(Opening, Scenario) {
    GetParam().setup(*this);
    auto store = MyFileObject::getLocal("vako");
    ASSERT_TRUE(store);
    EXPECT_TRUE(log.contains("MyFileObject version 1.0.6"));
    GetParam().check(*this, *store);
}

// The row names become part of the test names, so they must be unique and use only letters, digits
// and underscores; GoogleTest rejects others.
INSTANTIATE_TEST_SUITE_P(Store, Opening, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, GetLocalGivesTheSameStoreUntilClosed) {
    auto a = MyFileObject::getLocal("vako");
    auto b = MyFileObject::getLocal("vako");
    EXPECT_EQ(a.get(), b.get());
    EXPECT_NE(MyFileObject::getLocal("other").get(), a.get());
    MyFileObject::close("vako");
    EXPECT_TRUE(a->closed());
    EXPECT_FALSE(a->flush());
    const std::string warning = "★警告対象★：vako：クローズ宣言をしたものへアクセスしています　"
                                "再度getLocalをするまで処理は全て無効化されます";
    EXPECT_TRUE(log.contains(warning));
    // Emptied so that the next check can only be met by a warning from clear(), not by the one
    // flush() has just logged.
    log.lines.clear();
    a->clear();
    EXPECT_TRUE(log.contains(warning));
    auto c = MyFileObject::getLocal("vako");
    // The closed store is still held through a, so its address cannot have been reused and
    // differing pointers do mean a new store.
    EXPECT_NE(c.get(), a.get());
    EXPECT_TRUE(c->flush());
    MyFileObject::close("nothing-open"); // ignored
}

TEST_F(StoreTest, VersionIsFixed) {
    EXPECT_EQ(MyFileObject::version(), "1.0.6");
}

// The flush brings the counter to 2 and clear() takes it back to 1. The status afterwards is
// READ_SUCCESS, not the READ_INITIALIZE of a first opening, and the last flush shows that the
// handle can still commit.
TEST_F(StoreTest, ClearStartsAFreshRecordInBothCopies) {
    auto s = MyFileObject::getLocal("vako");
    s->data["money"] = 900;
    ASSERT_TRUE(s->flush());
    s->clear();
    EXPECT_EQ(s->data, json({{"savelastIterator", 1}}));
    EXPECT_EQ(s->fileStatus(), MyFileObject::READ_SUCCESS);
    EXPECT_GT(s->size(), 0);
    EXPECT_EQ(primRecord(), json({{"savelastIterator", 1}}));
    EXPECT_EQ(loadRecord("vako_seco"), json({{"savelastIterator", 1}}));
    EXPECT_TRUE(st::statFile(file("_master")).exists);
    EXPECT_TRUE(s->flush());
}

TEST_F(StoreTest, FilesArePrivate) {
    std::error_code ec;
    // The directory is removed so that the store has to create it itself; otherwise the mode
    // checked below would be the one the fixture's directory was made with.
    fs::remove_all(dir, ec);
    restart();
    auto s = MyFileObject::getLocal("vako");
    ASSERT_TRUE(s->flush());
    struct stat info {};
    ASSERT_EQ(::stat(dir.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700U);
    for (const auto& entry : fs::directory_iterator(dir)) {
        ASSERT_EQ(::stat(entry.path().c_str(), &info), 0);
        // Only the group and other bits are tested, so the owner's bits may vary: 0600 passes,
        // while 0644 leaves 0044 and fails. Listing the directory covers whatever files the store
        // leaves there, without naming them.
        EXPECT_EQ(info.st_mode & 0077, 0U) << entry.path();
    }
}

TEST_F(StoreTest, SyncMakesCommitsDurable) {
    auto s = MyFileObject::getLocal("vako");
    s->data["money"] = 1;
    ASSERT_TRUE(s->flush());
    EXPECT_TRUE(s->sync());
    MyFileObject::close("vako");
    EXPECT_FALSE(s->sync());
}

// The state is chosen so that a normal opening would write in several ways: repair a cut primary,
// merge and delete an import file, and carry over an older store. inspect() has to work out the
// same result and leave all of it alone.
TEST_F(StoreTest, InspectWritesNothing) {
    writeMarker();
    auto bytes = slotFileBytes({rec(20, {{"from", "prim"}})});
    bytes.resize(bytes.size() - 3);
    writeBytes(file("_prim"), bytes);
    commitRecord("vako_seco", rec(14, {{"from", "seco"}}));
    writeImport(1, json{{"money", 5}});
    commitRecord("vako", json{{"install", 1}, {"old", 1}});

    // Maps each file name to its full contents, so an added, a removed and a changed file each
    // make the two snapshots differ.
    auto snapshot = [&] {
        std::map<std::string, std::vector<std::uint8_t>> files;
        for (const auto& e : fs::directory_iterator(dir))
            files[e.path().filename()] = readBytes(e.path());
        return files;
    };
    const auto before = snapshot();
    const auto seen = MyFileObject::inspect(dir, "vako");
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(seen.fileStatus, MyFileObject::READ_OLD_RESERVE);
    // The cut primary yields no counter at all, not 0 and not the 20 it was written with.
    EXPECT_FALSE(seen.primCounter.has_value());
    EXPECT_EQ(seen.secoCounter, 14);
    // The three values come from three sources: money from the import file, "old" from the older
    // store and "from" from the secondary.
    EXPECT_EQ(seen.record["money"], 5);
    EXPECT_EQ(seen.record["old"], 1);
    EXPECT_EQ(seen.record["from"], "seco");

    // A missing directory gives the result of a fresh store, and looking at it must not create it.
    const auto none = MyFileObject::inspect(dir.parent_path() / "absent", "vako");
    EXPECT_EQ(none.fileStatus, MyFileObject::READ_INITIALIZE);
    EXPECT_FALSE(fs::exists(dir.parent_path() / "absent"));
}

} // namespace
} // namespace vako::testing

namespace vako::testing {
namespace {

TEST_F(StoreTest, StorageFailureWhileReadingKeepsCommittingTheCopyRead) {
    writeMarker();
    writePrimary({json{{"savelastIterator", 8}, {"money", 80}}});
    // The record database cannot be opened at all: a resource failure, not a damaged copy.
    fs::create_directory(dir / st::RecordStorage::kFileName);
    restart();
    auto s = MyFileObject::getLocal("vako");
    // This state belongs to the whole class and not to one store, which is why "other" is affected
    // further down.
    EXPECT_TRUE(MyFileObject::lessMemory());
    EXPECT_EQ(s->fileStatus(), MyFileObject::READ_PRIM_ONLY);
    EXPECT_EQ(s->secoErrorFlg(), 0) << "left unread without an error kind";
    EXPECT_EQ(s->data["money"], 80);
    // The record read is the saved one: commits to it are still tried, and go through.
    s->data["money"] = 81;
    EXPECT_TRUE(s->flush());
    EXPECT_EQ(primRecord()["money"], 81);
    // Stores opened afterwards in the same run get an empty record and touch nothing.
    auto other = MyFileObject::getLocal("other");
    // The record is entirely empty, without even the counter of 1 that a fresh one has. The
    // refused flush keeps it from replacing a saved "other" that could not be read in this run.
    EXPECT_EQ(other->data, json::object());
    EXPECT_FALSE(other->flush());
    EXPECT_FALSE(st::statFile(dir / "other_prim").exists);
}

TEST_F(StoreTest, StoreThatCannotBeWrittenRunsOnAFreshRecord) {
    // A regular file stands where a parent directory is needed, so creating anything below it
    // fails. This works for root too, which permission bits would not stop.
    const fs::path blocker = dir / "not-a-dir";
    writeBytes(blocker, {1});
    MyFileObject::setStorage(blocker / "vako", &log);
    auto s = MyFileObject::getLocal("vako");
    // The game still gets a usable fresh record; only the result of flush() and isExist() tell
    // that nothing is saved.
    EXPECT_EQ(s->data, json({{"savelastIterator", 1}}));
    EXPECT_FALSE(s->flush());
    EXPECT_FALSE(s->isExist());
}

} // namespace
} // namespace vako::testing

namespace vako::testing {
namespace {

TEST_F(StoreTest, PrimaryFileDeletedWhileOpenIsWrittenAgain) {
    auto s = MyFileObject::getLocal("vako");
    s->data["money"] = 1;
    ASSERT_TRUE(s->flush());
    // The file disappears between two commits of an open store. Writing through a descriptor to
    // the deleted file would still succeed but leave nothing under its name, so the check reads
    // the record back from the path.
    st::removeFile(file("_prim"));
    s->data["money"] = 2;
    ASSERT_TRUE(s->flush());
    EXPECT_EQ(primRecord()["money"], 2);
}

} // namespace
} // namespace vako::testing
