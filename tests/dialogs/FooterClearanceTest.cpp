// The footer advert is a web view over the bottom 100 units of a 640 x 960 screen: it draws over
// the whole scene and takes every tap inside it. Each of the scene's dialogs, opened as the game
// opens it, must keep every pointer target (buttons, arrows, list items, the message frame, the
// hidden confirmations and answers too) above it.
#include "night_harness.hpp"

#include "dialogs/SerifPop.hpp"
#include "inn/PopSlot.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vako {
namespace {

// The footer's top on a 640 x 960 screen: the slot is 100 units high at the screen's foot.
constexpr double kFooterTop = 860;

struct Target {
    std::string path;
    platform::Rect box;
};

// Every clip with a hit area under `obj`, shown or not: a hidden one is shown at the same place
// (the confirmations, the answers). Screen-wide blockers take no tap a player means to make.
void collect(const platform::DisplayObject& obj, const std::string& path, std::vector<Target>& out) {
    if (const auto* clip = dynamic_cast<const platform::MovieClip*>(&obj); clip && clip->hitArea) {
        const auto b = clip->hitArea->getBounds(nullptr);
        if (b.width < 640 || b.height < 960) out.push_back({path, b});
    }
    if (const auto* box = dynamic_cast<const platform::DisplayObjectContainer*>(&obj))
        for (int i = 0; i < box->numChildren(); ++i)
            if (const auto* kid = box->getChildAt(i)) collect(*kid, path + "/" + kid->name, out);
}

struct Case {
    const char* name;
    std::function<void(StartScene&)> open;
    std::function<const platform::DisplayObject*(StartScene&)> drawn;
    bool anywhere = false; // a tap anywhere on the screen goes on: no target of its own
};

template <class Slot> const platform::DisplayObject* drawnOf(Slot& slot) { return slot.drawn(); }

TEST(FooterClearance, EveryDialogKeepsItsTargetsAboveTheFooterAdvert) {
    nighttest::NightHarness n([](nlohmann::json& d) {
        d[keys::roomNum] = 4;
        d[keys::money] = 100000;
    });
    auto& s = n.scene();
    // Rooms 0 and 1 stand at the front, high enough for the room panel's low place.
    const std::vector<Case> cases = {
        {"menu", [](StartScene& sc) { sc.menu_pop.open(); }, [](StartScene& sc) { return drawnOf(sc.menu_pop); }},
        {"help", [](StartScene& sc) { sc.help_pop.open(); }, [](StartScene& sc) { return drawnOf(sc.help_pop); }},
        {"records", [](StartScene& sc) { sc.kiroku_pop.open(); },
         [](StartScene& sc) { return drawnOf(sc.kiroku_pop); }},
        {"day start confirmation", [](StartScene& sc) { sc.startDayKakunin_pop.open(1); },
         [](StartScene& sc) { return drawnOf(sc.startDayKakunin_pop); }},
        {"day start banner", [](StartScene& sc) { sc.startDay_pop.open(1); },
         [](StartScene& sc) { return drawnOf(sc.startDay_pop); }, true},
        {"day end banner", [](StartScene& sc) { sc.endDay_pop.open(1); },
         [](StartScene& sc) { return drawnOf(sc.endDay_pop); }, true},
        {"VIP notice", [](StartScene& sc) { sc.vipDay_pop.open(); },
         [](StartScene& sc) { return drawnOf(sc.vipDay_pop); }, true},
        {"result", [](StartScene& sc) { sc.result_pop.open(3, 10, 150, 40); },
         [](StartScene& sc) { return drawnOf(sc.result_pop); }},
        {"anniversary", [](StartScene& sc) { sc.kinen_pop.open(50); },
         [](StartScene& sc) { return drawnOf(sc.kinen_pop); }},
        {"pause", [](StartScene& sc) { sc.pause_pop.open(); }, [](StartScene& sc) { return drawnOf(sc.pause_pop); }},
        {"skip", [](StartScene& sc) { sc.skip_pop.open(); }, [](StartScene& sc) { return drawnOf(sc.skip_pop); }},
        {"first tutorial", [](StartScene& sc) { sc.tuto_pop1.open(); },
         [](StartScene& sc) { return drawnOf(sc.tuto_pop1); }},
        {"second tutorial", [](StartScene& sc) { sc.tuto_pop2.open(); },
         [](StartScene& sc) { return drawnOf(sc.tuto_pop2); }},
        {"room panel, front room", [](StartScene& sc) { sc.openReformPop(0); },
         [](StartScene& sc) { return drawnOf(sc.reform_pop); }},
        {"room panel, front room on the left", [](StartScene& sc) { sc.openReformPop(1); },
         [](StartScene& sc) { return drawnOf(sc.reform_pop); }},
        {"renovation list", [](StartScene& sc) { sc.openReform2Pop(0); },
         [](StartScene& sc) { return drawnOf(sc.reform2_pop); }},
        {"renovation confirmation", [](StartScene& sc) { sc.openReform3Pop(0, 2, 3); },
         [](StartScene& sc) { return drawnOf(sc.reform3_pop); }},
        {"expansion", [](StartScene& sc) { sc.openZouchikuPop(4); },
         [](StartScene& sc) { return drawnOf(sc.zouchiku_pop); }},
        {"expansion done", [](StartScene& sc) { sc.openZouchikugoPop(); },
         [](StartScene& sc) { return drawnOf(sc.zouchikugo_pop); }, true},
        {"hiring", [](StartScene& sc) { sc.openKoyouPop(); }, [](StartScene& sc) { return drawnOf(sc.koyou_pop); }},
        {"short of money", [](StartScene& sc) { sc.openFusokuPop(); },
         [](StartScene& sc) { return drawnOf(sc.fusoku_pop); }, true},
        {"eavesdrop box, front room", [](StartScene& sc) { sc.openSerifPop(0, 0); },
         [](StartScene& sc) { return drawnOf(sc.serif_pop); }},
        // a room higher up has the box low on the screen
        {"eavesdrop box, upper room", [](StartScene& sc) { sc.openSerifPop(3, 0); },
         [](StartScene& sc) { return drawnOf(sc.serif_pop); }},
        {"desk's speech board", [](StartScene&) {},
         [](StartScene& sc) { return static_cast<const platform::DisplayObject*>(sc.getChildByName("serif_board")); },
         true},
        {"skip button", [](StartScene&) {},
         [](StartScene& sc) { return static_cast<const platform::DisplayObject*>(sc.getChildByName("skip_btn")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.open(s);
        n.h.frames(12); // past every opening animation
        const auto* drawn = c.drawn(s);
        ASSERT_NE(drawn, nullptr);
        std::vector<Target> targets;
        collect(*drawn, drawn->name, targets);
        EXPECT_EQ(targets.empty(), c.anywhere);
        for (const auto& t : targets) {
            EXPECT_LE(t.box.y + t.box.height, kFooterTop) << t.path << " reaches y " << t.box.y + t.box.height;
        }
    }
}

} // namespace
} // namespace vako
