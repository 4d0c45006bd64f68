// Clip definitions: parsing (good and bad), picture bounds from SVG, building clips with
// registered classes, and timelines with keys and eases.
#include "case_name.hpp"
#include "platform/clips.hpp"
#include "platform/stage.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

using namespace vako::platform;
namespace fs = std::filesystem;

namespace {

// A throwaway assets folder with clips/ and pictures/.
class Assets {
  public:
    // Two random draws name the folder, so tests running at the same time do not share one.
    Assets() {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("vako-clips-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir / "clips");
        fs::create_directories(dir / "pictures");
    }
    // The error code overload is used because an exception leaving a destructor would end the
    // program; a folder that cannot be removed is left behind.
    ~Assets() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void clip(const std::string& name, const std::string& json) const {
        write("clips/" + name + ".json", json);
    }
    void picture(const std::string& path, const std::string& svg) const { write("pictures/" + path, svg); }
    // `rel` may name a folder that does not exist yet, since its parents are made first. Binary
    // mode writes the text byte for byte.
    void write(const std::string& rel, const std::string& text) const {
        fs::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel, std::ios::binary) << text;
    }
    // Handed to ClipLibrary as its root; it must outlive the library's reads, as the folder goes
    // when this object does.
    fs::path dir;
};

// The origin lies in the middle of this box: it reaches from -50 to 50 across and from -25 to 25
// down. The hit test and the bounds checks below count on these numbers.
const char* kBox =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="-50 -25 100 50"/>)";

} // namespace

// Only the text is parsed here: none of the pictures or clips it names exist, so parsing must not
// look for them. The keys of the last child are written out of order on purpose.
TEST(ParseClipDef, ReadsEveryMember) {
    const auto def = parseClipDef("Room", R"({
      "frames": 22, "hitArea": "area_wide", "labels": { "open": 2 },
      "comment": "authoring notes are allowed",
      "children": [
        { "name": "bg", "kind": "picture", "picture": "rooms/room02.svg", "x": 1, "y": 2 },
        { "name": "page3", "kind": "picture", "picture": "rooms/room03.svg", "frames": [3, 3] },
        { "name": "haikei", "kind": "clip", "clip": "RoomHaikei", "x": -185, "y": -100, "scaleX": 0.5 },
        { "name": "rank_text", "kind": "text", "x": 10, "y": 4, "width": 120, "height": 30,
          "size": 20, "color": "#4a2c1a", "align": "center", "text": "ランク:F",
          "multiline": true, "wordWrap": true, "bold": true, "face": "numerals", "leading": 6, "outline": 2, "outlineColor": "#fFfFfF" },
        { "name": "area_wide", "kind": "hit", "x": -60, "y": -30, "width": 120, "height": 60 },
        { "name": "shade", "kind": "shape", "width": 640, "height": 960, "fill": "#101a40", "radius": 3, "alpha": 0.5 },
        { "name": "title", "kind": "picture", "picture": "pop/title.svg",
          "keys": [ { "frame": 8, "y": 0, "alpha": 1 }, { "frame": 1, "y": -40, "alpha": 0, "ease": "out" } ] }
      ] })");
    EXPECT_EQ(def->frames, 22);
    EXPECT_EQ(def->hitArea, "area_wide");
    EXPECT_EQ(def->labels.at("open"), 2);
    ASSERT_EQ(def->children.size(), 7u);
    EXPECT_EQ(def->children[0].x, 1);
    // A child without "frames" spans the whole clip, here 1 to 22.
    EXPECT_EQ(def->children[0].lastFrame, 22);
    EXPECT_EQ(def->children[1].firstFrame, 3);
    EXPECT_EQ(def->children[1].lastFrame, 3);
    EXPECT_EQ(def->children[2].kind, ChildKind::Clip);
    EXPECT_EQ(def->children[2].clip, "RoomHaikei");
    const auto& text = def->children[3];
    EXPECT_EQ(text.kind, ChildKind::Text);
    EXPECT_EQ(text.color, 0x4a2c1au);
    EXPECT_EQ(text.align, TextAlign::Center);
    EXPECT_EQ(text.text, "ランク:F");
    EXPECT_TRUE(text.multiline && text.wordWrap && text.bold);
    EXPECT_EQ(text.face, TextFace::Numerals);
    // Hex digits are taken in either case, so "#fFfFfF" reads as plain white.
    EXPECT_EQ(text.outlineColor, 0xFFFFFFu);
    EXPECT_EQ(def->children[4].kind, ChildKind::Hit);
    EXPECT_EQ(def->children[5].fill, 0x101a40u);
    const auto& keys = def->children[6].keys;
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].frame, 1); // sorted by frame
    EXPECT_EQ(keys[0].ease, "out");
    // The key on frame 8 gives no x. It must stay unset rather than become 0, because a key only
    // drives the properties it sets.
    EXPECT_FALSE(keys[1].x.has_value());
}

