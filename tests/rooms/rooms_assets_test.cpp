// The room dialogs' asset contract: every child their code looks up exists in the real clip
// definitions with the kind and frame count the code relies on, and the scene's layout holds
// each dialog where the scene finds it.
#include "platform/clips.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace vako::roomstest {
namespace {

using namespace platform;

// Checks a table of expectations against clips built from the asset definitions. Each row names a
// clip, a dotted child path, a kind and a frame count; fixed rows come first and loops add the
// numbered ones. The test then builds each named clip once, walks the path from its root and
// checks what it finds by dynamic cast. A missing object or a wrong clip type ends the whole test,
// while a wrong text type or frame count is recorded and the rows after it still run.
enum class Kind { Clip, Text, Any };

struct Expect {
    std::string clip;
    std::string child; ///< dotted path; "" the clip itself
    Kind kind;
    // Read only for Kind::Clip rows; Text and Any rows carry 0 here and it is never compared.
    int frames; ///< clips: exact count, 0 any
};

// Descends one name per dot: "room.haikei" looks up "room" in the root, then "haikei" inside that.
// Returns null when a name is missing or when a step before the last isn't a container. An empty
// path gives the root itself. The pointer is borrowed from the tree, so the root must outlive its
// use.
DisplayObject* find(MovieClip& root, const std::string& path) {
    DisplayObject* at = &root;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '.')) {
        auto* container = dynamic_cast<DisplayObjectContainer*>(at);
        at = container ? container->getChildByName(part) : nullptr;
        if (!at) return nullptr;
    }
    return at;
}

TEST(RoomsAssets, EveryChildTheDialogsLookUp) {
    std::vector<Expect> table = {
        {"ReformPop", "", Kind::Clip, 6},
        {"ReformPop", "roomNo_text", Kind::Text, 0},
        {"ReformPop", "roomName_text", Kind::Text, 0},
        {"ReformPop", "rate_text", Kind::Text, 0},
        {"ReformPop", "roomRank_text", Kind::Text, 0},
        {"ReformPop", "stat_text", Kind::Text, 0},
        {"ReformPop", "reform_btn", Kind::Clip, 2},
        {"ReformPop", "close_btn", Kind::Clip, 2},
        {"ReformPop", "room", Kind::Clip, 0},
        {"ReformPop", "room.haikei", Kind::Clip, 22},
        {"Reform2Pop", "roomNo_text", Kind::Text, 0},
        {"Reform2Pop", "left_btn", Kind::Clip, 2},
        {"Reform2Pop", "right_btn", Kind::Clip, 2},
        {"Reform2Pop", "close_btn", Kind::Clip, 2},
        {"Reform3Pop", "roomName_text", Kind::Text, 0},
        {"Reform3Pop", "money_text", Kind::Text, 0},
        {"Reform3Pop", "rank_text", Kind::Text, 0},
        {"Reform3Pop", "rate_text", Kind::Text, 0},
        {"Reform3Pop", "samune", Kind::Clip, 20},
        {"Reform3Pop", "yes_btn", Kind::Clip, 2},
        {"Reform3Pop", "no_btn", Kind::Clip, 2},
        {"ZouchikuPop", "roomNo_text", Kind::Text, 0},
        {"ZouchikuPop", "money_text", Kind::Text, 0},
        {"ZouchikuPop", "yes_btn", Kind::Clip, 2},
        {"ZouchikuPop", "close_btn", Kind::Clip, 2},
        {"ZouchikugoPop", "roomNum_text", Kind::Text, 0},
        {"KoyouPop", "staffNum_text", Kind::Text, 0},
        {"KoyouPop", "fuyasu_btn", Kind::Clip, 2},
        {"KoyouPop", "fuyasu_btn.money_text", Kind::Text, 0},
        {"KoyouPop", "info_text", Kind::Text, 0},
        {"KoyouPop", "close_btn", Kind::Clip, 2},
        {"KoyouPop", "kakunin_pop", Kind::Clip, 0},
        {"KoyouPop", "kakunin_pop.money_text", Kind::Text, 0},
        {"KoyouPop", "kakunin_pop.yes_btn", Kind::Clip, 2},
        {"KoyouPop", "kakunin_pop.no_btn", Kind::Clip, 2},
        {"KoyouPop", "kakunin2_pop", Kind::Clip, 36},
        {"KoyouPop", "kakunin2_pop.staffNum_text", Kind::Text, 0},
        {"KoyouPop", "waku1", Kind::Any, 0},
        {"KoyouPop", "waku2", Kind::Any, 0},
        {"KoyouPop", "ad_chara", Kind::Any, 0},
        {"FusokuPop", "", Kind::Clip, 25},
        {"RoomThumb", "", Kind::Clip, 20},
    };
    // Gives tap0 to tap4, counted from zero, unlike the staff slots below; i = 3 yields "tap3",
    // "tap3.samune", "tap3.now_mark" and five texts such as "tap3.rank_text".
    for (int i = 0; i < 5; ++i) {
        const std::string item = "tap" + std::to_string(i);
        table.push_back({"Reform2Pop", item, Kind::Clip, 0});
        table.push_back({"Reform2Pop", item + ".samune", Kind::Clip, 20});
        table.push_back({"Reform2Pop", item + ".now_mark", Kind::Any, 0});
        for (const char* text :
             {".roomName_text", ".rank_text", ".reformMoney_text", ".rate_text", ".info_text"})
            table.push_back({"Reform2Pop", item + text, Kind::Text, 0});
    }
    for (int i = 1; i <= 8; ++i)
        table.push_back({"KoyouPop", "staff" + std::to_string(i), Kind::Any, 0});
    // The dialogs as direct children of the scene, under their instance names; a count of 0 leaves
    // their frames unchecked here.
    for (const char* pop : {"reform_pop", "reform2_pop", "reform3_pop", "zouchiku_pop", "zouchikugo_pop",
                            "koyou_pop", "fusoku_pop"})
        table.push_back({"StartScene", pop, Kind::Clip, 0});

    ClipLibrary lib(std::filesystem::path(VAKO_SOURCE_DIR) / "assets");
    std::map<std::string, std::shared_ptr<MovieClip>> built;
    for (const Expect& e : table) {
        SCOPED_TRACE(e.clip + "." + e.child);
        // A reference into the map: a new name starts as a null pointer, and the clip created
        // below is stored through it. Later rows for that clip reuse the instance, and the map
        // keeps it alive while obj points into it.
        auto& root = built[e.clip];
        if (!root) root = lib.create(e.clip);
        ASSERT_NE(root, nullptr);
        DisplayObject* obj = e.child.empty() ? root.get() : find(*root, e.child);
        ASSERT_NE(obj, nullptr) << "missing";
        // Kind::Any matches neither branch, so such a row asks only that the child exists.
        if (e.kind == Kind::Text) {
            EXPECT_NE(dynamic_cast<TextField*>(obj), nullptr) << "not a text";
        } else if (e.kind == Kind::Clip) {
            auto* clip = dynamic_cast<MovieClip*>(obj);
            ASSERT_NE(clip, nullptr) << "not a clip";
            if (e.frames > 0) {
                EXPECT_EQ(clip->totalFrames(), e.frames);
            }
        }
    }
}

} // namespace
} // namespace vako::roomstest
