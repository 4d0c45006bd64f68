// The inn's asset contract: every clip definition builds, every picture it names exists and
// rasterises, and every child the game code looks up on the field, rooms, actors, board and
// scene exists with the kind and frame count the code relies on.
#include "platform/case_name.hpp"
#include "platform/clips.hpp"
#include "platform/sdl/svg_raster.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <vector>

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

namespace {

struct Raster {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px; // ARGB, straight alpha
};

Raster raster(const std::string& picture, double scale) {
    auto r = sdl::rasteriseSvg(kAssets / "pictures" / picture, scale);
    Raster out;
    out.w = r.surface->w;
    out.h = r.surface->h;
    out.px.resize(static_cast<std::size_t>(out.w) * out.h);
    for (int y = 0; y < out.h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const char*>(r.surface->pixels) + static_cast<std::ptrdiff_t>(y) * r.surface->pitch);
        std::copy(row, row + out.w, out.px.begin() + static_cast<std::ptrdiff_t>(y) * out.w);
    }
    return out;
}

int channel(std::uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xff);
}

} // namespace

/// How `over`, laid on `back` (same size), shows: the pixels it draws, those of them it changes
/// inside a shape, and those for which `inPlace(x, y)` (picture units from the top left) fails.
struct Overlay {
    int drawn = 0, changed = 0, astray = 0;
};
template <class InPlace>
Overlay overlay(const Raster& back, const Raster& over, double scale, InPlace inPlace) {
    Overlay r;
    auto alpha = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= over.w || y >= over.h) return 0;
        return channel(over.px[static_cast<std::size_t>(y) * over.w + x], 24);
    };
    for (int y = 0; y < back.h; ++y) {
        for (int x = 0; x < back.w; ++x) {
            const std::uint32_t b = back.px[static_cast<std::size_t>(y) * back.w + x];
            const std::uint32_t o = over.px[static_cast<std::size_t>(y) * back.w + x];
            const int a = channel(o, 24);
            if (a == 0) continue;
            ++r.drawn;
            if (a > 128 && !inPlace(x / scale, y / scale)) ++r.astray;
            // An outline's soft edge darkens a little wherever anything is drawn twice,
            // and a glow over the piece stops at its shapes, short of the outline's
            // outer half: what counts is the inside of a shape, opaque or see-through.
            bool flat = true;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    flat = flat && std::abs(alpha(x + dx, y + dy) - a) <= 8;
            if (!flat) continue;
            int worst = 0;
            for (int shift : {0, 8, 16}) {
                const int mixed = (channel(o, shift) * a + channel(b, shift) * (255 - a)) / 255;
                worst = std::max(worst, std::abs(mixed - channel(b, shift)));
            }
            // a see-through shadow laid on itself is darker by its coverage
            const int ab = channel(b, 24);
            worst = std::max(worst, std::abs((255 * a + ab * (255 - a)) / 255 - ab));
            if (worst > 12) ++r.changed;
        }
    }
    return r;
}

// Each room type's tall floor furniture, drawn again over a guest behind it, is the backdrop's
// own: laid over the backdrop it changes next to nothing (no contact shadow drawn twice, no
// piece missing what is drawn over it), and it lies within its zone's width (or those of the
// later pieces it carries, which the backdrop draws over it) and above its front edge.
TEST(InnAssets, FurnitureFrontsRedrawTheirBackdropPiecesAsTheyAre) {
    auto fronts = library().create("RoomFront");
    ASSERT_EQ(fronts->totalFrames(), 22);
    constexpr double kScale = 1.0;
    int pieces = 0;
    for (int type = 0; type < 22; ++type) {
        fronts->gotoAndStop(type + 1);
        std::vector<Rect> zones;
        for (int k = 0;; ++k) {
            const DisplayObject* zone = fronts->getChildByName("behind_" + std::to_string(k));
            if (!zone) break;
            zones.push_back({zone->x, zone->y, zone->width(), zone->height()});
        }
        for (int k = 0;; ++k) {
            auto* front = dynamic_cast<Picture*>(fronts->getChildByName("front_" + std::to_string(k)));
            if (!front) break;
            SCOPED_TRACE(front->path());
            ++pieces;
            ASSERT_LT(k, static_cast<int>(zones.size())) << "a zone per piece";
            const Rect zone = zones[k];
            EXPECT_FALSE(front->visible) << "shown only over someone behind it";
            EXPECT_GE(zone.y, -30) << "on the floor";
            EXPECT_GT(zone.height, 0);
            auto within = [&](double ux, double uy) {
                for (std::size_t j = k; j < zones.size(); ++j) {
                    const Rect& z = zones[j];
                    if (j != static_cast<std::size_t>(k) &&
                        (z.x > zone.x + zone.width || zone.x > z.x + z.width))
                        continue;
                    if (ux >= z.x - 3 && ux <= z.x + z.width + 3 && uy <= z.y + z.height + 3) return true;
                }
                return false;
            };
            char name[32];
            std::snprintf(name, sizeof name, "room/room%02d.svg", type);
            const Raster back = raster(name, kScale);
            const Raster over = raster(front->path(), kScale);
            ASSERT_EQ(back.w, over.w);
            ASSERT_EQ(back.h, over.h);
            const auto [drawn, changed, astray] =
                overlay(back, over, kScale, [&](double ux, double uy) { return within(ux - 185, uy - 100); });
            EXPECT_GT(drawn, 100) << "a piece one can stand behind";
            EXPECT_LE(changed, drawn / 100) << "pixels the piece drawn again changes, of " << drawn;
            EXPECT_EQ(astray, 0) << "pixels beside its zone or below its front edge";
        }
    }
    EXPECT_GE(pieces, 20);
}

