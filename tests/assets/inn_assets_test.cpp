// The inn's asset contract: every clip definition builds, every picture it names exists and
// rasterises, and every child the game code looks up on the field, rooms, actors, board and
// scene exists with the kind and frame count the code relies on.
#include "platform/case_name.hpp"
#include "platform/clips.hpp"
#include "platform/sdl/svg_raster.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

using namespace vako::platform;
namespace fs = std::filesystem;

namespace {

const fs::path kAssets = fs::path(VAKO_SOURCE_DIR) / "assets";

ClipLibrary& library() {
    static ClipLibrary lib(kAssets);
    return lib;
}

// Shown frame-independently: the clip kept from one build per definition.
std::shared_ptr<MovieClip> built(const std::string& def) {
    static std::map<std::string, std::shared_ptr<MovieClip>> cache;
    auto& slot = cache[def];
    if (!slot) slot = library().create(def);
    return slot;
}

// Follows a dotted path ("front.ch") from `root`; null when a step is missing.
DisplayObject* find(MovieClip& root, const std::string& path) {
    DisplayObject* at = &root;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '.')) {
        auto* container = dynamic_cast<DisplayObjectContainer*>(at);
        if (!container) return nullptr;
        at = container->getChildByName(part);
        if (!at) return nullptr;
    }
    return at;
}

enum class Kind { Clip, Text, Any };

struct Expect {
    const char* clip;  ///< definition built
    std::string child; ///< dotted path of the child the code looks up
    Kind kind;
    int frames; ///< for clips: exact frame count, 0 any, negative: at least -frames
};

std::string describe(const Expect& e) {
    return std::string(e.clip) + "." + e.child;
}
void PrintTo(const Expect& e, std::ostream* os) {
    *os << describe(e);
}

void check(MovieClip& root, const Expect& e) {
    SCOPED_TRACE(describe(e));
    DisplayObject* obj = find(root, e.child);
    ASSERT_NE(obj, nullptr) << "missing child";
    if (e.kind == Kind::Text) {
        EXPECT_NE(dynamic_cast<TextField*>(obj), nullptr) << "not a text field";
    } else if (e.kind == Kind::Clip) {
        auto* clip = dynamic_cast<MovieClip*>(obj);
        ASSERT_NE(clip, nullptr) << "not a clip";
        if (e.frames > 0) {
            EXPECT_EQ(clip->totalFrames(), e.frames);
        } else if (e.frames < 0) {
            EXPECT_GE(clip->totalFrames(), -e.frames);
        }
    }
}

