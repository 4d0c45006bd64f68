// The game scene's state: loading with its fallbacks and written-back defaults, the layout on
// a taller screen, the state operations and their bounds, the room saves, the desk lines.
#include "inn/StartScene.hpp"
#include "app/FakeAdverts.hpp"
#include "app/Harness.hpp"
#include "app/Main.hpp"
#include "app/TitleScene.hpp"
#include "platform/clips.hpp"
#include "store/SaveKeys.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace vako {
namespace {

using testing::AdLog;
using testing::Harness;

// Opens the game scene from chosen stored values and checks both sides of its state: the numbers
// the scene holds and the data Main keeps for saving. A test first puts values in with store(),
// then calls enter(), which builds Main and goes to the scene. No frame runs after that unless the
// test asks, so the scene is seen as built, before its start. Later tests change fields by hand,
// call the operations and compare. The loading tables and the layout test build their own Harness,
// since they need a fresh store for each row or other assets.
class StartSceneTest : public ::testing::Test {
  protected:
    std::unique_ptr<Harness> h = std::make_unique<Harness>();
    AdLog ads;
    std::unique_ptr<Main> main;

    void store(const std::string& key, nlohmann::json value) {
        auto so = h->store();
        so->data[key] = std::move(value);
        so->flush();
    }
    StartScene& enter() {
        main = std::make_unique<Main>(h->platform, Settings{}, testing::fakeMakers(ads));
        h->frames(10);
        main->toStart();
        return *main->startScene;
    }
    nlohmann::json& data() { return main->so->data; }
};

TEST_F(StartSceneTest, EmptyStoreGivesANewGameAndWritesItsDefaults) {
    auto& s = enter();
    EXPECT_EQ(s.money, 200);
    EXPECT_EQ(s.dayCnt, 1);
    EXPECT_EQ(s.roomNum, 2);
    EXPECT_EQ(s.staffNum, 1);
    EXPECT_EQ(s.totalGuest, 0);
    EXPECT_EQ(s.kinenNo, 0);
    EXPECT_EQ(s.tutoFlg, 0);
    for (int i = 0; i < StartScene::ROOM_MAX; ++i) {
        EXPECT_EQ(s.roomTypeArray[i], i < 2 ? 2 : 0) << i;
        EXPECT_EQ(s.roomGuestArray[i], -1);
        EXPECT_EQ(s.roomStatArray[i], 0);
        EXPECT_EQ(s.roomSerifNoArray[i], -1);
    }
    // What a new game writes at once: money and every slot, nothing else of the game.
    EXPECT_EQ(readInt(data(), keys::money), 200);
    for (const char* absent :
         {keys::dayCnt, keys::roomNum, keys::staffNum, keys::totalGuest, keys::kinenNo, keys::tutoFlg}) {
        EXPECT_FALSE(data().contains(absent)) << absent;
    }
    // -9 is the fallback readInt gives for a slot that was not written; no expected value equals
    // it, so a gap cannot pass as a default of 0 or -1.
    for (int i = 0; i < 36; ++i) {
        EXPECT_EQ(readInt(data(), keys::roomTypeArray(i), -9), i < 2 ? 2 : 0);
        EXPECT_EQ(readInt(data(), keys::roomGuestArray(i), -9), -1);
        EXPECT_EQ(readInt(data(), keys::roomStatArray(i), -9), 0);
        EXPECT_EQ(readInt(data(), keys::roomGomiArray(i), -9), 0);
        EXPECT_EQ(readInt(data(), keys::roomBedArray(i), -9), 0);
        EXPECT_EQ(readInt(data(), keys::roomSerifNoArray(i), -9), -1);
        EXPECT_EQ(readInt(data(), keys::roomSerifKidokuArray(i), -9), 0);
    }
    for (int n = 0; n < 150; ++n)
        EXPECT_EQ(readInt(data(), keys::serifCompArray(n), -9), 0);
    EXPECT_FALSE(data().contains(keys::roomTypeArray(36)));
    EXPECT_FALSE(data().contains(keys::serifCompArray(150)));
}

TEST_F(StartSceneTest, BuiltSceneRestsAtNightWithTheLoadingPictureUntilStarted) {
    auto& s = enter();
    EXPECT_EQ(s.nightFlg, 1);
    EXPECT_EQ(s.dayFlg, 0);
    EXPECT_EQ(s.gameFlg, 0);
    EXPECT_EQ(s.timeCnt, StartScene::DEFAULT_TIME);
    EXPECT_FALSE(s.ticking());
    EXPECT_EQ(s.refoPopRoomNo, -1);
    EXPECT_EQ(s.nowFieldYMax, 170);
    h->frames(10);
    EXPECT_TRUE(s.ticking());
    EXPECT_EQ(main->mainSoundFlg, 2);
    EXPECT_EQ(ads.count("Ad8._start"), 1);
    main->toTitle();
    for (const char* slot : {"Ad6._stop", "Ad7._stop", "Ad8._stop"})
        EXPECT_EQ(ads.count(slot), 1) << slot;
}

struct LoadCase {
    const char* what;
    std::optional<nlohmann::json> stored;
    int expected;
    bool writtenBack;
};

// Three outcomes have to be told apart. A value that cannot be used, such as -5 or "abc", counts
// as missing, so money becomes 200 and is written back. A usable value is kept, 0 included. A
// value that is only adjusted, 99.7 cut to 99 or 1500000000 held at 999999999, changes in the
// scene but stays as stored in the data.
TEST(StartSceneLoading, SingleValuesPresentAbsentOrGarbage) {
    // money: absent values are written back as 200.
    const LoadCase money[] = {
        {"missing", std::nullopt, 200, true},
        {"0", 0, 0, false},
        {"1234", 1234, 1234, false},
        {"-5", -5, 200, true},
        {"text", "abc", 200, true},
        {"fraction", 99.7, 99, false},
        {"list", nlohmann::json::array({1}), 200, true},
        {"above the cap", 1500000000, 999999999, false},
    };
    for (const auto& c : money) {
        SCOPED_TRACE(c.what);
        Harness hh;
        auto so = hh.store();
        if (c.stored) so->data[keys::money] = *c.stored;
        so->flush();
        AdLog log;
        Main m(hh.platform, Settings{}, testing::fakeMakers(log));
        m.toStart();
        EXPECT_EQ(m.startScene->money, c.expected);
        if (c.writtenBack) {
            EXPECT_EQ(m.so->data[keys::money], 200);
        } else {
            // A stored value exists here, because the one case without it is among those written
            // back.
            EXPECT_EQ(m.so->data[keys::money], *c.stored);
        }
    }
    // The other single values fall back without being written.
    struct Other {
        const char* key;
        nlohmann::json stored;
        int expected;
        int StartScene::*field;
    };
    // Rooms are held at 36 and staff at 8, so 80 gives 36 and 12 gives 8, while an unusable value
    // falls back to the field's default: -2 days to 1, "x" rooms to 2. The boolean true is not
    // read as 1.
    const Other others[] = {
        {keys::dayCnt, 12, 12, &StartScene::dayCnt},    {keys::dayCnt, -2, 1, &StartScene::dayCnt},
        {keys::roomNum, 5, 5, &StartScene::roomNum},    {keys::roomNum, "x", 2, &StartScene::roomNum},
        {keys::roomNum, 80, 36, &StartScene::roomNum},  {keys::staffNum, 0, 0, &StartScene::staffNum},
        {keys::staffNum, 12, 8, &StartScene::staffNum}, {keys::totalGuest, 120, 120, &StartScene::totalGuest},
        {keys::kinenNo, -1, 0, &StartScene::kinenNo},   {keys::tutoFlg, 3, 3, &StartScene::tutoFlg},
        {keys::tutoFlg, true, 0, &StartScene::tutoFlg},
    };
    for (const auto& c : others) {
        SCOPED_TRACE(std::string(c.key) + " " + c.stored.dump());
        Harness hh;
        auto so = hh.store();
        so->data[c.key] = c.stored;
        so->flush();
        AdLog log;
        Main m(hh.platform, Settings{}, testing::fakeMakers(log));
        m.toStart();
        EXPECT_EQ((*m.startScene).*c.field, c.expected);
        EXPECT_EQ(m.so->data[c.key], c.stored) << "not written";
    }
}

TEST_F(StartSceneTest, RoomNumFiveWithoutRoomTypesGivesFiveRooms) {
    // The type defaults follow the stored room count, not the two rooms of a new game: with 5,
    // slots 0 to 4 get type 2 and slot 5 is the first with 0. Loading therefore needs roomNum
    // before it fills the room types.
    store(keys::roomNum, 5);
    auto& s = enter();
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(s.roomTypeArray[i], i < 5 ? 2 : 0) << i;
    EXPECT_EQ(readInt(data(), keys::roomTypeArray(4)), 2);
    EXPECT_EQ(readInt(data(), keys::roomTypeArray(5)), 0);
}

// Slots are judged one by one: the unusable text in slot 1 is replaced by 2, the default for a
// built room, and does not disturb the 7 beside it.
TEST_F(StartSceneTest, ArraySlotsKeepPresentValuesAndRewriteAbsentOnes) {
    store(keys::roomTypeArray(0), 7);
    store(keys::roomTypeArray(1), "junk");
    store(keys::roomGuestArray(0), 4);
    store(keys::roomGuestArray(1), -1);
    store(keys::roomStatArray(0), 2);
    store(keys::roomSerifNoArray(0), 120);
    store(keys::serifCompArray(149), 11);
    store(keys::serifCompArray(3), -4);
    auto& s = enter();
    EXPECT_EQ(s.roomTypeArray[0], 7);
    EXPECT_EQ(s.roomTypeArray[1], 2);
    EXPECT_EQ(data()[keys::roomTypeArray(1)], 2);
    EXPECT_EQ(s.roomGuestArray[0], 4);
    EXPECT_EQ(s.roomGuestArray[1], -1);
    EXPECT_EQ(s.roomStatArray[0], 2);
    EXPECT_EQ(s.roomSerifNoArray[0], 120);
    EXPECT_EQ(s.serifCompArray[149], 11);
    EXPECT_EQ(s.serifCompArray[3], 0);
    EXPECT_EQ(data()[keys::serifCompArray(3)], 0);
}

TEST_F(StartSceneTest, NewGameOpensAtNightAndSetsNightCounters) {
    store(keys::dayCnt, 5);
    auto& s = enter();
    EXPECT_EQ(s.vipDayCnt, 0) << "day 5 is a VIP day";
    EXPECT_EQ(s.manshitsuFlg, 0);
    EXPECT_EQ(s.checkIn + s.checkOut + s.todayStayIncome + s.todayServiceIncome, 0);
}

// ---- State operations ----

TEST_F(StartSceneTest, MoneyStaysWithinItsBounds) {
    auto& s = enter();
    struct Case {
        int start, add, expected;
    };
    // The total is held between 0 and 999999999. 999999999 + 2147483647 is 3147483646, more than a
    // 32-bit int holds, so the sum must not be formed in such an int before it is limited. The
    // lowest int is written as -2147483647 - 1 because 2147483648 alone does not fit.
    const Case cases[] = {
        {200, -300, 0},
        {200, 50, 250},
        {999999995, 5, 999999999},
        {999999995, 4, 999999999},
        {999999990, 4, 999999994},
        {999999999, 2147483647, 999999999},
        {0, -2147483647 - 1, 0},
        {5, -5, 0},
    };
    for (const auto& c : cases) {
        s.money = c.start;
        s.addMoney(c.add);
        EXPECT_EQ(s.money, c.expected) << c.start << " + " << c.add;
    }
    s.money = 200;
    EXPECT_TRUE(s.checkBuy(200));
    EXPECT_FALSE(s.checkBuy(201));
    // A copy, taken before the change; a reference would follow the data and the comparison would
    // prove nothing. checkBuy() has only asked, not spent, so the 10 is added to a full 200.
    const auto stored = data()[keys::money];
    s.addMoney(10);
    EXPECT_EQ(data()[keys::money], stored) << "addMoney does not save";
    s.saveMoneyData();
    EXPECT_EQ(data()[keys::money], 210);
}

TEST_F(StartSceneTest, StaffAndDaysAreSavedAtOnce) {
    auto& s = enter();
    // Each pair is the amount added and the count expected, run in turn on one scene that starts
    // at 1: 1 + 1 = 2, 2 + 7 = 9 is held at 8, 8 + 7 again at 8, 8 - 3 = 5, and 5 - 10 is held at
    // 0.
    const std::pair<int, int> staff[] = {{1, 2}, {7, 8}, {7, 8}, {-3, 5}, {-10, 0}};
    for (const auto& [add, expected] : staff) {
        s.addStaff(add);
        EXPECT_EQ(s.staffNum, expected);
        EXPECT_EQ(data()[keys::staffNum], expected);
    }
    s.staffNum = 8;
    s.addStaff(1);
    EXPECT_EQ(s.staffNum, 8);
    s.addDay(1);
    EXPECT_EQ(s.dayCnt, 2);
    EXPECT_EQ(data()[keys::dayCnt], 2);
    s.addCheckIn(1);
    s.addCheckOut(2);
    s.addTodayStayIncome(30);
    s.addTodayServiceIncome(7);
    EXPECT_EQ(s.checkIn, 1);
    EXPECT_EQ(s.checkOut, 2);
    EXPECT_EQ(s.todayStayIncome, 30);
    EXPECT_EQ(s.todayServiceIncome, 7);
}

TEST_F(StartSceneTest, RoomSavesTouchOnlyBuiltRooms) {
    store(keys::roomNum, 3);
    auto& s = enter();
    // All 36 slots are changed in memory, unbuilt ones too, so that a save running past the room
    // count would show in the data.
    for (int i = 0; i < 36; ++i) {
        s.roomTypeArray[i] = 9;
        s.roomStatArray[i] = 2;
        s.roomGuestArray[i] = 5;
        s.roomGomiArray[i] = 1;
        s.roomBedArray[i] = 1;
    }
    // No call is named for roomStatArray, yet its values are expected in the data as well: one of
    // these saves writes it along.
    s.saveRoomNum();
    s.saveRoomType();
    s.saveRoomGuest();
    s.saveRoomGomi();
    s.saveRoomBed();
    EXPECT_EQ(data()[keys::roomNum], 3);
    for (int i = 0; i < 36; ++i) {
        const bool built = i < 3;
        SCOPED_TRACE(i);
        EXPECT_EQ(data()[keys::roomTypeArray(i)], built ? 9 : 0);
        EXPECT_EQ(data()[keys::roomStatArray(i)], built ? 2 : 0);
        EXPECT_EQ(data()[keys::roomGuestArray(i)], built ? 5 : -1);
        EXPECT_EQ(data()[keys::roomGomiArray(i)], built ? 1 : 0);
        EXPECT_EQ(data()[keys::roomBedArray(i)], built ? 1 : 0);
    }
}

// ---- Desk lines ----

TEST_F(StartSceneTest, FullHouseIsSaidOnceUntilTheNextCheckIn) {
    auto& s = enter();
    // Both rooms of a new game are taken, one in state 2 and one in state 1, so a caller who gets
    // no room meets a full house.
    s.roomStatArray[0] = 2;
    s.roomStatArray[1] = 1;
    s.dispCheckInStr(0, 0);
    EXPECT_EQ(s.lastDeskLine(), "まんしつです。");
    EXPECT_EQ(s.manshitsuFlg, 1);
    s.dispCheckInStr(0, 0);
    s.dispCheckOutStr(40); // not a room: nothing
    EXPECT_EQ(s.lastDeskLine(), "まんしつです。");
    s.dispCheckOutStr(1);
    EXPECT_EQ(s.lastDeskLine(), "またおたちよりください。");
    s.dispCheckInStr(0, 0);
    EXPECT_EQ(s.lastDeskLine(), "またおたちよりください。") << "still said once";
    // The first argument is the price in the line, and the 1 stands for a guest who did check in,
    // which clears manshitsuFlg so the full-house line can be said again.
    s.dispCheckInStr(150, 1);
    EXPECT_EQ(s.lastDeskLine(), "いらっしゃいませ。いっぱく150Gです。");
    EXPECT_EQ(s.manshitsuFlg, 0);
    s.dispCheckInStr(0, 0);
    EXPECT_EQ(s.lastDeskLine(), "まんしつです。");
    s.manshitsuFlg = 1;
    s.startNight();
    EXPECT_EQ(s.manshitsuFlg, 0) << "the night resets it";
}

TEST_F(StartSceneTest, RoomsBeingPreparedAreSaidEveryTime) {
    auto& s = enter();
    s.roomStatArray[0] = 2;
    s.roomBedArray[1] = 1; // vacant but the bed is used
    s.dispCheckInStr(0, 0);
    EXPECT_EQ(s.lastDeskLine(), "そうじちゅうです。しばらくおまちください。");
    EXPECT_EQ(s.manshitsuFlg, 0);
    // Puts another line on the desk first; without it the next check could pass on the old text.
    s.dispCheckOutStr(0);
    s.dispCheckInStr(0, 0);
    EXPECT_EQ(s.lastDeskLine(), "そうじちゅうです。しばらくおまちください。");
    // A type-1 room with garbage is not being prepared for anyone.
    s.roomBedArray[1] = 0;
    // Room 1 is now taken as well, so what is left is room 2: type 1, state 0 and garbage. If it
    // counted as being prepared, the cleaning line would come instead of the full-house one.
    s.roomStatArray[1] = 2;
    s.roomTypeArray[2] = 1;
    s.roomGomiArray[2] = 1;
    s.dispCheckInStr(0, 0);
    EXPECT_EQ(s.lastDeskLine(), "まんしつです。");
}

// ---- Layout on a taller screen ----

TEST(StartSceneLayout, TopAndBottomControlsMoveToTheRealEdges) {
    testing::TempDir assets;
    const auto clips = assets.path / "clips";
    std::filesystem::create_directories(clips);
    // The game's assets, with a scene layout of plain pieces in place of the drawn one.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(VAKO_ASSETS_DIR) / "clips")) {
        if (entry.path().filename() != "StartScene.json") std::filesystem::copy(entry.path(), clips);
    }
    std::filesystem::create_directory_symlink(std::filesystem::path(VAKO_ASSETS_DIR) / "pictures",
                                              assets.path / "pictures");
    std::string children;
    const std::pair<const char*, int> placed[] = {
        {"prm_board", 0},  {"speed_btn", 20},    {"sound_btn", 20},    {"pause_btn", 20},
        {"skip_btn", 860}, {"menu_pop", 500},    {"serif_board", 800}, {"compPer_mc", 700},
        {"ch", 0},         {"chara_field", 300}, {"loading", 400}};
    for (const auto& [n, y] : placed) {
        if (!children.empty()) children += ",";
        children += R"({"name":")" + std::string(n) + R"(","kind":"shape","x":0,"y":)" + std::to_string(y) +
                    R"(,"width":10,"height":10,"fill":"#000000"})";
    }
    std::ofstream(clips / "StartScene.json") << R"({"children":[)" << children << "]}";