// One definition to be refused. `what` also becomes the test's name through ByWhat, so two rows
// must still differ once their spaces and signs have turned into '_'.
struct BadDef {
    const char* what;
    const char* json;
    const char* message; // a part of the error
};
// gtest finds this by the argument's type and prints the short description in place of the raw
// bytes of the struct.
void PrintTo(const BadDef& c, std::ostream* os) {
    *os << c.what;
}

class ParseClipDefErrors : public ::testing::TestWithParam<BadDef> {};

TEST_P(ParseClipDefErrors, SayWhatIsWrong) {
    const auto& tc = GetParam();
    // FAIL() records the failure and returns, so an accepted definition does not reach the catch.
    // An exception of another type is not caught here and gtest reports it as a failure.
    try {
        parseClipDef("Bad", tc.json);
        FAIL() << tc.what << ": accepted";
    } catch (const std::runtime_error& e) {
        // Only a part of the message is compared, so its wording may grow around that part.
        EXPECT_NE(std::string(e.what()).find(tc.message), std::string::npos) << tc.what << ": " << e.what();
    }
}

// The expected parts show that a message names the offender and, where there is one, the limit: a
// span of [2, 4] in a clip of 3 frames must be answered with "within 1..3". Limits are inclusive
// and start at 1, so label 3 and key 3 are both too far in a clip of 2 frames.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseClipDefErrors,
    ::testing::Values(
        BadDef{"not json", "{ frames: 2 ", "not valid JSON"},
        BadDef{"not an object", "[1, 2]", "JSON object"},
        BadDef{"zero frames", R"({"frames": 0})", "at least 1"},
        BadDef{"fractional frames", R"({"frames": 2.5})", "whole number"},
        BadDef{"unknown top member", R"({"frame": 2})", "unknown member 'frame'"},
        BadDef{"unknown kind", R"({"children": [{"name": "a", "kind": "sprite"}]})", "unknown kind 'sprite'"},
        BadDef{"missing kind", R"({"children": [{"name": "a"}]})", "needs 'kind'"},
        BadDef{"picture without file", R"({"children": [{"name": "a", "kind": "picture"}]})",
               "needs 'picture'"},
        BadDef{"member of another kind",
               R"({"children": [{"name": "a", "kind": "clip", "clip": "X", "text": "t"}]})",
               "unknown member 'text'"},
        BadDef{"wrong type", R"({"children": [{"name": "a", "kind": "clip", "clip": "X", "x": "3"}]})",
               "child 'a': 'x' must be a number"},
        BadDef{"span beyond frames",
               R"({"frames": 3, "children": [{"name": "a", "kind": "clip", "clip": "X", "frames": [2, 4]}]})",
               "within 1..3"},
        BadDef{"span reversed",
               R"({"frames": 3, "children": [{"name": "a", "kind": "clip", "clip": "X", "frames": [3, 2]}]})",
               "'frames'"},
        BadDef{"bad colour", R"({"children": [{"name": "t", "kind": "text", "color": "red"}]})", "#4a2c1a"},
        BadDef{"bad align", R"({"children": [{"name": "t", "kind": "text", "align": "middle"}]})",
               "unknown align"},
        BadDef{"bad face", R"({"children": [{"name": "t", "kind": "text", "face": "digits"}]})",
               "unknown face 'digits'"},
        BadDef{"hit without size", R"({"children": [{"name": "h", "kind": "hit", "width": 10}]})",
               "positive"},
        BadDef{"hitArea names nothing", R"({"hitArea": "area", "children": []})", "hitArea names no child"},
        BadDef{"label out of range", R"({"frames": 2, "labels": {"open": 3}})", "label 'open'"},
        BadDef{
            "key outside frames",
            R"({"frames": 2, "children": [{"name": "a", "kind": "clip", "clip": "X", "keys": [{"frame": 3}]}]})",
            "key frame 3"},
        BadDef{"key without frame",
               R"({"children": [{"name": "a", "kind": "clip", "clip": "X", "keys": [{"x": 3}]}]})",
               "needs 'frame'"},
        BadDef{
            "unknown ease",
            R"({"frames": 5, "children": [{"name": "a", "kind": "clip", "clip": "X", "keys": [{"frame": 1, "ease": "bounce"}]}]})",
            "unknown ease 'bounce'"},
        BadDef{
            "picture key on a clip",
            R"({"frames": 5, "children": [{"name": "a", "kind": "clip", "clip": "X", "keys": [{"frame": 1, "picture": "p.svg"}]}]})",
            "only a picture"}),
    vako::testcase::ByWhat());