std::vector<Expect> contract() {
    std::vector<Expect> v = {
        // the field and its anchors
        {"CharaField", "enter_point", Kind::Any, 0},
        {"CharaField", "front_point", Kind::Any, 0},
        {"CharaField", "rouka_point", Kind::Any, 0},
        {"CharaField", "front", Kind::Clip, 0},
        {"CharaField", "front.ch", Kind::Clip, 0},
        {"CharaField", "soto_mc", Kind::Clip, 0},
        {"CharaField", "soto_mc.haikei", Kind::Clip, 18},
        // the room view
        {"Room", "haikei", Kind::Clip, 22},
        {"Room", "futon_mc", Kind::Clip, 22},
        {"Room", "rank_board", Kind::Clip, 0},
        {"Room", "rank_board.rank_text", Kind::Text, 0},
        {"Room", "door", Kind::Any, 0},
        {"Room", "gomi_mc", Kind::Clip, 0},
        {"Room", "souji_effect", Kind::Clip, -2},
        {"Room", "bed_effect", Kind::Clip, -2},
        {"Room", "sleepGuest", Kind::Clip, 24},
        {"Room", "ichaGuest", Kind::Clip, 24},
        {"Room", "gal", Kind::Clip, 4},
        {"Room", "zouchiku_mark", Kind::Any, 0},
        // the guest
        {"Guest", "_in", Kind::Clip, 4},
        {"Guest", "souji_fukidashi", Kind::Clip, 0},
        {"Guest", "souji_fukidashi.gauge", Kind::Any, 0},
        {"Guest", "food_fukidashi", Kind::Clip, 0},
        {"Guest", "food_fukidashi.gauge", Kind::Any, 0},
        {"Guest", "fuman_fukidashi", Kind::Clip, -2},
        {"Guest", "hoshi_fukidashi", Kind::Clip, -2},
        {"Guest", "food", Kind::Clip, -2},
        {"Guest", "kiku_btn", Kind::Clip, 0},
        // the money figure
        {"PointEffect", "_in", Kind::Clip, 0},
        {"PointEffect", "_in.point_text", Kind::Text, 0},
        {"PointEffect", "_in.kage_text", Kind::Text, 0},
        // the status board
        {"PrmBoard", "time_text", Kind::Text, 0},
        {"PrmBoard", "money_text", Kind::Text, 0},
        {"PrmBoard", "dayCnt_text", Kind::Text, 0},
        {"PrmBoard", "roomNum_text", Kind::Text, 0},
        {"PrmBoard", "_watch", Kind::Clip, 0},
        {"PrmBoard", "_watch._in", Kind::Any, 0},
        // the game scene's own children
        {"StartScene", "chara_field", Kind::Clip, 0},
        {"StartScene", "prm_board", Kind::Clip, 0},
        {"StartScene", "ch", Kind::Clip, 4},
        {"StartScene", "ch_kiku", Kind::Clip, 2},
        {"StartScene", "_focus", Kind::Clip, 0},
        {"StartScene", "yami_mc", Kind::Clip, 2},
        {"StartScene", "zouchiku_btn", Kind::Clip, 0},
        {"StartScene", "loading", Kind::Any, 0},
        {"StartScene", "pause_btn", Kind::Clip, 0},
        {"StartScene", "speed_btn", Kind::Clip, 2},
        {"StartScene", "sound_btn", Kind::Clip, 2},
        {"StartScene", "skip_btn", Kind::Clip, 0},
    };
    for (int i = 0; i < 36; ++i)
        v.push_back({"CharaField", "room" + std::to_string(i), Kind::Clip, 0});
    for (int i = 0; i < 8; ++i)
        v.push_back({"CharaField", "staff_point" + std::to_string(i), Kind::Any, 0});
    for (int i = 0; i < 7; ++i)
        v.push_back({"CharaField", "soto_mc.mst" + std::to_string(i), Kind::Clip, -2});
    // the classes the code builds by their own names
    for (auto [name, frames] : std::vector<std::pair<const char*, int>>{{"Staff", 4},
                                                                        {"Shujinkou", 4},
                                                                        {"PointEffect", 48},
                                                                        {"NightShade", 2},
                                                                        {"Guest", 24},
                                                                        {"Room", 0},
                                                                        {"GarbageClip", 0},
                                                                        {"CleaningEffect", -2},
                                                                        {"FoodClip", -2},
                                                                        {"CheckInBalloon", -2},
                                                                        {"ExpansionButton", 0},
                                                                        {"RoomFocusClip", 0},
                                                                        {"PrmBoard", 0},
                                                                        {"CharaField", 0}})
        v.push_back({name, "", Kind::Clip, frames});
    return v;
}

class InnContract : public testing::TestWithParam<Expect> {};

TEST_P(InnContract, ChildExistsWithItsKindAndFrames) {
    const Expect& e = GetParam();
    auto root = built(e.clip);
    ASSERT_NE(root, nullptr);
    if (e.child.empty()) {
        check(*root, {e.clip, "", Kind::Any, 0});
        if (e.frames > 0) {
            EXPECT_EQ(root->totalFrames(), e.frames) << e.clip;
        } else if (e.frames < 0) {
            EXPECT_GE(root->totalFrames(), -e.frames) << e.clip;
        }
        return;
    }
    check(*root, e);
}

INSTANTIATE_TEST_SUITE_P(Inn, InnContract, testing::ValuesIn(contract()), [](const auto& info) {
    return vako::testcase::identifier(describe(info.param)) + "_" + std::to_string(info.index);
});

// Children whose clip changes with the parent's frame: the code looks them up again after
// the parent moves, and on every frame the child must be there with its own frame count.
struct PerFrame {
    const char* clip;
    const char* child;
    int frames;
};

void PrintTo(const PerFrame& p, std::ostream* os) {
    *os << p.clip << "." << p.child;
}

class InnPerFrame : public testing::TestWithParam<PerFrame> {};