// At night each built floor is lit from inside over the shade; nothing solid hangs there over a
// room's middle, where many a type has its door (a lamp drawn solid would cover it).
TEST(InnAssets, TheNightsFloorLightsCoverNoDoorway) {
    auto night = library().create("NightField");
    const auto* floor = dynamic_cast<const Picture*>(night->getChildByName("floor0"));
    ASSERT_NE(floor, nullptr);
    const Rect box = floor->getBounds(floor);
    const Raster r = raster(floor->path(), 1);
    int warm = 0, solid = 0;
    for (double cx : {105.0, 535.0}) {
        // the doorways of every type lie within 59 of the room's middle, from 88 above it to 30
        for (double uy = -88; uy < -30; uy += 1) {
            for (double ux = cx - 59; ux < cx + 59; ux += 1) {
                const int x = static_cast<int>(ux - box.x), y = static_cast<int>(uy - box.y);
                ASSERT_TRUE(x >= 0 && y >= 0 && x < r.w && y < r.h);
                const int a = channel(r.px[static_cast<std::size_t>(y) * r.w + x], 24);
                if (a > 40) ++warm;
                if (a > 200) ++solid;
            }
        }
    }
    EXPECT_GT(warm, 2 * 118 * 58 / 2) << "the rooms are lit";
    EXPECT_EQ(solid, 0);
}

// The lights of a room glow over the night's shade, and so over the rank plate hung in the room's
// top inner corner: no flame or bulb may burn where a plate hangs, on either side of the corridor.
TEST(InnAssets, NoRoomLightBurnsThroughTheRankPlate) {
    auto lights = library().create("RoomLights");
    ASSERT_EQ(lights->totalFrames(), 22);
    int lit = 0;
    for (int type = 2; type < 22; ++type) {
        lights->gotoAndStop(type + 1);
        const Picture* glow = nullptr;
        for (const auto& child : lights->children())
            if (auto* p = dynamic_cast<Picture*>(child.get()); p && p->visible) glow = p;
        if (type >= 5) {
            ASSERT_NE(glow, nullptr) << "type " << type << " hangs lamps by its door";
        }
        if (!glow) continue;
        SCOPED_TRACE(glow->path());
        const Rect box = glow->getBounds(lights.get());
        const Raster r = raster(glow->path(), 1);
        int flames = 0, underPlate = 0;
        for (int y = 0; y < r.h; ++y) {
            for (int x = 0; x < r.w; ++x) {
                if (channel(r.px[static_cast<std::size_t>(y) * r.w + x], 24) < 200) continue;
                ++flames;
                const double ux = box.x + x + 0.5, uy = box.y + y + 0.5;
                // the plate's face and shadow: x -201..-65 right of the corridor, 59..195 left of it
                if (uy <= -62 && uy >= -97 && ((ux >= -201 && ux <= -65) || (ux >= 59 && ux <= 195))) ++underPlate;
            }
        }
        EXPECT_GT(flames, 10) << "a flame bright in its glow";
        EXPECT_EQ(underPlate, 0);
        ++lit;
    }
    EXPECT_GE(lit, 17);
}

// The garbage drawn again over the furniture drawn again is the garbage as it lies.
TEST(InnAssets, TheGarbageDrawnAgainIsTheGarbageAsItLies) {
    const auto again = library().create("GarbageFront");
    const auto garbage = library().create("GarbageClip");
    const auto* front = dynamic_cast<Picture*>(find(*again, "pic"));
    ASSERT_NE(front, nullptr);
    const auto* lying = dynamic_cast<Picture*>(find(*garbage, "pic"));
    ASSERT_NE(lying, nullptr);
    const auto [drawn, changed, astray] =
        overlay(raster(lying->path(), 2), raster(front->path(), 2), 2, [](double, double) { return true; });
    EXPECT_GT(drawn, 400);
    EXPECT_LE(changed, drawn / 100);
}