// Definitions are read on demand: the library is made over a broken file without complaint, and
// the error comes when that clip is asked for. It must name the file whether the file is broken or
// absent.
TEST(ClipLibrary, ErrorsNameTheFile) {
    Assets a;
    a.clip("Broken", R"({"frames": "many"})");
    ClipLibrary lib(a.dir);
    try {
        lib.definition("Broken");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Broken.json"), std::string::npos) << e.what();
    }
    try {
        lib.create("Missing");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Missing.json"), std::string::npos) << e.what();
    }
    // A name that climbs out of the clips folder is refused by `definition`, while `has` answers
    // false without throwing.
    EXPECT_THROW(lib.definition("../secret"), std::runtime_error);
    EXPECT_FALSE(lib.has("../secret"));
    // Being present is not the same as being valid: the broken file still counts here and in the
    // list of names, and the missing one appears in neither.
    EXPECT_TRUE(lib.has("Broken"));
    EXPECT_EQ(lib.definitionNames(), (std::vector<std::string>{"Broken"}));
}

// `bounds` is the expected rectangle in the picture's own coordinates, so x and y are negative
// when the origin lies inside it.
struct SvgCase {
    const char* what;
    const char* svg;
    Rect bounds;
};
// This suite is instantiated without a name generator, so its cases are numbered and this text is
// what tells them apart in a report.
void PrintTo(const SvgCase& c, std::ostream* os) {
    *os << c.what;
}

class PictureBounds : public ::testing::TestWithParam<SvgCase> {};

// Every case gets its own folder and library, so reusing the name p.svg cannot bring back the
// bounds of an earlier case.
TEST_P(PictureBounds, FromTheRootElement) {
    const auto& tc = GetParam();
    Assets a;
    a.picture("p.svg", tc.svg);
    ClipLibrary lib(a.dir);
    const Rect r = lib.pictureBounds("p.svg");
    EXPECT_DOUBLE_EQ(r.x, tc.bounds.x) << tc.what;
    EXPECT_DOUBLE_EQ(r.y, tc.bounds.y) << tc.what;
    EXPECT_DOUBLE_EQ(r.width, tc.bounds.width) << tc.what;
    EXPECT_DOUBLE_EQ(r.height, tc.bounds.height) << tc.what;
}

// The rows fix where the size comes from. A viewBox gives all four numbers, parted by spaces or
// commas, and one inside a comment before the root does not count. Without a viewBox, width and
// height are used with the corner at 0, 0, and a "px" ending is accepted. An attribute whose name
// merely ends in viewBox must not be mistaken for it.
INSTANTIATE_TEST_SUITE_P(
    Table, PictureBounds,
    ::testing::Values(
        SvgCase{"viewBox with origin inside", kBox, {-50, -25, 100, 50}},
        SvgCase{"commas and prolog",
                "<?xml version=\"1.0\"?>\n<!-- <svg viewBox=\"0 0 1 1\"> -->\n"
                "<svg\n  viewBox='0,0,370,200' xmlns='http://www.w3.org/2000/svg'><rect/></svg>",
                {0, 0, 370, 200}},
        SvgCase{"width and height only", "<svg width=\"640px\" height=\"960\"></svg>", {0, 0, 640, 960}},
        SvgCase{"data-viewBox is not viewBox",
                "<svg data-viewBox=\"1 1 1 1\" width=\"30\" height=\"40\"/>",
                {0, 0, 30, 40}}));

