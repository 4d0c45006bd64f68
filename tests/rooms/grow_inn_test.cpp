// Growing the inn as a player does it, through the scene and its real dialogs, by taps at the
// drawn buttons: building a room, renovating, hiring, and what a restart finds of each.
#include "dialogs/KoyouPop.hpp"
#include "dialogs/MenuPop.hpp"
#include "dialogs/PopButton.hpp"
#include "dialogs/Reform2Pop.hpp"
#include "dialogs/Reform3Pop.hpp"
#include "dialogs/ReformPop.hpp"
#include "dialogs/ZouchikuPop.hpp"
#include "inn/PrmBoard.hpp"
#include "inn/SmallClips.hpp"
#include "inn/Staff.hpp"
#include "rooms_harness.hpp"

#include <gtest/gtest.h>

namespace vako::roomstest {
namespace {

// Sets the gold in the save data a game starts from. It is called inside the lambda handed to
// RoomsGame, so a test picks its amount before the scene exists, and the other keys stay as they
// were.
void withMoney(nlohmann::json& d, int money) {
    d[keys::money] = money;
}

// Counts the figures at work in the field rather than reading staffNum, so a hire that changed
// just the number would not pass. A slot may hold no figure, hence the null check before
// isActive().
int activeStaff(CharaField& field) {
    int n = 0;
    for (int i = 0; i < StartScene::STAFF_MAX; ++i)
        if (field.staff(i) && field.staff(i)->isActive()) ++n;
    return n;
}

/// Renovates room roomNo into type `type` by taps: the room, renovate, the list's page and
/// item, yes.
void renovateByTaps(RoomsGame& g, int roomNo, int type) {
    g.tapRoom(roomNo);
    // A failed ASSERT returns from this helper alone, not from the test, so callers wrap the call
    // in ASSERT_NO_FATAL_FAILURE to stop there too.
    ASSERT_TRUE(g.scene().reform_pop.shown());
    g.tap(g.scene().reform_pop->reform_btn);
    ASSERT_TRUE(g.scene().reform2_pop.shown());
    auto& list = *g.scene().reform2_pop.get();
    // The list starts at type 2 and opens on page 1. With five items a page, type 4 gives (4 - 2)
    // / 5 + 1 = page 1, item 2, and type 21 gives 19 / 5 + 1 = page 4, item 4. The type must be 2
    // or more, affordable and not the room's own, or the item's tap opens no confirmation.
    const int page = (type - 2) / Reform2Pop::LIST_MAX + 1;
    for (int p = 1; p < page; ++p)
        g.tap(list.right_btn);
    ASSERT_EQ(list.pageNo, page);
    g.tap(list.items[(type - 2) % Reform2Pop::LIST_MAX].mc);
    ASSERT_TRUE(g.scene().reform3_pop.shown());
    g.tap(g.scene().reform3_pop->yes_btn);
}

// The save starts with two rooms, and 600 gold is exactly the price of the third. Slots count from
// 0 while the player's texts count from 1, so slot 2 is announced as room 3.
TEST(GrowInn, BuildingRoomThreeAtNightIsWrittenAtOnce) {
    RoomsGame g([](nlohmann::json& d) { withMoney(d, 600); });
    auto& s = g.scene();
    ASSERT_EQ(s.nightFlg, 1);
    // The marker stands beside slot 2, the next to build.
    ASSERT_TRUE(s.zouchiku_btn->visible);
    // The marker's height is the slot's height plus the field's own y, so it must follow the
    // field's scroll to stay beside the slot.
    EXPECT_DOUBLE_EQ(s.zouchiku_btn->y, g.field().getRoomY(2) + g.field().y);
    ASSERT_NE(s.prm_board->roomNum_text, nullptr);
    EXPECT_EQ(s.prm_board->roomNum_text->text, "へやすう:2");
    g.tapRoom(2);
    ASSERT_TRUE(s.zouchiku_pop.shown());
    EXPECT_EQ(s.zouchiku_pop->roomNo_text->text, "3ごうしつ");
    EXPECT_EQ(s.zouchiku_pop->money_text->text, "600G");

    g.tap(s.zouchiku_pop->yes_btn);
    EXPECT_FALSE(s.zouchiku_pop.shown());
    ASSERT_TRUE(s.zouchikugo_pop.shown());
    EXPECT_EQ(s.zouchikugo_pop->roomNum_text->text, "げんざいのへやすう：3へや");
    // Count, money and type have to change together: the new room takes the index equal to the old
    // count, 2, and starts as type 2, the lowest one in the renovation list.
    EXPECT_EQ(s.roomNum, 3);
    EXPECT_EQ(s.money, 0);
    EXPECT_EQ(s.roomTypeArray[2], 2);
    EXPECT_EQ(g.plays("ZouchikuSound"), 1);
    EXPECT_EQ(s.prm_board->roomNum_text->text, "へやすう:3") << "the status board counts the new room";
    // The marker moved on to slot 3.
    EXPECT_DOUBLE_EQ(s.zouchiku_btn->y, g.field().getRoomY(3) + g.field().y);
    // A tap anywhere on the notice closes it.
    g.tapAt(320, 900);
    EXPECT_FALSE(s.zouchikugo_pop.shown());

    // Nothing but the purchase itself could have written the save here, since no day was begun or
    // ended. The scene is fetched again through g because s was bound before the restart.
    g.restart();
    EXPECT_EQ(g.scene().roomNum, 3);
    EXPECT_EQ(g.scene().money, 0);
    EXPECT_EQ(g.scene().roomTypeArray[2], 2);
}

// Type 4 costs 72, so 500 gold becomes 428. One yes closes the confirmation, the list and the room
// panel together, and the room number the panel worked on goes back to -1, meaning no room.
TEST(GrowInn, RenovatingAtNightChargesAndKeepsTheType) {
    RoomsGame g([](nlohmann::json& d) { withMoney(d, 500); });
    ASSERT_NO_FATAL_FAILURE(renovateByTaps(g, 0, 4));
    auto& s = g.scene();
    EXPECT_FALSE(s.reform3_pop.shown());
    EXPECT_FALSE(s.reform2_pop.shown());
    EXPECT_FALSE(s.reform_pop.shown());
    EXPECT_EQ(s.refoPopRoomNo, -1);
    EXPECT_EQ(s.roomTypeArray[0], 4);
    // The scene's array and the room drawn in the field hold the type separately, so both are
    // checked.
    EXPECT_EQ(g.field().room(0)->typeNo, 4);
    EXPECT_EQ(s.money, 500 - 72);
    EXPECT_EQ(g.plays("ReformSound"), 1);

    g.restart();
    EXPECT_EQ(g.scene().roomTypeArray[0], 4);
    EXPECT_EQ(g.scene().money, 428);
}

// By day a purchase changes the running scene at once but leaves the save alone. The 1000 gold
// covers both purchases, 72 for the renovation and 600 for the room, so neither fails for lack of
// money.
TEST(GrowInn, WhatIsBoughtByDayIsLostWhenTheGameIsLeftBeforeTheDayEnds) {
    RoomsGame g([](nlohmann::json& d) { withMoney(d, 1000); });
    g.beginDay();
    auto& s = g.scene();
    ASSERT_EQ(s.dayFlg, 1);
    ASSERT_NO_FATAL_FAILURE(renovateByTaps(g, 0, 4));
    EXPECT_EQ(s.roomTypeArray[0], 4);
    EXPECT_EQ(s.money, 1000 - 72);
    g.tapRoom(2);
    ASSERT_TRUE(s.zouchiku_pop.shown());
    g.tap(s.zouchiku_pop->yes_btn);
    EXPECT_EQ(s.roomNum, 3);
    // Nothing of it was written.
    EXPECT_EQ(g.saved(keys::money), 1000);
    EXPECT_EQ(g.saved(keys::roomTypeArray(0)), 2);
    EXPECT_EQ(g.saved(keys::roomNum), 2);

    // The restart loads the save as it stood before the day, so the rooms and the money go back
    // together and the player neither keeps a free room nor loses gold.
    g.restart();
    EXPECT_EQ(g.scene().roomTypeArray[0], 2);
    EXPECT_EQ(g.scene().roomNum, 2);
    EXPECT_EQ(g.scene().money, 1000);
}

// The first hire on top of the single starting member costs 1260, which leaves 740 of 2000. At
// night both the new count and the money reach the save with the yes tap, before the notice has
// finished.
TEST(GrowInn, AStaffMemberHiredAtNightWorksFromTheNextDay) {
    RoomsGame g([](nlohmann::json& d) { withMoney(d, 2000); });
    auto& s = g.scene();
    // From the night menu at the front.
    ASSERT_TRUE(s.menu_pop.shown());
    g.tap(s.menu_pop->koyou_btn);
    ASSERT_TRUE(s.koyou_pop.shown());
    // The reference stays usable after the dialog closes, as the checks on its boxes and stat
    // further down rely on: closing hides the dialog and does not destroy it.
    auto& koyou = *s.koyou_pop.get();
    EXPECT_EQ(koyou.staffNum_text->text, "げんざいのスタッフ：1めい");
    EXPECT_EQ(koyou.money_text->text, "1260G");
    g.tap(koyou.fuyasu_btn);
    ASSERT_TRUE(koyou.kakunin_pop->visible);
    EXPECT_EQ(koyou.kakunin_money_text->text, "1260Gでスタッフを\nひとりふやしますか？");
    g.tap(koyou.yes_btn);
    EXPECT_EQ(s.staffNum, 2);
    EXPECT_EQ(s.money, 2000 - 1260);
    EXPECT_EQ(g.saved(keys::staffNum), 2);
    EXPECT_EQ(g.saved(keys::money), 740);
    EXPECT_EQ(g.plays("BuySound"), 1);
    ASSERT_TRUE(koyou.kakunin2_pop->visible);
    EXPECT_EQ(koyou.kakunin2_pop->staffNum_text->text, "スタッフが2めいになりました。");
    // The notice runs its 34 frames (one went with the tap), then everything closes together.
    g.frames(32);
    // One frame with the tap and 32 here make 33 of the 34, so the dialog must still be up; the
    // next frame closes it.
    EXPECT_TRUE(s.koyou_pop.shown());
    g.frames(1);
    EXPECT_FALSE(s.koyou_pop.shown());
    EXPECT_FALSE(koyou.kakunin2_pop->visible);
    EXPECT_FALSE(koyou.kakunin_pop->visible);
    // The dialog's stat has to return to 0 along with the hidden boxes, so that nothing of this
    // hire is left in it.
    EXPECT_EQ(koyou.stat, 0);
    // Two at work from the next day's start, and after a restart too.
    g.beginDay();
    EXPECT_EQ(activeStaff(g.field()), 2);
    g.restart();
    g.beginDay();
    EXPECT_EQ(g.scene().staffNum, 2);
    EXPECT_EQ(activeStaff(g.field()), 2);
}

TEST(GrowInn, ARapidSecondTapOnTheHiringYesHiresOnce) {
    RoomsGame g([](nlohmann::json& d) { withMoney(d, 100000); });
    auto& s = g.scene();
    // Opens the dialog straight from the scene, since the way through the night menu is not what
    // this test is about.
    s.openKoyouPop();
    auto& koyou = *s.koyou_pop.get();
    g.tap(koyou.fuyasu_btn);
    // The button's middle is worked out once, in stage coordinates, before either tap. Both taps
    // then land on the same spot whatever the first one does to the dialog.
    const auto yes = koyou.yes_btn->getBounds(nullptr);
    const double x = yes.x + yes.width / 2, y = yes.y + yes.height / 2;
    g.h.tap(x, y);
    g.h.tap(x, y);
    g.frame();
    // Neither the hire button nor close answers while the notice plays.
    g.tap(koyou.fuyasu_btn);
    g.tap(koyou.close_btn);
    EXPECT_EQ(s.staffNum, 2);
    // After one hire 98740 gold is left, more than the dearest price in these tests, 85440. A
    // shortage therefore cannot be what stops the second hire.
    EXPECT_EQ(s.money, 100000 - 1260);
    EXPECT_EQ(g.plays("BuySound"), 1);
    // Forty frames outlast the notice's 34, so the dialog has closed by then, and the count is
    // read again in case a late hire slipped in.
    g.frames(40);
    EXPECT_FALSE(s.koyou_pop.shown());
    EXPECT_EQ(s.staffNum, 2);
}

// 1259 is one gold short of the 1260 price.
TEST(GrowInn, TooLittleMoneyShowsTheEmptyPurseOverTheStillOpenDialog) {
    RoomsGame g([](nlohmann::json& d) { withMoney(d, 1259); });
    auto& s = g.scene();
    s.openKoyouPop();
    auto& koyou = *s.koyou_pop.get();
    g.tap(koyou.fuyasu_btn);
    // Hiring compares the money at the first button, before any question is put, so the
    // confirmation box must stay hidden. Expansion differs: it compares at the yes.
    EXPECT_FALSE(koyou.kakunin_pop->visible);
    ASSERT_TRUE(s.fusoku_pop.shown());
    auto* purse = s.fusoku_pop.get();
    EXPECT_TRUE(purse->visible);
    EXPECT_GE(purse->currentFrame(), 2);
    EXPECT_TRUE(s.koyou_pop.shown());
    EXPECT_EQ(s.staffNum, 1);
    EXPECT_EQ(s.money, 1259);
    // It plays to frame 25 and closes itself, back on its resting frame; the dialog stays.
    g.frames(21);
    EXPECT_TRUE(s.fusoku_pop.shown());
    g.frames(2);
    EXPECT_FALSE(s.fusoku_pop.shown());
    EXPECT_FALSE(purse->visible);
    EXPECT_EQ(purse->currentFrame(), 1);
    EXPECT_TRUE(s.koyou_pop.shown());
}

// 599 is one gold short of the 600 price. The dialog opens all the same and the shortage shows at
// the yes, which closes the dialog; the hiring dialog stays open under the purse instead.
TEST(GrowInn, ExpansionShortOfMoneyClosesAndShowsTheEmptyPurse) {
    RoomsGame g([](nlohmann::json& d) { withMoney(d, 599); });
    auto& s = g.scene();
    g.tapRoom(2);
    ASSERT_TRUE(s.zouchiku_pop.shown());
    g.tap(s.zouchiku_pop->yes_btn);
    EXPECT_FALSE(s.zouchiku_pop.shown());
    EXPECT_TRUE(s.fusoku_pop.shown());
    EXPECT_FALSE(s.zouchikugo_pop.shown());
    EXPECT_EQ(s.roomNum, 2);
    EXPECT_EQ(s.money, 599);
    EXPECT_EQ(g.plays("ZouchikuSound"), 0);
}

// Covers the step from seven to eight and the full staff of eight. At eight the button is gone and
// a text explains it, though a price is still displayed.
TEST(GrowInn, HiringAtTheLastSteps) {
    struct Case {
        int staff;
        int money;
        const char* price;
        bool button;
        const char* info;
    };
    const Case cases[] = {{7, 76500, "76500G", true, ""},
                          {8, 999999, "85440G", false, "これいじょう ふやせません"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.staff);
        RoomsGame g([&](nlohmann::json& d) {
            d[keys::staffNum] = c.staff;
            withMoney(d, c.money);
        });
        auto& s = g.scene();
        s.openKoyouPop();
        auto& koyou = *s.koyou_pop.get();
        // The first staffNum pictures show and the rest are hidden: with seven hired, 0 to 6 are
        // visible and 7 is not.
        for (int i = 0; i < KoyouPop::STAFF_MAX; ++i)
            EXPECT_EQ(koyou.staff[i]->visible, i < c.staff) << i;
        EXPECT_EQ(koyou.money_text->text, c.price);
        EXPECT_EQ(koyou.fuyasu_btn->visible, c.button);
        EXPECT_EQ(koyou.info_text->text, c.info);
        // With eight hired this taps the place of a hidden button. The 999999 gold is more than
        // the displayed 85440, so the refusal comes from the limit and not from the money.
        g.tap(koyou.fuyasu_btn);
        if (!c.button) {
            // Nothing hidden answers: no box, no purse, no charge.
            EXPECT_FALSE(koyou.kakunin_pop->visible);
            EXPECT_FALSE(s.fusoku_pop.shown());
            EXPECT_EQ(s.money, c.money);
            continue;
        }
        // Money exactly equal to the price is enough.
        ASSERT_TRUE(koyou.kakunin_pop->visible);
        g.tap(koyou.yes_btn);
        EXPECT_EQ(koyou.kakunin2_pop->staffNum_text->text, "スタッフが8めいになりました。");
        EXPECT_EQ(s.money, 0);
        g.frames(40);
        EXPECT_FALSE(s.koyou_pop.shown());
        EXPECT_EQ(s.staffNum, 8);
    }
}

// The character is visible when waku1 or waku2 is.
TEST(GrowInn, TheHiringDialogsCharacterShowsWhileOneOfItsFramesDoes) {
    RoomsGame g;
    auto& s = g.scene();
    s.openKoyouPop();
    auto& koyou = *s.koyou_pop.get();
    struct Case {
        bool waku1, waku2, chara;
    };
    for (const Case c : {Case{true, false, true}, Case{false, true, true}, Case{false, false, false}}) {
        koyou.waku1->visible = c.waku1;
        koyou.waku2->visible = c.waku2;
        // The visibility is worked out in the frame step, so flags set by hand take effect after
        // one frame.
        g.frame();
        EXPECT_EQ(koyou.ad_chara->visible, c.chara) << c.waku1 << c.waku2;
    }
}

// No hides the question box and leaves the dialog open behind it, and close then shuts the dialog.
// Neither step may take gold, so the full 5000 is still there at the end.
TEST(GrowInn, TheHiringConfirmationsNoKeepsTheDialog) {
    RoomsGame g([](nlohmann::json& d) { withMoney(d, 5000); });
    auto& s = g.scene();
    s.openKoyouPop();
    auto& koyou = *s.koyou_pop.get();
    g.tap(koyou.fuyasu_btn);
    g.tap(koyou.no_btn);
    EXPECT_FALSE(koyou.kakunin_pop->visible);
    EXPECT_TRUE(s.koyou_pop.shown());
    EXPECT_EQ(s.staffNum, 1);
    g.tap(koyou.close_btn);
    EXPECT_FALSE(s.koyou_pop.shown());
    EXPECT_EQ(s.money, 5000);
}

// With 35 rooms built, slot 35 is the last. The save needs a type for each built room as well as
// the count, and the money is exactly the last price, so it ends at 0.
TEST(GrowInn, BuildingTheLastSlotHidesTheMarker) {
    RoomsGame g([](nlohmann::json& d) {
        d[keys::roomNum] = 35;
        for (int i = 0; i < 35; ++i)
            d[keys::roomTypeArray(i)] = 2;
        withMoney(d, 1232640);
    });
    auto& s = g.scene();
    // Brings the slot into view first, because the tap goes to where it is drawn.
    g.showRoom(35);
    ASSERT_TRUE(s.zouchiku_btn->visible);
    // Slot 35 stands left of the corridor: the marker on its right.
    EXPECT_DOUBLE_EQ(s.zouchiku_btn->x, g.field().getRoomX(35) + 60 + s.stdX / 2.0);
    g.tapRoom(35);
    ASSERT_TRUE(s.zouchiku_pop.shown());
    EXPECT_EQ(s.zouchiku_pop->roomNo_text->text, "36ごうしつ");
    EXPECT_EQ(s.zouchiku_pop->money_text->text, "1232640G");
    g.tap(s.zouchiku_pop->yes_btn);
    EXPECT_EQ(s.roomNum, 36);
    EXPECT_EQ(s.money, 0);
    EXPECT_FALSE(s.zouchiku_btn->visible);
    // With no slot left the marker is both hidden and moved far off to the left.
    EXPECT_EQ(s.zouchiku_btn->x, -5000);
    EXPECT_EQ(s.zouchikugo_pop->roomNum_text->text, "げんざいのへやすう：36へや");
}

TEST(GrowInn, WithEveryRoomBuiltNoSlotOffersExpansion) {
    RoomsGame g([](nlohmann::json& d) {
        d[keys::roomNum] = 36;
        for (int i = 0; i < 36; ++i)
            d[keys::roomTypeArray(i)] = 2;
        // Far more gold than the last room cost, so a missing offer can be put down to the full
        // inn and not to the price.
        withMoney(d, 99999999);
    });
    auto& s = g.scene();
    EXPECT_FALSE(s.zouchiku_btn->visible);
    EXPECT_EQ(s.zouchiku_btn->x, -5000);
    // A tap on the top floor's rooms opens their panels; nothing offers to build.
    for (int room : {34, 35}) {
        g.showRoom(room);
        // The first room's panel is not closed by hand before the second pass, so the number check
        // also proves that the tap on room 35 replaced room 34.
        g.tapRoom(room);
        EXPECT_FALSE(s.zouchiku_pop.shown());
        EXPECT_TRUE(s.reform_pop.shown());
        EXPECT_EQ(s.refoPopRoomNo, room);
    }
}

} // namespace
} // namespace vako::roomstest
