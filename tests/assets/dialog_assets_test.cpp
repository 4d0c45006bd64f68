// The night dialogs' asset contract: every child their code looks up exists with its kind and
// frame count, the game scene holds every pop-up, and every button of them is a thumb-sized
// target (the night menu's list rows, fixed 60 apart, take what lies between them).
#include "platform/clips.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

using namespace vako::platform;

namespace {

// The library is built on the first call and then shared by the tests, so the asset directory is
// opened once per run. Being local to the function, it isn't constructed during static
// initialisation, only when a test first asks for it.
ClipLibrary& lib() {
    static ClipLibrary l(std::filesystem::path(VAKO_SOURCE_DIR) / "assets");
    return l;
}

// Walks down from the root one name at a time: "vipInfo_bar.info_text" first finds vipInfo_bar,
// then looks for info_text inside it. An empty path has no parts and gives back the root itself.
// The result is a bare pointer into the tree, so the caller must keep the root alive while using
// it.
DisplayObject* find(DisplayObjectContainer& root, const std::string& path) {
    DisplayObject* at = &root;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '.')) {
        auto* c = dynamic_cast<DisplayObjectContainer*>(at);
        // A step into something that holds no children ends like an unknown name, with null.
        at = c ? c->getChildByName(part) : nullptr;
        if (!at) return nullptr;
    }
    return at;
}

// A Button is a Clip that must also have a hit area of the required size.
enum class Kind { Text, Clip, Button };

struct Child {
    const char* clip;
    const char* path;
    Kind kind;
    // Not looked at for Text rows.
    int frames; // of the child clip; 0 any
};

// The menu's list0 and list1 are listed as Clip, not Button, because the 88 minimum doesn't apply
// to them; their own test below measures them.
const Child kChildren[] = {
    {"MenuPop", "list0", Kind::Clip, 2},
    {"MenuPop", "list1", Kind::Clip, 2},
    {"MenuPop", "_cursor", Kind::Clip, 0},
    {"MenuPop", "start_btn", Kind::Button, 2},
    {"MenuPop", "koyou_btn", Kind::Button, 2},
    {"MenuPop", "kiroku_btn", Kind::Button, 2},
    {"SDKakuninPop", "yes_btn", Kind::Button, 2},
    {"SDKakuninPop", "no_btn", Kind::Button, 2},
    {"SDKakuninPop", "vipInfo_bar", Kind::Clip, 2},
    {"SDKakuninPop", "vipInfo_bar.info_text", Kind::Text, 0},
    {"StartDayPop", "day_text", Kind::Text, 0},
    {"EndDayPop", "day_text", Kind::Text, 0},
    {"SkipPop", "yes_btn", Kind::Button, 2},
    {"SkipPop", "no_btn", Kind::Button, 2},
    {"ResultPop", "day_text", Kind::Text, 0},
    {"ResultPop", "checkIn_text", Kind::Text, 0},
    {"ResultPop", "uriage_text", Kind::Clip, 0},
    {"ResultPop", "stayIncome_text", Kind::Text, 0},
    {"ResultPop", "serviceIncome_text", Kind::Text, 0},
    {"ResultPop", "totalIncome_text", Kind::Text, 0},
    {"ResultPop", "close_btn", Kind::Button, 2},
    {"ResultPop", "ad_300_250", Kind::Clip, 0},
    {"ResultPop", "tip.tip_text", Kind::Text, 0},
    {"KinenPop", "totalGuest_text", Kind::Text, 0},
    {"KinenPop", "money_text", Kind::Text, 0},
    {"KinenPop", "close_btn", Kind::Button, 2},
    {"PausePop", "close_btn", Kind::Button, 2},
    {"PausePop", "ad_600_500", Kind::Clip, 0},
    {"HelpPop", "setsumei", Kind::Clip, 7},
    {"HelpPop", "_cursor", Kind::Clip, 0},
    {"HelpPop", "close_btn", Kind::Button, 2},
    {"HelpPop", "list0", Kind::Clip, 7},
    {"HelpPop", "list6", Kind::Clip, 7},
    {"KirokuPop", "money_text", Kind::Text, 0},
    {"KirokuPop", "roomNum_text", Kind::Text, 0},
    {"KirokuPop", "staff_text", Kind::Text, 0},
    {"KirokuPop", "totalGuest_text", Kind::Text, 0},
    {"KirokuPop", "compPer_text", Kind::Text, 0},
    {"KirokuPop", "playTime_text", Kind::Text, 0},
    {"KirokuPop", "close_btn", Kind::Button, 2},
    {"KirokuPop", "op_btn", Kind::Button, 2},
    {"KirokuPop", "kakunin_pop.yes_btn", Kind::Button, 2},
    {"KirokuPop", "kakunin_pop.no_btn", Kind::Button, 2},
    {"KirokuPop", "ad_300_250", Kind::Clip, 0},
    {"TutoPop1", "close_btn", Kind::Button, 2},
    {"TutoPop2", "close_btn", Kind::Button, 2},
};