// This is a plain test although it shares the name of the parameterised suite; that one is
// registered as "Table/PictureBounds", so the two do not clash.
TEST(PictureBounds, BadPicturesAreReportedByFile) {
    Assets a;
    a.picture("nosize.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    a.picture("percent.svg", "<svg width=\"100%\" height=\"100%\"/>");
    a.picture("badbox.svg", "<svg viewBox=\"0 0 -5 10\"/>");
    ClipLibrary lib(a.dir);
    // No size at all, a size relative to an unknown page, a negative width and a file that is not
    // there all end the same way: a runtime_error that carries the picture's path.
    for (const char* p : {"nosize.svg", "percent.svg", "badbox.svg", "absent.svg"}) {
        try {
            lib.pictureBounds(p);
            FAIL() << p;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(p), std::string::npos) << e.what();
        }
    }
    // Paths leading out of the pictures folder raise a different type. std::invalid_argument is a
    // logic_error, so a handler for runtime_error, like the one above, does not catch it.
    EXPECT_THROW(lib.pictureBounds("../clips/x.svg"), std::invalid_argument);
    EXPECT_THROW(lib.pictureBounds("/etc/passwd"), std::invalid_argument);
}

namespace {

// A game class built from its own definition.
class Board : public MovieClip {
  public:
    // The library constructs a registered class with itself as the argument, and the class then
    // fills itself with the children of its own definition. Any subclass following this pattern
    // has to call `build` before it uses those children.
    explicit Board(ClipLibrary& lib) { lib.build(*this, "Board"); }
    // Exists on Board alone, so reading 42 back shows that the child really was made as this
    // class.
    int marker = 42;
};

} // namespace

// "board" and "plain" both use the clip Board, while Room has no registered class and is made as a
// plain MovieClip. The test then places the finished clip on a stage to try its hit area.
TEST(ClipLibrary, BuildsChildrenOfEveryKindWithRegisteredClasses) {
    Assets a;
    a.picture("box.svg", kBox);
    a.clip("Board",
           R"({"frames": 2, "children": [{"name": "bg", "kind": "picture", "picture": "box.svg"}]})");
    a.clip("Room", R"({
      "frames": 3, "hitArea": "area", "labels": {"open": 2},
      "children": [
        {"name": "bg", "kind": "picture", "picture": "box.svg", "x": 5, "y": 6},
        {"name": "board", "kind": "clip", "clip": "Board", "x": 10},
        {"name": "plain", "kind": "clip", "clip": "Board"},
        {"name": "rank_text", "kind": "text", "text": "ランク:F", "size": 20, "width": 120, "height": 30, "face": "numerals"},
        {"name": "area", "kind": "hit", "x": -60, "y": -30, "width": 120, "height": 60},
        {"name": "shade", "kind": "shape", "width": 640, "height": 960, "fill": "#101a40", "alpha": 0.5, "visible": false}
      ]})");
    ClipLibrary lib(a.dir);
    // Has to come before `create`, which makes the children and picks their classes as it goes.
    lib.registerClass<Board>("Board");
    auto room = lib.create("Room");
    EXPECT_EQ(room->totalFrames(), 3);
    EXPECT_EQ(room->frameOfLabel("open"), 2);
    // Hidden children count too: the hit area and the invisible shade are among the six.
    EXPECT_EQ(room->numChildren(), 6);
    auto& bg = room->child<Picture>("bg");
    EXPECT_EQ(bg.path(), "box.svg");
    // The two x values are separate things: -50 is the left edge of the drawing in its own
    // coordinates, 5 is where the layout puts the picture in the room.
    EXPECT_DOUBLE_EQ(bg.contentBounds().x, -50);
    EXPECT_DOUBLE_EQ(bg.x, 5);
    EXPECT_EQ(room->child<Board>("board").marker, 42);
    EXPECT_EQ(room->child<Board>("board").totalFrames(), 2);
    EXPECT_EQ(room->child<TextField>("rank_text").text, "ランク:F");
    EXPECT_EQ(room->child<TextField>("rank_text").face, TextFace::Numerals);
    auto& area = room->child<Shape>("area");
    EXPECT_EQ(room->hitArea, &area);
    // A hit child is a shape that is never drawn but still takes part in hit testing, as the stage
    // checks below show.
    EXPECT_FALSE(area.visible);
    EXPECT_FALSE(room->child<Shape>("shade").visible);
    EXPECT_EQ(room->child<Shape>("shade").color, 0x101a40u);

    // The hit area makes the wide button: a point outside every picture still hits.
    Stage stage;
    // With the room at 300 the hit area covers x 240 to 360 and y 270 to 330. The leftmost
    // picture, the one inside "plain", starts at 250. So 245 lies in the area but outside all
    // pictures, and 235 lies outside both.
    room->x = 300;
    room->y = 300;
    stage.addChild(room);
    // The answer is the room itself, not the shape that was hit.
    EXPECT_EQ(stage.hitTarget(300 - 55, 300), room.get());
    EXPECT_EQ(stage.hitTarget(300 - 65, 300), nullptr);
}

