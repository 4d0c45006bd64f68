// The room panel, the renovation list and its confirmation, as the player meets them: opened
// by taps on the field and the dialogs' own buttons, their texts, colours, pages and marks.
#include "app/PlayerTaps.hpp"
#include "data/GamePro.hpp"
#include "dialogs/Reform2Pop.hpp"
#include "dialogs/Reform3Pop.hpp"
#include "dialogs/ReformPop.hpp"
#include "dialogs/ZouchikuPop.hpp"
#include "inn/Room.hpp"
#include "inn/SmallClips.hpp"
#include "rooms_harness.hpp"

#include <gtest/gtest.h>

namespace vako::roomstest {
namespace {

// Written as 0xRRGGBB to compare with textColor. RED marks a rise in rank, LIGHT_BLUE a fall and
// WHITE a vacant room.
constexpr std::uint32_t RED = 0xFF0000, GREEN = 0x00FF00, WHITE = 0xFFFFFF, LIGHT_BLUE = 0x00CCFF;

// Puts the gold into the save data before the game is built from it, so the scene starts with that
// amount.
void money(nlohmann::json& d, int m) {
    d[keys::money] = m;
}

// The status is chosen in a fixed order. A room type without a bed comes first, whatever the guest
// record says; then a guest state of 1, 2 or 3 decides; and a vacant room is ready or not by its
// bed. Garbage is varied in the cases to show that it changes nothing.
TEST(RoomPanel, StatusLineFollowsTheRoomTickByTick) {
    struct Case {
        const char* what;
        int type, stat, bed, gomi;
        const char* text;
        std::uint32_t colour;
    };
    const Case cases[] = {
        {"no bed", 1, 0, 0, 0, "ベッドがありません", ReformPop::STAT_RED},
        {"no bed with a guest record", 1, 2, 1, 1, "ベッドがありません", ReformPop::STAT_RED},
        {"vacant and made", 2, 0, 0, 0, "【空室】", WHITE},
        {"vacant, made, garbage left", 2, 0, 0, 1, "【空室】", WHITE},
        {"vacant, bed used", 2, 0, 1, 0, "【準備中】", ReformPop::STAT_RED},
        {"vacant, bed used and garbage", 2, 0, 1, 1, "【準備中】", ReformPop::STAT_RED},
        {"guest on the way", 5, 1, 0, 0, "【チェックイン】", ReformPop::STAT_GREEN},
        {"guest in the room", 5, 2, 0, 1, "【宿泊中】", ReformPop::STAT_GREEN},
        {"guest checking out", 5, 3, 1, 1, "【チェックアウト】", ReformPop::STAT_GREEN},
    };
    RoomsGame g;
    auto& s = g.scene();
    g.tapRoom(0);
    ASSERT_TRUE(s.reform_pop.shown());
    auto& panel = *s.reform_pop.get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The arrays are changed under the open panel, with no tap in between, so the single frame
        // that follows must be enough for the text and colour to catch up.
        s.roomTypeArray[0] = c.type;
        s.roomStatArray[0] = c.stat;
        s.roomBedArray[0] = c.bed;
        s.roomGomiArray[0] = c.gomi;
        g.frame();
        EXPECT_EQ(panel.stat_text->text, c.text);
        EXPECT_EQ(panel.stat_text->textColor, c.colour);
        // The panel's stat must be what statusOf gives for the same three values, which ties the
        // drawn text to the rule.
        EXPECT_EQ(ReformPop::statusOf(c.type, c.stat, c.bed), panel.stat);
    }
    // Type 0 counts as having no bed too, even with a guest state of 2.
    EXPECT_EQ(ReformPop::statusOf(0, 2, 0), ReformPop::STAT_NOBED);
}

// Room index 1 is shown as number 2. Types 4 and 21 have a rate and a rank, while type 1, without
// a bed, shows dashes in place of both.
TEST(RoomPanel, TextsOfABuiltRoomAndOfARoomWithoutABed) {
    struct Case {
        int type;
        const char* name;
        const char* rate;
        const char* rank;
    };
    const Case cases[] = {{4, "タイプ：きちんとしたへや", "宿泊料：30G", "ランク：E"},
                          {21, "タイプ：ＲＰＧなへや", "宿泊料：800G", "ランク：VIP"},
                          {1, "タイプ：なにもないへや", "宿泊料：---G", "ランク：---"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        RoomsGame g([&](nlohmann::json& d) { d[keys::roomTypeArray(1)] = c.type; });
        auto& s = g.scene();
        g.tapRoom(1);
        ASSERT_TRUE(s.reform_pop.shown());
        auto& panel = *s.reform_pop.get();
        EXPECT_TRUE(panel.visible);
        EXPECT_EQ(panel.roomNo_text->text, "2ごうしつ");
        EXPECT_EQ(panel.roomName_text->text, c.name);
        EXPECT_EQ(panel.rate_text->text, c.rate);
        EXPECT_EQ(panel.roomRank_text->text, c.rank);
        // The panel holds a small room of its own as a preview, which has to take over the type of
        // the tapped room.
        EXPECT_EQ(panel.room->typeNo, c.type);
        // The preview may have no rank board at all, so the pointer is tested before its
        // visibility; absent and hidden both pass.
        EXPECT_FALSE(panel.room->rank_board && panel.room->rank_board->visible);
        // The focus frame stands on the room.
        EXPECT_TRUE(s._focus->visible);
        EXPECT_DOUBLE_EQ(s._focus->x, g.field().getRoomX(1));
        g.tap(panel.close_btn);
        EXPECT_FALSE(s.reform_pop.shown());
        EXPECT_FALSE(panel.visible);
        // Closing must also let go of the room: the number returns to -1 and the focus frame is
        // moved away to x 10000.
        EXPECT_EQ(s.refoPopRoomNo, -1);
        EXPECT_EQ(s._focus->x, 10000);
    }
}

// Whether the preview can show a sleeper is settled when the panel opens. Later frames may hide
// the sleeper as the state changes, but they do not bring in a guest who arrived afterwards.
TEST(RoomPanel, TheSleepingGuestShowsOnlyForAGuestThatWasThereWhenItOpened) {
    RoomsGame g([](nlohmann::json& d) {
        d[keys::roomStatArray(0)] = 2;
        d[keys::roomGuestArray(0)] = 6;
    });
    auto& s = g.scene();
    g.tapRoom(0);
    auto& panel = *s.reform_pop.get();
    Room& preview = *panel.room;
    EXPECT_EQ(panel.stat_text->text, "【宿泊中】");
    ASSERT_TRUE(preview.sleepGuest->visible);
    // The sleeper's frame is the guest type plus one, because types count from 0 and frames from
    // 1: type 6 stands on frame 7.
    EXPECT_EQ(preview.sleepGuest->currentFrame(), 7);
    // The guest leaves while the panel is open: no sleeper.
    s.roomStatArray[0] = 3;
    g.frame();
    EXPECT_FALSE(preview.sleepGuest->visible);

    // A guest who checks in after the panel opened is not drawn in the bed.
    g.tap(panel.close_btn);
    g.tapRoom(1);
    ASSERT_EQ(s.refoPopRoomNo, 1);
    // Room 1 was vacant when tapped. Its guest now goes through state 1 and then 2, as an arrival
    // does, and the status text follows both steps while the bed in the preview stays empty.
    s.roomStatArray[1] = 1;
    s.roomGuestArray[1] = 4;
    g.frame();
    EXPECT_EQ(panel.stat_text->text, "【チェックイン】");
    s.roomStatArray[1] = 2;
    g.frame();
    EXPECT_EQ(panel.stat_text->text, "【宿泊中】");
    EXPECT_FALSE(preview.sleepGuest->visible);
}

// The single preview is shared by all rooms, so a direct change of room has to replace the sleeper
// of the room before.
TEST(RoomPanel, ATapStraightFromOneOccupiedRoomToAnotherShowsTheNewSleeper) {
    // Room 1 holds the VIP, the last guest type.
    RoomsGame g([](nlohmann::json& d) {
        for (int i : {0, 1})
            d[keys::roomStatArray(i)] = 2;
        d[keys::roomGuestArray(0)] = 6;
        d[keys::roomGuestArray(1)] = 23;
    });
    auto& s = g.scene();
    Room& preview = *s.reform_pop->room;
    // Goes to room 1 and back to room 0 without closing the panel, so each change has to set the
    // frame anew: type 6 gives 7 and type 23 gives 24. The first element names std::pair so that
    // the type of the whole list can be deduced.
    for (const auto& [room, frame] : {std::pair{0, 7}, {1, 24}, {0, 7}}) {
        SCOPED_TRACE(room);
        g.tapRoom(room);
        ASSERT_EQ(s.refoPopRoomNo, room);
        EXPECT_EQ(s.reform_pop->stat_text->text, "【宿泊中】");
        ASSERT_TRUE(preview.sleepGuest->visible);
        EXPECT_EQ(preview.sleepGuest->currentFrame(), frame);
    }
}

// The panel moves to the end of the screen away from the tapped room. Four rooms are built so that
// one standing high can be compared with the front rooms and with one brought low.
TEST(RoomPanel, StandsClearOfItsRoom) {
    RoomsGame g([](nlohmann::json& d) {
        d[keys::roomNum] = 4;
        for (int i = 0; i < 4; ++i)
            d[keys::roomTypeArray(i)] = 2;
    });
    auto& s = g.scene();
    auto* panel = s.reform_pop.drawn();
    // Both boxes are measured in stage coordinates at each call, since the panel and the field can
    // move between the checks. The child named panel is measured and not the whole dialog clip.
    const auto panelBox = [&] { return s.reform_pop->getChildByName("panel")->getBounds(nullptr); };
    const auto roomBox = [&](int roomNo) { return g.field().room(roomNo)->getBounds(nullptr); };
    g.tapRoom(3);
    EXPECT_EQ(panel->y, StartScene::REFORM_POP_LOW_DY) << "room 3 stands high: the panel at the bottom";
    // The room's lower edge may touch the panel's upper edge but not pass it.
    EXPECT_LE(roomBox(3).y + roomBox(3).height, panelBox().y);
    // Rooms 0 and 1 at the front stand just above it, so either can be tapped next.
    g.tapRoom(1);
    EXPECT_EQ(s.refoPopRoomNo, 1);
    // Changing from room 3 to room 1 leaves the panel where it is, which is what keeps the front
    // rooms free for the next tap.
    EXPECT_EQ(panel->y, StartScene::REFORM_POP_LOW_DY);
    g.tapRoom(0);
    EXPECT_EQ(s.refoPopRoomNo, 0);
    // A room low on the screen has the panel at the top.
    g.showRoom(2);
    g.tapRoom(2);
    EXPECT_EQ(s.refoPopRoomNo, 2);
    EXPECT_EQ(panel->y, 0);
    // With the panel at the top, its lower edge may reach up to 40 pixels into the room's box and
    // no further.
    EXPECT_LE(panelBox().y + panelBox().height, roomBox(2).y + 40);
}

// The panel's background does not swallow touches. The 1000 gold is more than slot 2 costs, though
// the expansion dialog is closed here without buying.
TEST(RoomPanel, TouchesOnItsBackgroundReachTheFieldAndADragClosesIt) {
    RoomsGame g([](nlohmann::json& d) { money(d, 1000); });
    auto& s = g.scene();
    g.tapRoom(0);
    ASSERT_TRUE(s.reform_pop.shown());
    // With the field scrolled, slot 2 lies under the panel's status line: the field takes
    // the tap and offers to build.
    const auto strip = s.reform_pop->getChildByName("stat_strip")->getBounds(nullptr);
    // Picks the scroll that puts slot 2 a third of the way down the strip: on screen the slot
    // stands at the field's y plus its own, so the field's y is the wanted height minus the
    // slot's.
    g.field().y = static_cast<int>(strip.y + strip.height / 3) - g.field().getRoomY(2);
    g.frame();
    // Moving the field from code must not close the panel, or the tap below would no longer go
    // through its background.
    ASSERT_TRUE(s.reform_pop.shown());
    const auto slot = g.field().localToGlobal({535.0, static_cast<double>(g.field().getRoomY(2))});
    // Proves the set-up before the tap: the slot's point at x 535 in the field has to fall
    // strictly inside the strip, otherwise a tap reaching the field would show nothing about the
    // panel.
    ASSERT_TRUE(strip.x < slot.x && slot.x < strip.x + strip.width && strip.y < slot.y &&
                slot.y < strip.y + strip.height);
    g.tapRoom(2);
    EXPECT_TRUE(s.zouchiku_pop.shown());
    g.tap(s.zouchiku_pop->close_btn);
    EXPECT_FALSE(s.zouchiku_pop.shown());
    // A finger resting on the field closes the panel on the next frame.
    g.field().y = 0;
    g.frames(2);
    g.tapRoom(0);
    ASSERT_EQ(s.refoPopRoomNo, 0);
    const auto p = g.field().localToGlobal({320, 700});
    // Pressed without a release, unlike a tap, so that the finger is still down while the two
    // frames run.
    g.h.tp.stage.pointerDown(p.x, p.y);
    g.frame();
    g.frame();
    EXPECT_FALSE(s.reform_pop.shown());
    EXPECT_EQ(s.refoPopRoomNo, -1);
    // The release comes after the checks, which shows that the panel closed under a resting finger
    // and did not wait for it to lift.
    g.h.tp.stage.pointerUp(p.x, p.y);
}

// Four pages of five items hold types 2 to 21. With 999999 gold no item is short of money, so each
// info text has to be empty.
TEST(RenovationList, PagesListEveryTypeWithArrowsAtTheEnds) {
    RoomsGame g([](nlohmann::json& d) { money(d, 999999); });
    auto& s = g.scene();
    g.tapRoom(0);
    g.tap(s.reform_pop->reform_btn);
    auto& list = *s.reform2_pop.get();
    EXPECT_EQ(list.roomNo_text->text, "1ごうしつ");
    for (int page = 1; page <= Reform2Pop::PAGE_MAX; ++page) {
        SCOPED_TRACE(page);
        ASSERT_EQ(list.pageNo, page);
        EXPECT_EQ(list.left_btn->visible, page > 1);
        EXPECT_EQ(list.right_btn->visible, page < Reform2Pop::PAGE_MAX);
        for (int i = 0; i < Reform2Pop::LIST_MAX; ++i) {
            // The item's type from its place: page 1, item 0 is type 2, and page 4, item 4 is 2 +
            // 15 + 4 = 21.
            const int t = 2 + (page - 1) * 5 + i;
            const auto& item = list.items[i];
            EXPECT_TRUE(item.mc->visible);
            // The expected texts are built from GamePro's own tables, so this checks that each row
            // shows the right type's data and leaves the values themselves unchecked.
            EXPECT_EQ(item.roomName_text->text, GamePro::getRoomName(t));
            EXPECT_EQ(item.rank_text->text, "ランク：" + GamePro::getRoomRank(t));
            EXPECT_EQ(item.reformMoney_text->text, std::to_string(GamePro::getReformMoneyArray(t)) + "G");
            EXPECT_EQ(item.rate_text->text, "宿泊料：" + std::to_string(GamePro::getRoomRate(t)) + "G");
            // Thumbnails begin at frame 1 with type 2, hence the type minus one.
            EXPECT_EQ(item.samune->currentFrame(), t - 1);
            // Room 0 is type 2 in this save, so the mark belongs to the first row of page 1 and
            // must not turn up on another page.
            EXPECT_EQ(item.now_mark->visible, t == 2);
            EXPECT_EQ(item.info_text->text, "");
        }
        // The last page has no right arrow to tap, so the paging stops one short.
        if (page < Reform2Pop::PAGE_MAX) g.tap(list.right_btn);
    }
    // Back down with the left arrow, then a new opening starts on page 1 again.
    g.tap(list.left_btn);
    EXPECT_EQ(list.pageNo, 3);
    g.tap(list.close_btn);
    EXPECT_FALSE(s.reform2_pop.shown());
    // The list's stat is 0 when closed and 1 when open. Closing it returns to the room panel,
    // which stayed open behind it.
    EXPECT_EQ(list.stat, 0);
    EXPECT_TRUE(s.reform_pop.shown());
    g.tap(s.reform_pop->reform_btn);
    EXPECT_EQ(list.pageNo, 1);
    EXPECT_EQ(list.stat, 1);
    EXPECT_FALSE(list.left_btn->visible);
}

// Type 5 costs 126, so 125 gold is one short. The rows are refreshed by the frame step, which is
// why a change of money shows one frame later and not at once.
TEST(RenovationList, AffordabilityFollowsTheMoneyTickByTick) {
    RoomsGame g([](nlohmann::json& d) {
        money(d, 125);
        d[keys::roomTypeArray(0)] = 4;
    });
    auto& s = g.scene();
    g.tapRoom(0);
    g.tap(s.reform_pop->reform_btn);
    auto& list = *s.reform2_pop.get();
    // Page 1: types 2 to 6; the room is type 4.
    struct Case {
        int item;
        const char* info;
        bool mark;
    };
    const Case at125[] = {{0, "", false},
                          {1, "", false},
                          {2, "", true},
                          {3, "Gがたりません", false},
                          {4, "Gがたりません", false}};
    for (const Case& c : at125) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(list.items[c.item].info_text->text, c.info);
        EXPECT_EQ(list.items[c.item].now_mark->visible, c.mark);
    }
    // A tap on a type short of money, or on the room's own type, does nothing and says nothing.
    const int clicks = g.plays("ClickSound");
    g.tap(list.items[3].mc);
    g.tap(list.items[2].mc);
    EXPECT_FALSE(s.reform3_pop.shown());
    EXPECT_EQ(g.plays("ClickSound"), clicks);
    // One gold more is exactly the price of type 5: affordable from the next tick.
    s.addMoney(1);
    // The money is already 126 here, yet the old text still stands because no frame has run since.
    EXPECT_EQ(list.items[3].info_text->text, "Gがたりません");
    g.frame();
    EXPECT_EQ(list.items[3].info_text->text, "");
    EXPECT_EQ(list.items[4].info_text->text, "Gがたりません");
    // The room's own type keeps its mark and no text even when it could not be paid for.
    s.addMoney(-126);
    g.frame();
    EXPECT_TRUE(list.items[2].now_mark->visible);
    EXPECT_EQ(list.items[2].info_text->text, "");
    EXPECT_EQ(list.items[0].info_text->text, "");
    EXPECT_EQ(list.items[1].info_text->text, "Gがたりません");
}

// The steps in the rank text are the difference of the two type numbers: 2 to 4 is two up, 6 to 2
// is four down, 2 to 21 is nineteen up. The price is that of the chosen type in either direction,
// with nothing given back for the old one.
TEST(RenovationList, TheConfirmationComparesTheTwoTypes) {
    struct Case {
        const char* what;
        int now, sel, money;
        const char* rank;
        std::uint32_t colour;
        const char* rate;
        const char* price;
    };
    const Case cases[] = {
        {"two steps up", 2, 4, 72, "F　→　E (2ランクUP)", RED, "15G　→　30G", "72G"},
        {"back to the shabby room for nothing", 6, 2, 0, "D　→　F (4ランクDOWN)", LIGHT_BLUE, "70G　→　15G",
         "0G"},
        {"one step down costs the lower type", 12, 11, 4350, "A　→　B+ (1ランクDOWN)", LIGHT_BLUE,
         "350G　→　300G", "4350G"},
        {"to the top", 2, 21, 191100, "F　→　VIP (19ランクUP)", RED, "15G　→　800G", "191100G"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoomsGame g([&](nlohmann::json& d) {
            // Each case starts with exactly the price, so the money must end at 0; this also holds
            // for type 2, which is chosen with no gold at all.
            money(d, c.money);
            d[keys::roomTypeArray(0)] = c.now;
        });
        auto& s = g.scene();
        g.tapRoom(0);
        g.tap(s.reform_pop->reform_btn);
        auto& list = *s.reform2_pop.get();
        // Taps the right arrow once for each page after the first: type 21 lies on page 4 and
        // needs three taps, type 11 on page 2 needs one.
        for (int p = 1; p < (c.sel - 2) / 5 + 1; ++p)
            g.tap(list.right_btn);
        g.tap(list.items[(c.sel - 2) % 5].mc);
        ASSERT_TRUE(s.reform3_pop.shown());
        auto& confirm = *s.reform3_pop.get();
        EXPECT_EQ(confirm.roomName_text->text, GamePro::getRoomName(c.sel));
        EXPECT_EQ(confirm.rank_text->text, c.rank);
        EXPECT_EQ(confirm.rank_text->textColor, c.colour);
        EXPECT_EQ(confirm.rate_text->text, c.rate);
        EXPECT_EQ(confirm.money_text->text, c.price);
        EXPECT_EQ(confirm.samune->currentFrame(), c.sel - 1);
        // No goes back to the list; yes renovates.
        g.tap(confirm.no_btn);
        EXPECT_FALSE(s.reform3_pop.shown());
        EXPECT_TRUE(s.reform2_pop.shown());
        // No paging is repeated here, so the list must still be on the page it had before the no.
        g.tap(list.items[(c.sel - 2) % 5].mc);
        g.tap(confirm.yes_btn);
        EXPECT_EQ(s.roomTypeArray[0], c.sel);
        EXPECT_EQ(s.money, 0);
        EXPECT_FALSE(s.reform_pop.shown());
    }
}

// Type 1 comes before the first type in the list, so no row can match the room. With plenty of
// gold no row is marked or refused on any page.
TEST(RenovationList, ARoomWithoutABedMarksNoTypeAndOffersThemAll) {
    RoomsGame g([](nlohmann::json& d) {
        money(d, 999999);
        d[keys::roomTypeArray(1)] = 1;
    });
    auto& s = g.scene();
    g.tapRoom(1);
    EXPECT_EQ(s.reform_pop->stat_text->text, "ベッドがありません");
    g.tap(s.reform_pop->reform_btn);
    auto& list = *s.reform2_pop.get();
    for (int page = 1; page <= Reform2Pop::PAGE_MAX; ++page) {
        for (const auto& item : list.items) {
            EXPECT_FALSE(item.now_mark->visible);
            EXPECT_EQ(item.info_text->text, "");
        }
        if (page < Reform2Pop::PAGE_MAX) g.tap(list.right_btn);
    }
    // The loop ended on page 4, so this row is type 2 + 15 = 17, and its confirmation opens for a
    // room that had no bed.
    g.tap(list.items[0].mc);
    EXPECT_TRUE(s.reform3_pop.shown());
}

// The order of the scene's children is the order of drawing, so a higher index lies on top.
TEST(RoomDialogs, TheyOpenOverTheDesksLinesAndUnderThePause) {
    RoomsGame g;
    auto& s = g.scene();
    const auto at = [&](const char* name) { return s.getChildIndex(s.getChildByName(name)); };
    for (const char* pop :
         {"reform_pop", "reform2_pop", "reform3_pop", "zouchiku_pop", "koyou_pop", "fusoku_pop"}) {
        SCOPED_TRACE(pop);
        EXPECT_GT(at(pop), at("serif_board"));
        EXPECT_GT(at(pop), at("menu_pop"));
        EXPECT_LT(at(pop), at("pause_pop"));
    }
    // The purse and the confirmation open while the dialog they came from is still up, so they
    // have to be drawn after it.
    EXPECT_GT(at("fusoku_pop"), at("koyou_pop"));
    EXPECT_GT(at("reform3_pop"), at("reform2_pop"));
}

// Opens the panel, the list and the confirmation on top of each other, so the day's end has to
// close all three at once.
TEST(RoomDialogs, TheDaysEndClosesThemAll) {
    RoomsGame g([](nlohmann::json& d) { money(d, 100); });
    auto& s = g.scene();
    g.beginDay();
    g.tapRoom(0);
    g.tap(s.reform_pop->reform_btn);
    g.tap(s.reform2_pop->items[1].mc);
    ASSERT_TRUE(s.reform3_pop.shown());
    s.endDay();
    EXPECT_FALSE(s.reform3_pop.shown());
    EXPECT_FALSE(s.reform2_pop.shown());
    EXPECT_FALSE(s.reform_pop.shown());
    // Besides being hidden, the list and the panel must forget their state, just as after closing
    // by hand, or the next opening would start from the old room.
    EXPECT_EQ(s.reform2_pop->stat, 0);
    EXPECT_EQ(s.refoPopRoomNo, -1);
}

// What the expansion slot opened by day is gone when the day ends, so nothing of it lies over
// the day-end banner and the result, and nothing can be bought there between day and night.
TEST(RoomDialogs, TheDaysEndClosesTheExpansionDialogItsNoticeAndTheEmptyPurse) {
    const struct {
        const char* what;
        int money; // 600 builds slot 2
        bool yes;
    } cases[] = {{"the expansion dialog", 600, false},
                 {"the notice of the room built", 600, true},
                 {"the money-short animation", 599, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RoomsGame g([&](nlohmann::json& d) { money(d, c.money); });
        auto& s = g.scene();
        g.beginDay();
        g.tapRoom(2);
        ASSERT_TRUE(s.zouchiku_pop.shown());
        if (c.yes) g.tap(s.zouchiku_pop->yes_btn);
        // Checks that each case reached the state it is named after: yes with 600 gold gives the
        // notice, yes with 599 gives the purse, and without a yes the expansion dialog simply
        // stays open.
        ASSERT_EQ(s.zouchikugo_pop.shown(), c.yes && c.money == 600);
        ASSERT_EQ(s.fusoku_pop.shown(), c.yes && c.money < 600);
        // Ends the day through the scene's skip, where the test above calls endDay directly. The
        // change is not immediate, so up to six frames are allowed for dayFlg to drop to 0.
        s.skip();
        ASSERT_TRUE(testing::framesUntil(
            g.h, [&] { return s.dayFlg == 0; }, 6));
        ASSERT_TRUE(s.endDay_pop.shown());
        EXPECT_FALSE(s.zouchiku_pop.shown());
        // A closed dialog also has to be moved off to x 5000. drawn() gives its clip even when the
        // dialog is not shown, which makes the check possible.
        EXPECT_EQ(s.zouchiku_pop.drawn()->x, 5000);
        EXPECT_FALSE(s.zouchikugo_pop.shown());
        EXPECT_EQ(s.zouchikugo_pop.drawn()->x, 5000);
        EXPECT_FALSE(s.fusoku_pop.shown());
        // The purse is checked by its visibility and not by a place off the screen, as its clip is
        // hidden when it closes.
        EXPECT_FALSE(s.fusoku_pop.drawn()->visible);
    }
}

} // namespace
} // namespace vako::roomstest