// The ASSERT checks guard the pointers used after them and end the whole test at the first row
// that fails one, leaving later rows unchecked. A failed EXPECT lets the loop go on.
TEST(DialogAssets, EveryChildTheCodeLooksUpIsThere) {
    for (const auto& c : kChildren) {
        SCOPED_TRACE(std::string(c.clip) + "." + c.path);
        auto root = lib().create(c.clip);
        DisplayObject* obj = find(*root, c.path);
        ASSERT_NE(obj, nullptr);
        if (c.kind == Kind::Text) {
            EXPECT_NE(dynamic_cast<TextField*>(obj), nullptr);
            // A text field has no frames or hit area to check, and the clip cast below would
            // reject it.
            continue;
        }
        auto* clip = dynamic_cast<MovieClip*>(obj);
        ASSERT_NE(clip, nullptr);
        if (c.frames) {
            EXPECT_EQ(clip->totalFrames(), c.frames);
        }
        if (c.kind == Kind::Button) {
            ASSERT_NE(clip->hitArea, nullptr);
            // Measured in the button's own coordinates, so where the pop-up places it doesn't
            // matter.
            const Rect area = clip->hitArea->getBounds(clip);
            EXPECT_GE(area.width, 88);
            EXPECT_GE(area.height, 88);
        }
    }
}

TEST(DialogAssets, AnimationsHaveTheirFrameCountsAndTheSceneHoldsEveryPopUp) {
    EXPECT_EQ(lib().create("StartDayPop")->totalFrames(), 61);
    EXPECT_EQ(lib().create("EndDayPop")->totalFrames(), 49);
    EXPECT_EQ(lib().create("ResultPop")->totalFrames(), 60);
    auto scene = lib().create("StartScene");
    for (const char* pop :
         {"menu_pop", "startDayKakunin_pop", "startDay_pop", "vipDay_pop", "skip_pop", "endDay_pop",
          "result_pop", "kinen_pop", "pause_pop", "help_pop", "kiroku_pop", "tuto_pop1", "tuto_pop2"})
        EXPECT_NE(scene->getChildByName(pop), nullptr) << pop;
    // The pause and the skip confirmation stop the clock: nothing may be pressed over them.
    const int pause = scene->getChildIndex(scene->getChildByName("pause_pop"));
    // A child's index is its drawing order: a higher index lies on top.
    const int skip = scene->getChildIndex(scene->getChildByName("skip_pop"));
    for (int i = 0; i < scene->numChildren(); ++i) {
        const std::string& name = scene->getChildAt(i)->name;
        // The two are left out because an index can't be less than itself; which of them lies
        // above the other is not fixed here.
        if (name.size() > 4 && name.ends_with("_pop") && name != "pause_pop" && name != "skip_pop") {
            EXPECT_LT(i, skip) << name;
            EXPECT_LT(i, pause) << name;
        }
    }
    // The pop-ups compared in the loop lie below the pause, so this puts the cover above them as
    // well.
    EXPECT_LT(pause, scene->getChildIndex(scene->getChildByName("loading")))
        << "the loading cover stays on top";
}

// Checks the rows as a pair: the lower edge of list0's area must be the upper edge of list1's.
// With list0's area from 0 to 74, list1's would have to start at 74: a gap would leave a dead
// strip, an overlap a strip claimed by both.
TEST(DialogAssets, MenuRowsShareTheRoomBetweenThemAndStayWide) {
    auto menu = lib().create("MenuPop");
    auto* row0 = dynamic_cast<MovieClip*>(menu->getChildByName("list0"));
    auto* row1 = dynamic_cast<MovieClip*>(menu->getChildByName("list1"));
    // The casts give null for a missing or wrong child, so this must pass before the hit areas are
    // read.
    ASSERT_TRUE(row0 && row1 && row0->hitArea && row1->hitArea);
    // Both areas are taken in the menu's coordinates; in each row's own, the offset between the
    // rows would be lost and the edges couldn't be compared.
    const Rect a = row0->hitArea->getBounds(menu.get());
    const Rect b = row1->hitArea->getBounds(menu.get());
    EXPECT_DOUBLE_EQ(a.y + a.height, b.y) << "the rows meet without overlapping";
    EXPECT_GE(a.height, 74);
    EXPECT_GE(b.height, 74);
    EXPECT_GE(a.width, 200);
}

} // namespace