namespace {

// A dialog that starts closed, whatever the layout around it says.
class ClosedPop : public MovieClip {
  public:
    // The class hides itself inside its constructor, before the layout that contains it has
    // applied its own "visible" member. That order is what the next test depends on.
    explicit ClosedPop(ClipLibrary& lib) {
        lib.build(*this, "ClosedPop");
        visible = false;
    }
};

} // namespace

// Visibility works as an "and": a child shows only if neither its class nor the layout hides it.
// If the layout simply assigned its default of true, every dialog that starts closed would open as
// soon as its scene was built.
TEST(ClipLibrary, TheLayoutHidesChildrenButNeverShowsOneItsClassHid) {
    Assets a;
    a.picture("box.svg", kBox);
    a.clip("ClosedPop", R"({"children": [{"name": "bg", "kind": "picture", "picture": "box.svg"}]})");
    a.clip("Board", R"({"children": [{"name": "bg", "kind": "picture", "picture": "box.svg"}]})");
    a.clip("Scene", R"({"children": [
        {"name": "pop_shown", "kind": "clip", "clip": "ClosedPop"},
        {"name": "pop_hidden", "kind": "clip", "clip": "ClosedPop", "visible": false},
        {"name": "board_shown", "kind": "clip", "clip": "Board"},
        {"name": "board_hidden", "kind": "clip", "clip": "Board", "visible": false},
        {"name": "plain_hidden", "kind": "picture", "picture": "box.svg", "visible": false}
      ]})");
    ClipLibrary lib(a.dir);
    lib.registerClass<ClosedPop>("ClosedPop");
    lib.registerClass<Board>("Board");
    auto scene = lib.create("Scene");
    // pop_shown is the case that matters most: the layout says nothing about it, and it must stay
    // hidden because its class said so.
    const struct {
        const char* name;
        bool visible;
    } cases[] = {{"pop_shown", false},
                 {"pop_hidden", false},
                 {"board_shown", true},
                 {"board_hidden", false},
                 {"plain_hidden", false}};
    for (const auto& c : cases)
        EXPECT_EQ(scene->getChildByName(c.name)->visible, c.visible) << c.name;
}

// Building Loop needs a Loop as a child, which needs another, without end. `create` has to notice
// this and throw before the recursion uses up the stack.
TEST(ClipLibrary, RefusesAClipInsideItself) {
    Assets a;
    a.clip("Loop", R"({"children": [{"name": "me", "kind": "clip", "clip": "Loop"}]})");
    ClipLibrary lib(a.dir);
    EXPECT_THROW(lib.create("Loop"), std::runtime_error);
}

// Follows one child with the span 2 to 3 between two that are there throughout, while code adds
// and removes children of its own.
TEST(Timeline, ChildrenComeAndGoWithTheirFrameSpans) {
    Assets a;
    a.picture("box.svg", kBox);
    a.clip("Pages", R"({"frames": 4, "children": [
        {"name": "base", "kind": "picture", "picture": "box.svg"},
        {"name": "page", "kind": "picture", "picture": "box.svg", "frames": [2, 3]},
        {"name": "top", "kind": "picture", "picture": "box.svg"}
      ]})");
    ClipLibrary lib(a.dir);
    auto c = lib.create("Pages");
    // Joins the names in display order, so one comparison checks both who is present and who lies
    // above whom.
    auto names = [&] {
        std::string s;
        for (const auto& ch : c->children())
            s += ch->name + " ";
        return s;
    };
    EXPECT_EQ(names(), "base top ");
    // Made without the library: the bounds are given by hand, so extra.svg need not exist.
    auto extra = std::make_shared<Picture>("extra.svg", Rect{0, 0, 1, 1});
    extra->name = "extra";
    c->addChild(extra); // added by code: stays on top
    // The page enters between base and top, its place in the definition, and not above the
    // children already there.
    c->gotoAndStop(2);
    EXPECT_EQ(names(), "base page top extra ");
    // No key drives this child, so the timeline has no reason to write x again, and the value
    // survives only if the same object comes back.
    c->child<Picture>("page").x = 77; // state kept across an absence
    c->gotoAndStop(4);
    EXPECT_EQ(names(), "base top extra ");
    // Going from 4 to 3 enters the span from behind, which must work just like entering it
    // forwards.
    c->gotoAndStop(3);
    EXPECT_EQ(c->child<Picture>("page").x, 77);
    // Removed by code inside its span: stays removed until the span is entered again.
    c->removeChild(c->getChildByName("page"));
    // Frame 2 lies in the same span as frame 3, so this is a move within the span and not a new
    // entry. Frame 1 below lies outside it, and that makes the following step to 2 an entry.
    c->gotoAndStop(2);
    EXPECT_EQ(c->getChildByName("page"), nullptr);
    c->gotoAndStop(1);
    c->gotoAndStop(2);
    EXPECT_NE(c->getChildByName("page"), nullptr);
}