    Harness hh(assets.path);
    hh.device.width = 400;
    // The scale is 400 / 640 = 0.625, so the screen is 620 / 0.625 = 992 units tall, 32 more than
    // 960. Half of that lies above, which puts the top edge at -16 and the bottom at 976. The size
    // has to be set before Main lays out the scene.
    hh.device.height = 620; // stdY -16
    AdLog log;
    Main m(hh.platform, Settings{}, testing::fakeMakers(log));
    m.toStart();
    auto& s = *m.startScene;
    // Top controls go up by 16 (20 becomes 4) and bottom ones down by 16 (860 becomes 876).
    // serif_board keeps its 800, while ch and chara_field take the scene's constants whatever the
    // file gives.
    const std::pair<const char*, double> expected[] = {{"prm_board", -16},
                                                       {"speed_btn", 4},
                                                       {"sound_btn", 4},
                                                       {"pause_btn", 4},
                                                       {"skip_btn", 876},
                                                       {"menu_pop", 516},
                                                       {"serif_board", 800}, // by the desk
                                                       {"compPer_mc", 716},
                                                       {"ch", StartScene::CH_STD_Y},
                                                       {"chara_field", StartScene::CHARAFIELD_Y_MIN}};
    for (const auto& [n, y] : expected)
        EXPECT_DOUBLE_EQ(s.getChildByName(n)->y, y) << n;
    EXPECT_FALSE(s.getChildByName("ch")->visible);
    EXPECT_TRUE(s.loading->visible);
    // This is 154, 16 less than the 170 of the standard screen: the limit moves with the top edge.
    EXPECT_EQ(s.nowFieldYMax, 200 - 46);
}

} // namespace
} // namespace vako
