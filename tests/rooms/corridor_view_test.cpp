// What the night screen shows while the player drags the inn up and down: the innkeeper
// stays inside the built floors, the expansion marker never sits under the status bar, and
// nothing lies over the night menu at the front.
#include "dialogs/CompletionRateClip.hpp"
#include "dialogs/MenuPop.hpp"
#include "dialogs/PopButton.hpp"
#include "dialogs/ReformPop.hpp"
#include "dialogs/SerifBoard.hpp"
#include "inn/PrmBoard.hpp"
#include "inn/Shujinkou.hpp"
#include "inn/SmallClips.hpp"
#include "rooms_harness.hpp"

#include <gtest/gtest.h>

namespace vako::roomstest {
namespace {

// Writes all 36 slots so that nothing of the earlier layout remains: built rooms cycle through
// types 2 to 21 (slot 20 is type 2 again), the rest become 0.
void withRooms(nlohmann::json& d, int rooms) {
    d[keys::roomNum] = rooms;
    for (int i = 0; i < 36; ++i)
        d[keys::roomTypeArray(i)] = i < rooms ? 2 + i % 20 : 0;
}

TEST(CorridorView, TheInnkeeperNeverWalksAboveTheTopFloor) {
    for (const int rooms : {2, 4, 9, 20, 36}) {
        SCOPED_TRACE(::testing::Message() << rooms << " rooms");
        RoomsGame g([&](nlohmann::json& d) { withRooms(d, rooms); });
        auto& s = g.scene();
        // Drag the field down by far more than it can go, the way a finger does.
        for (int pull = 0; pull < 12; ++pull)
            g.h.tp.drag({320, 200}, {320, 900});
        g.frames(2);
        // Without this the checks below could pass with the field still at its starting position.
        ASSERT_GT(g.field().y, 0) << "away from the desk";
        ASSERT_TRUE(s.ch->visible);
        // Adding the field's scroll offset turns the last room's position into the scale of ch->y.
        // Smaller y is higher up, so the innkeeper must not be less than this.
        const double topFloorMiddle = g.field().getRoomY(rooms - 1) + g.field().y;
        EXPECT_GE(s.ch->y, topFloorMiddle) << "the innkeeper's feet in the sky";
        EXPECT_GE(s.ch->y, StartScene::CH_STD_Y);
    }
}

TEST(CorridorView, TheExpansionMarkerShowsOnlyClearOfTheStatusBar) {
    for (const int rooms : {2, 4, 6}) {
        SCOPED_TRACE(::testing::Message() << rooms << " rooms");
        RoomsGame g([&](nlohmann::json& d) { withRooms(d, rooms); });
        auto& s = g.scene();
        // Measured once before the drags, so the bar is taken to stay put while the field moves.
        const auto bar = s.prm_board->getBounds(nullptr);
        // Small 40-pixel steps check positions along the way, where the marker could slip under
        // the bar, and not just the end of the scroll.
        for (int step = 0; step < 10; ++step) {
            g.h.tp.drag({320, 400}, {320, 440});
            g.frames(1);
            if (s.zouchiku_btn->visible) {
                EXPECT_GE(s.zouchiku_btn->getBounds(nullptr).y, bar.y + bar.height) << "at " << g.field().y;
            }
        }
        // The loop skips steps where the marker is hidden; this keeps the test from passing when
        // it is hidden throughout.
        EXPECT_TRUE(s.zouchiku_btn->visible) << "scrolled up, the next slot is in view";
    }
}

// Touching edges do not count: a box from 0 to 10 and one starting at 10 do not overlap.
bool overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(FrontView, AFrontRoomsPanelAndTheMenuTakeTurnsAtTheBottom) {
    for (const int roomNo : {0, 1}) {
        SCOPED_TRACE(roomNo);
        RoomsGame g;
        auto& s = g.scene();
        ASSERT_EQ(g.field().y, 0);
        ASSERT_TRUE(s.menu_pop.shown());
        g.tapRoom(roomNo);
        ASSERT_TRUE(s.reform_pop.shown());
        // The menu may hide or stay while the panel is open; staying is accepted as long as the
        // two do not overlap.
        if (s.menu_pop.shown()) {
            EXPECT_FALSE(overlap(s.reform_pop->getBounds(nullptr), s.menu_pop->getBounds(nullptr)));
        }
        g.tap(s.reform_pop->close_btn);
        EXPECT_FALSE(s.reform_pop.shown());
        EXPECT_TRUE(s.menu_pop.shown()) << "the menu is back";
        // Being shown is not enough: the tap proves that the returned menu also receives input.
        g.tap(s.menu_pop->start_btn);
        EXPECT_TRUE(s.startDayKakunin_pop.shown()) << "and answers taps";
    }
}

TEST(FrontView, TheEavesdroppingResultDoesNotLieOverTheMenu) {
    RoomsGame g;
    auto& s = g.scene();
    // Scrolls away from the front first, since the result has to be on screen before the menu
    // comes back.
    g.h.tp.drag({320, 300}, {320, 500});
    g.frames(1);
    ASSERT_FALSE(s.menu_pop.shown());
    s.dispCompPer(10, 12.5); // as an eavesdropping ends
    g.frames(3);
    ASSERT_TRUE(s.compPer_mc->visible);
    g.h.tp.drag({320, 500}, {320, 200});
    g.frames(1);
    ASSERT_EQ(g.field().y, 0);
    ASSERT_TRUE(s.menu_pop.shown());
    EXPECT_FALSE(s.compPer_mc->visible);
    // Further frames would reveal an update that turns the clip visible again after the return.
    g.frames(5);
    EXPECT_FALSE(s.compPer_mc->visible) << "it does not come back";
}

TEST(FrontView, TheDesksLastLineDoesNotLieOverTheMenu) {
    RoomsGame g;
    auto& s = g.scene();
    g.h.tp.drag({320, 300}, {320, 500});
    g.frames(1);
    ASSERT_FALSE(s.menu_pop.shown());
    s.serif_board->dispStr("またおたちよりください。"); // a guest leaving as the night begins
    g.frames(1);
    ASSERT_TRUE(s.serif_board->visible);
    // The return drag is longer than the one away, 300 pixels against 200, so it reaches the front
    // with some to spare.
    g.h.tp.drag({320, 500}, {320, 200});
    g.frames(1);
    ASSERT_TRUE(s.menu_pop.shown());
    EXPECT_FALSE(s.serif_board->visible);
}

TEST(FrontView, EveryWindowShapeCanDragBackToTheFrontAndItsMenu) {
    // Covers tall, wide and near-square-to-portrait windows, and on the tall one several room
    // counts, since both may affect how far the field scrolls.
    const struct {
        int width, height, rooms;
    } cases[] = {{640, 960, 2}, {720, 1560, 2}, {720, 1560, 3}, {1280, 800, 2}, {720, 1560, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << ", " << c.rooms << " rooms");
        RoomsGame g([&](nlohmann::json& d) { withRooms(d, c.rooms); }, c.width, c.height);
        auto& s = g.scene();
        ASSERT_TRUE(s.menu_pop.shown());
        g.h.tp.drag({320, 300}, {320, 800});
        g.frames(1);
        EXPECT_GE(g.field().y, StartScene::CHARAFIELD_Y_MIN);
        g.h.tp.drag({320, 800}, {320, 100});
        g.frames(1);
        // Exactly 0 is required, as a field stopping just short would not be at the front; the
        // upward drag is 700 pixels against 500 down.
        EXPECT_EQ(g.field().y, 0);
        EXPECT_TRUE(s.menu_pop.shown()) << "the night can still begin its day";
    }
}

} // namespace
} // namespace vako::roomstest