// The expected state on one frame; `visible` is listed because it switches at a key and is not
// eased.
struct KeyCase {
    int frame;
    double y, alpha;
    bool visible;
};

// `stateAt` works out a child's state from its definition and a frame number alone, so no clip,
// stage or file is needed and frames can be asked for in any order.
TEST(Timeline, KeysHoldAndEase) {
    ChildDef d;
    d.name = "title";
    d.y = 5;
    d.alpha = 0.3;
    // In each key the frame comes first and the ease last; y is the third value, alpha the seventh
    // and visible the eighth. Empty braces leave a property unset, which is not the same as zero.
    // A key's ease governs the stretch from that key to the next one.
    d.keys = {{1, {}, -40, {}, {}, {}, 0, {}, {}, "out"},
              {9, {}, 0, {}, {}, {}, 1, {}, {}, "hold"},
              {11, {}, 10, {}, {}, {}, {}, false, {}, "linear"},
              {21, {}, 30, {}, {}, {}, 0, {}, {}, "hold"}};
    // On frame 5, t is (5 - 1) / (9 - 1) = 0.5, the out curve gives 1 - 0.5 * 0.5 = 0.75, and y is
    // -40 + 0.75 * 40 = -10. On frame 16, t is 5 / 10, so y is 10 + 0.5 * 20 = 20. The key on 11
    // sets no alpha, so there alpha still follows the holding key on 9 and remains 1 until 21.
    const KeyCase cases[] = {
        {1, -40, 0, true},    // first key
        {5, -10, 0.75, true}, // out ease at t = 0.5: 0.75 of the way
        {9, 0, 1, true},      // second key
        {10, 0, 1, true},     // hold
        {11, 10, 1, false},   // jump at the next key; visible switched off
        {16, 20, 1, false},   // linear half way; alpha, last set by a holding key, holds
        {21, 30, 0, false},   // last key
        {30, 30, 0, false},   // after the last key
    };
    for (const auto& k : cases) {
        const auto s = Timeline::stateAt(d, k.frame);
        EXPECT_NEAR(s.y, k.y, 1e-9) << "frame " << k.frame;
        EXPECT_NEAR(s.alpha, k.alpha, 1e-9) << "frame " << k.frame;
        EXPECT_EQ(s.visible, k.visible) << "frame " << k.frame;
    }
    ChildDef later = d;
    // With the key on frame 1 gone the first one is on 9, so frame 3 comes before any key and must
    // show the child's own y and alpha.
    later.keys.erase(later.keys.begin());
    EXPECT_NEAR(Timeline::stateAt(later, 3).y, 5, 1e-9); // before the first key: defined values
    EXPECT_NEAR(Timeline::stateAt(later, 3).alpha, 0.3, 1e-9);
}

// Properties are followed separately: a key that leaves alpha out must neither stop the fade nor
// become its target.
TEST(Timeline, EachPropertyTweensToTheNextKeyThatSetsIt) {
    // A fade over frames 150..165 while keys in between flip the picture; two keys share 150.
    const auto def = parseClipDef("Rain", R"({"frames": 200, "children": [
        {"name": "rain", "kind": "picture", "picture": "a.svg", "frames": [150, 200], "keys": [
          {"frame": 150, "alpha": 0, "ease": "linear"}, {"frame": 165, "alpha": 1},
          {"frame": 150, "picture": "b.svg"}, {"frame": 152, "picture": "a.svg"},
          {"frame": 160, "picture": "b.svg", "alpha": 0.2}]}]})");
    const auto& rain = def->children[0];
    // The fade runs from 0 on frame 150 to 0.2 on frame 160, that is 0.02 a frame: 0.02 on 151 and
    // 0.1 on 155. On 164 it still holds 0.2 instead of heading for the 1 on frame 165. The picture
    // switches on 150, 152 and 160 without touching these values.
    struct Case {
        int frame;
        double alpha;
        const char* picture;
    };
    // The key on 160 sets alpha with "hold": the fade from 150 aims at it, then holds.
    for (const auto& c : {Case{150, 0, "b.svg"}, Case{151, 0.02, "b.svg"}, Case{155, 0.1, "a.svg"},
                          Case{160, 0.2, "b.svg"}, Case{164, 0.2, "b.svg"}, Case{170, 1, "b.svg"}}) {
        const auto st = Timeline::stateAt(rain, c.frame);
        EXPECT_NEAR(st.alpha, c.alpha, 1e-9) << "frame " << c.frame;
        EXPECT_EQ(st.picture, c.picture) << "frame " << c.frame;
    }
}

