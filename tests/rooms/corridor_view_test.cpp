// What the night corridor shows while the player drags the inn up and down: the innkeeper
// stays inside the built floors, and the expansion marker never sits under the status bar.
#include "inn/PrmBoard.hpp"
#include "inn/Shujinkou.hpp"
#include "inn/SmallClips.hpp"
#include "rooms_harness.hpp"

#include <gtest/gtest.h>

namespace vako::roomstest {
namespace {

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
        ASSERT_GT(g.field().y, 0) << "away from the desk";
        ASSERT_TRUE(s.ch->visible);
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
        const auto bar = s.prm_board->getBounds(nullptr);
        for (int step = 0; step < 10; ++step) {
            g.h.tp.drag({320, 400}, {320, 440});
            g.frames(1);
            if (s.zouchiku_btn->visible) {
                EXPECT_GE(s.zouchiku_btn->getBounds(nullptr).y, bar.y + bar.height) << "at " << g.field().y;
            }
        }
        EXPECT_TRUE(s.zouchiku_btn->visible) << "scrolled up, the next slot is in view";
    }
}

} // namespace
} // namespace vako::roomstest