TEST_P(InnPerFrame, ChildOnEveryFrameOfItsParent) {
    const auto& p = GetParam();
    auto root = library().create(p.clip);
    for (int f = 1; f <= root->totalFrames(); ++f) {
        root->gotoAndStop(f);
        auto* child = dynamic_cast<MovieClip*>(root->getChildByName(p.child));
        ASSERT_NE(child, nullptr) << p.clip << " frame " << f;
        EXPECT_EQ(child->totalFrames(), p.frames) << p.clip << " frame " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Inn, InnPerFrame,
                         testing::Values(PerFrame{"Guest", "_in", 4}, PerFrame{"Futon", "_in", 2}),
                         [](const auto& info) { return std::string(info.param.clip); });

// Geometry the field's code relies on: floors of two rooms 200 apart stacking upwards,
// even rooms right of the corridor and odd ones left, room boxes of 370 x 200.
TEST(InnLayout, RoomsStandInFloorsOfTwoBesideTheCorridor) {
    auto field = built("CharaField");
    const double corridorX = field->getChildByName("rouka_point")->x;
    const double floor0 = field->getChildByName("room0")->y;
    for (int r = 0; r < 36; ++r) {
        SCOPED_TRACE(r);
        auto* room = field->getChildByName("room" + std::to_string(r));
        EXPECT_DOUBLE_EQ(room->y, floor0 - 200.0 * (r / 2));
        if (r % 2 == 0) {
            EXPECT_GT(room->x, corridorX);
        } else {
            EXPECT_LT(room->x, corridorX);
        }
    }
    // every backdrop the room's haikei shows is the room's box, centred on the room
    auto haikei = library().create("RoomHaikei");
    for (int f = 1; f <= haikei->totalFrames(); ++f) {
        haikei->gotoAndStop(f);
        auto* bg = dynamic_cast<Picture*>(haikei->getChildByName("bg"));
        ASSERT_NE(bg, nullptr) << f;
        const Rect box = bg->contentBounds();
        EXPECT_EQ(box.width, 370) << bg->path();
        EXPECT_EQ(box.height, 200) << bg->path();
        EXPECT_EQ(box.x, -185) << bg->path();
        EXPECT_EQ(box.y, -100) << bg->path();
    }
}

// Walkers cross a segment along x and jump to its y: the entrance, desk and corridor foot are
// laid out so that every segment up to floor 0 is straight; staff spots lie below floor 0 so
// that staff walk up the corridor from their own line.
TEST(InnLayout, WalkingSegmentsToTheCorridorAreStraight) {
    auto field = built("CharaField");
    auto* enter = field->getChildByName("enter_point");
    auto* front = field->getChildByName("front_point");
    auto* rouka = field->getChildByName("rouka_point");
    EXPECT_DOUBLE_EQ(enter->x, front->x);
    EXPECT_DOUBLE_EQ(front->y, rouka->y);
    const double floor0 = field->getChildByName("room0")->y;
    std::set<double> lines;
    for (int i = 0; i < 8; ++i) {
        auto* spot = field->getChildByName("staff_point" + std::to_string(i));
        EXPECT_GT(spot->y, floor0 + 100) << i;
        EXPECT_GT(spot->x, rouka->x + 30) << i; // beside the corridor, not in it
        lines.insert(spot->y);
    }
    EXPECT_EQ(lines.size(), 8u) << "each staff member walks its own line";
}

// The day gauge's strip must fill the window at every position the board puts it in:
// 0 at 7:00, -650 at 19:00 and -787 at night.
TEST(InnLayout, DayGaugeStripFillsItsWindowAtEveryPosition) {
    const Rect strip = library().pictureBounds("board/watch_strip.svg");
    const Rect window = library().pictureBounds("board/watch_frame.svg");
    const double windowLeft = window.x + 6, windowRight = window.x + window.width - 6;
    for (double x : {0.0, -325.0, -650.0, -787.0}) {
        EXPECT_LE(strip.x + x, windowLeft) << x;
        EXPECT_GE(strip.x + strip.width + x, windowRight) << x;
    }
}

// A request balloon's gauge is 55 tall at full height and grows from its bottom.
TEST(InnLayout, RequestGaugeIsFiftyFiveHighFromItsBase) {
    const Rect gauge = library().pictureBounds("actors/gauge.svg");
    EXPECT_DOUBLE_EQ(gauge.height, 55);
    EXPECT_DOUBLE_EQ(gauge.y + gauge.height, 0);
}

TEST(InnAssets, EveryDefinitionBuilds) {
    auto& lib = library();
    const auto names = lib.definitionNames();
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW({
            auto clip = lib.create(name);
            for (int f = 1; f <= clip->totalFrames(); f += std::max(1, clip->totalFrames() / 40))
                clip->gotoAndStop(f);
        });
    }
}

// Every picture a definition names (as a child or in a key) exists and rasterises at 1x.
TEST(InnAssets, EveryReferencedPictureRasterises) {
    auto& lib = library();
    std::set<std::string> pictures;
    for (const auto& name : lib.definitionNames()) {
        auto def = lib.definition(name);
        for (const auto& child : def->children) {
            if (child.kind == ChildKind::Picture) pictures.insert(child.picture);
            for (const auto& key : child.keys)
                if (key.picture) pictures.insert(*key.picture);
        }
    }
    ASSERT_FALSE(pictures.empty());
    for (const auto& path : pictures) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(fs::exists(kAssets / "pictures" / path));
        const Rect bounds = lib.pictureBounds(path);
        EXPECT_GT(bounds.width, 0);
        EXPECT_GT(bounds.height, 0);
        EXPECT_NO_THROW(sdl::rasteriseSvg(kAssets / "pictures" / path, 1.0));
    }
}

} // namespace