// Keys on frames 1 and 5 put frame 3 at t = 0.5 and frame 2 at t = 0.25. At a quarter of the way
// "in" is t * t = 0.0625, "out" is 1 - 0.75 * 0.75 = 0.4375 and the first half of "inout" is 2 * t
// * t = 0.125. The quarter point is needed because "linear" and "inout" agree at the middle.
TEST(Timeline, EaseCurves) {
    for (const auto& [ease, mid, quarter] : std::vector<std::tuple<std::string, double, double>>{
             {"linear", 0.5, 0.25}, {"in", 0.25, 0.0625}, {"out", 0.75, 0.4375}, {"inout", 0.5, 0.125}}) {
        ChildDef d;
        d.keys = {{1, 0.0, {}, {}, {}, {}, {}, {}, {}, ease}, {5, 4.0, {}, {}, {}, {}, {}, {}, {}, "hold"}};
        // These replace the x values given above, so x runs from 0 to 100 and reads as a
        // percentage of the curve.
        d.keys[1].x = 100;
        d.keys[0].x = 0;
        EXPECT_NEAR(Timeline::stateAt(d, 3).x, 100 * mid, 1e-9) << ease;
        EXPECT_NEAR(Timeline::stateAt(d, 2).x, 100 * quarter, 1e-9) << ease;
    }
}

// Runs the same key rules through a live clip: first by the stage's frames, then by jumps forwards
// and back.
TEST(Timeline, KeysDriveChildrenAndSwitchPictures) {
    Assets a;
    a.picture("a.svg", kBox);
    a.picture("b.svg", "<svg viewBox=\"0 0 10 20\"/>");
    a.clip("Notice", R"({"frames": 5, "children": [
        {"name": "title", "kind": "picture", "picture": "a.svg",
         "keys": [{"frame": 1, "y": -40, "alpha": 0, "ease": "linear"}, {"frame": 5, "y": 0, "alpha": 1, "picture": "b.svg"}]}
      ]})");
    ClipLibrary lib(a.dir);
    auto c = lib.create("Notice");
    // The reference is kept through all the steps below, so a picture key must change this object
    // in place and not put a new one in the list.
    auto& t = c->child<Picture>("title");
    // The state of frame 1 is already applied when `create` returns, before any frame has run.
    EXPECT_DOUBLE_EQ(t.y, -40);
    Stage stage;
    stage.addChild(c);
    // Each call moves the clip on by one frame, so two take it from 1 to 3. That is half way to 5:
    // y is -40 + 0.5 * 40 = -20 and alpha is 0.5. The picture does not change until its key on
    // frame 5 is reached.
    stage.frame();
    stage.frame();
    EXPECT_EQ(c->currentFrame(), 3);
    EXPECT_DOUBLE_EQ(t.y, -20);
    EXPECT_DOUBLE_EQ(t.alpha, 0.5);
    EXPECT_EQ(t.path(), "a.svg");
    c->gotoAndStop(5);
    EXPECT_EQ(t.path(), "b.svg");
    // The size follows the picture: 20 is the height in b.svg's viewBox, where a.svg has 50.
    EXPECT_DOUBLE_EQ(t.contentBounds().height, 20);
    c->gotoAndStop(1);
    EXPECT_EQ(t.path(), "a.svg");
    // back before the first picture key (or round a loop): the own picture with its own size
    EXPECT_DOUBLE_EQ(t.contentBounds().width, lib.pictureBounds("a.svg").width);
    EXPECT_DOUBLE_EQ(t.contentBounds().height, lib.pictureBounds("a.svg").height);
}

// A frame's script may reach for children that first appear on that frame, so the timeline has to
// place them before the script runs.
TEST(Timeline, AppliedBeforeTheFrameScript) {
    Assets a;
    a.picture("a.svg", kBox);
    a.clip(
        "Late",
        R"({"frames": 3, "children": [{"name": "late", "kind": "picture", "picture": "a.svg", "frames": [3, 3]}]})");
    ClipLibrary lib(a.dir);
    auto c = lib.create("Late");
    bool seen = false;
    // The lambda writes to a local by reference, which is sound because `gotoAndStop` runs the
    // script before it returns, as the check right after it needs.
    c->addFrameScript(3, [&] { seen = c->getChildByName("late") != nullptr; });
    c->gotoAndStop(3);
    EXPECT_TRUE(seen);
}

// A clip wearing one of three looks under one name, one per frame, and a hat on the third.
class Wearer : public testing::Test {
  protected:
    void SetUp() override {
        a.picture("box.svg", kBox);
        a.clip("Look",
               R"({"frames": 1, "children": [{"name": "pic", "kind": "picture", "picture": "box.svg"}]})");
        // The three children named "_in" have spans that do not overlap, so a lookup by that name
        // finds at most one. Their x values 0, 5 and 9 tell which variant is being worn.
        a.clip("Wearer", R"({"frames": 3, "children": [
            {"name": "_in", "kind": "clip", "clip": "Look", "frames": [1, 1]},
            {"name": "_in", "kind": "clip", "clip": "Look", "x": 5, "frames": [2, 2]},
            {"name": "_in", "kind": "clip", "clip": "Look", "x": 9, "frames": [3, 3]},
            {"name": "hat", "kind": "picture", "picture": "box.svg", "frames": [3, 3]}
          ]})");
        lib = std::make_unique<ClipLibrary>(a.dir);
        c = lib->create("Wearer");
    }
    // Members are destroyed in reverse order, so the clip goes first, then the library, and the
    // folder last. Keep `a` declared above the other two.
    Assets a;
    std::unique_ptr<ClipLibrary> lib;
    std::shared_ptr<MovieClip> c;
};

// A variant is a child that shares its name with others. Only the one on the current frame is
// built along with the clip; the others wait for their first frame, which spares the work for
// looks that are not used.
TEST_F(Wearer, ACostumesVariantsAreBuiltWhenFirstWorn) {
    // One slot for each child in the definition, in its order, and null while that child is not
    // built. The reference stays bound to the clip's list, so the later checks see slots filled by
    // the jumps.
    const auto& parts = c->timelineChildren();
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_NE(parts[0], nullptr);
    EXPECT_EQ(parts[1], nullptr) << "not worn yet";
    EXPECT_EQ(parts[2], nullptr);
    EXPECT_NE(parts[3], nullptr) << "a child with a name of its own is built at once";
    // Jumps straight over frame 2, so the second variant has to stay unbuilt.
    c->gotoAndStop(3);
    auto& third = c->child<MovieClip>("_in");
    EXPECT_EQ(third.x, 9) << "built from its own definition";
    EXPECT_NE(third.getChildByName("pic"), nullptr);
    EXPECT_EQ(parts[1], nullptr);
    // A mark set by code: finding it again after the change to frame 2 shows that the variant was
    // kept, not rebuilt.
    third.alpha = 0.5;
    c->gotoAndStop(2);
    EXPECT_EQ(c->child<MovieClip>("_in").x, 5);
    c->gotoAndStop(3);
    // Addresses are compared because a fresh variant would have the same name and x.
    EXPECT_EQ(&c->child<MovieClip>("_in"), &third) << "worn again, the same variant with its state";
    EXPECT_EQ(third.alpha, 0.5);
}

TEST_F(Wearer, UnwornVariantsLetGoAreBuiltAfreshWhenWornAgain) {
    c->gotoAndStop(2);
    c->child<MovieClip>("_in").alpha = 0.5;
    c->gotoAndStop(3);
    c->child<MovieClip>("_in").alpha = 0.25;
    // Called on frame 3, it lets go of the second variant alone. The first is not worn either but
    // was built with the clip, and the third is in use, so their slots stay filled.
    c->releaseUnwornVariants();
    const auto& parts = c->timelineChildren();
    EXPECT_NE(parts[0], nullptr) << "built with the clip, not a variant made on demand";
    EXPECT_EQ(parts[1], nullptr);
    ASSERT_NE(parts[2], nullptr) << "worn now";
    EXPECT_EQ(parts[2]->alpha, 0.25);
    c->gotoAndStop(2);
    // The definition sets no alpha, so a new variant starts at 1; had the old one been kept, this
    // would read 0.5.
    EXPECT_EQ(c->child<MovieClip>("_in").alpha, 1) << "built afresh from its definition";
}
