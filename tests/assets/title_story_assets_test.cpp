// The title's and the opening story's asset contract: the children the title and story code
// look up, the story's length, and that every pause of the story shows a caption the player can
// read (a caption that fades in from its pause frame would be invisible while the story waits).
#include "app/OpeningMovie.hpp"
#include "platform/clips.hpp"
#include "platform/sdl/headless.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace vako::platform;

namespace {

ClipLibrary& library() {
    static ClipLibrary lib(std::filesystem::path(VAKO_SOURCE_DIR) / "assets");
    return lib;
}

MovieClip& clipChild(MovieClip& parent, const std::string& name, int frames) {
    auto& c = parent.child<MovieClip>(name);
    EXPECT_EQ(c.totalFrames(), frames) << name;
    return c;
}

TEST(TitleAssets, TitleHasItsControlsAndPromotionPages) {
    auto title = library().create("TitleScene");
    ASSERT_NE(title->getChildByName("startTap"), nullptr);
    ASSERT_NE(title->getChildByName("loading"), nullptr);
    clipChild(*title, "sound_btn", 2);
    auto& promo = title->child<MovieClip>("appPro_btn");
    clipChild(promo, "gal", 4);
    // The start area is what the player taps: it must cover a good part of the screen.
    const auto area = title->child<DisplayObject>("startTap").getBounds(title.get());
    EXPECT_GE(area.width, 400);
    EXPECT_GE(area.height, 200);
}

TEST(TitleAssets, StoryIsLongEnoughAndEveryPauseShowsACaption) {
    auto manga = library().create("MangaScene");
    ASSERT_NE(manga->getChildByName("loading"), nullptr);
    auto& story = manga->child<MovieClip>("op_manga");
    ASSERT_GE(story.totalFrames(), vako::OpeningMovie::END_FRAME);
    story.stop();
    for (int frame : vako::OpeningMovie::PAUSE_FRAMES) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        story.gotoAndStop(frame);
        int readable = 0;
        for (int i = 0; i < story.numChildren(); ++i) {
            auto* text = dynamic_cast<TextField*>(story.getChildAt(i));
            if (text && text->visible && text->alpha > 0.99 && !text->text.empty()) ++readable;
        }
        EXPECT_GE(readable, 1);
    }
}

MovieClip& story() {
    static std::shared_ptr<MovieClip> manga = library().create("MangaScene");
    auto& s = manga->child<MovieClip>("op_manga");
    s.stop();
    return s;
}

bool shown(const DisplayObject& o) {
    return o.visible && o.alpha > 0.01;
}

// The top of each story page, where its pictures are drawn inside the rounded frame.
constexpr Rect PANEL{0, 0, 640, 700};

bool inside(const Rect& r, const Rect& box, double slack = 0.5) {
    return r.x >= box.x - slack && r.y >= box.y - slack && r.x + r.width <= box.x + box.width + slack &&
           r.y + r.height <= box.y + box.height + slack;
}

Rect intersect(const Rect& a, const Rect& b) {
    const double x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const double x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}

// The widest view of the canvas any supported window gives (16:9, wider than 1280 x 800).
Rect windowInCanvasWide() {
    const double w = 960.0 * 16 / 9;
    return {(640 - w) / 2, 0, w, 960};
}

struct Snapshot {
    bool present = false;
    Rect bounds;
    double alpha = 0;
};

Snapshot snapshot(MovieClip& s, int frame, const std::string& name) {
    s.gotoAndStop(frame);
    Snapshot out;
    for (int i = 0; i < s.numChildren(); ++i) {
        auto* c = s.getChildAt(i);
        if (c->name != name || !shown(*c)) continue;
        out = {true, c->getBounds(&s), c->alpha};
    }
    return out;
}

struct PauseCase {
    int frame;
    std::vector<std::string> pictures;
};

// What the player must see, whole and still, while the story waits at each pause.
const std::vector<PauseCase> PAUSES = {
    {116, {"p1", "p1hero", "p1sun"}},
    {117, {"p1", "p1hero", "p1tummy"}},
    {118, {"p1", "p1hero", "p1farInn", "p1spark"}},
    {248, {"p2", "p2hero", "p2granny", "p2door"}},
    {249, {"p2", "p2hero", "p2granny", "p2door"}},
    {291, {"p3", "p3hero", "p3granny", "p3table"}},
    {292, {"p3", "p3hero", "p3granny", "p3table", "p3bang"}},
    {382, {"p4", "p4hero", "p4granny", "p4photo"}},
    {401, {"p4", "p4hero", "p4granny", "p4photo", "p4spark"}},
    {408, {"p4", "p4hero", "p4granny", "p4photo", "p4spark", "p4bang"}},
    {418, {"p5", "p5hands", "p5key", "p5fingers", "p5glow", "p5spark", "p5granFace", "p5heroFace"}},
    {419, {"p5", "p5hands", "p5key", "p5fingers", "p5glow", "p5spark", "p5granFace", "p5heroFace"}},
    {420, {"p5", "p5hands", "p5key", "p5fingers", "p5glow", "p5spark", "p5granFace", "p5heroFace"}},
    {465, {"p6", "p6hero", "p6sun"}},
    {466, {"p6", "p6hero", "p6sun"}},
    {494, {"p7", "p7hero", "p7desk", "p7guest", "p7spark"}},
};

bool isPause(int frame) {
    const auto& p = vako::OpeningMovie::PAUSE_FRAMES;
    return std::find(p.begin(), p.end(), frame) != p.end();
}

TEST(StoryPauses, EachPauseShowsItsPageWholeAndAtRest) {
    auto& s = story();
    ASSERT_EQ(PAUSES.size(), vako::OpeningMovie::PAUSE_FRAMES.size());
    for (const auto& pause : PAUSES) {
        ASSERT_TRUE(isPause(pause.frame)) << pause.frame;
        for (const auto& name : pause.pictures) {
            SCOPED_TRACE("frame " + std::to_string(pause.frame) + ", " + name);
            const Snapshot now = snapshot(s, pause.frame, name);
            ASSERT_TRUE(now.present);
            EXPECT_GE(now.alpha, 0.99);
            EXPECT_TRUE(inside(now.bounds, PANEL))
                << now.bounds.x << "," << now.bounds.y << " " << now.bounds.width << "x" << now.bounds.height;
            // Arrived by playing (not by a tap on the frame before): it must have stopped moving.
            if (isPause(pause.frame - 1)) continue;
            const Snapshot before = snapshot(s, pause.frame - 1, name);
            if (!before.present) continue;
            EXPECT_NEAR(before.bounds.x, now.bounds.x, 0.01);
            EXPECT_NEAR(before.bounds.y, now.bounds.y, 0.01);
            EXPECT_NEAR(before.bounds.width, now.bounds.width, 0.01);
            EXPECT_NEAR(before.bounds.height, now.bounds.height, 0.01);
            EXPECT_NEAR(before.alpha, now.alpha, 0.01);
        }
    }
}

TEST(StoryPauses, NoPictureOfAPageShowsOutsideItsPage) {
    // A page's pictures are named after it ("p5key" belongs to "p5"): while the page slides in,
    // nothing of it may show over the page it covers, and it never reaches past its own edges.
    auto& s = story();
    // "p5key" -> "p5"; "" for names that are not a page's picture
    auto pageOf = [](const std::string& n) -> std::string {
        std::size_t i = 1;
        while (i < n.size() && std::isdigit(static_cast<unsigned char>(n[i])))
            ++i;
        if (n.empty() || n[0] != 'p' || i == 1 || i >= n.size() ||
            !std::isalpha(static_cast<unsigned char>(n[i])))
            return "";
        return n.substr(0, i);
    };
    std::set<std::string> checked;
    for (int frame = 1; frame <= vako::OpeningMovie::END_FRAME; ++frame) {
        s.gotoAndStop(frame);
        for (int i = 0; i < s.numChildren(); ++i) {
            auto* c = s.getChildAt(i);
            const std::string pageName = pageOf(c->name);
            if (!dynamic_cast<Picture*>(c) || !shown(*c) || pageName.empty()) continue;
            SCOPED_TRACE("frame " + std::to_string(frame) + ", " + c->name);
            auto* page = s.getChildByName(pageName);
            ASSERT_NE(page, nullptr);
            ASSERT_TRUE(shown(*page));
            const Rect seen = intersect(c->getBounds(&s), PANEL);
            if (seen.empty()) continue;
            EXPECT_TRUE(inside(seen, page->getBounds(&s)))
                << "seen from x " << seen.x << ", page from x " << page->getBounds(&s).x;
            checked.insert(c->name);
        }
    }
    EXPECT_GE(checked.size(), 20u);
}

TEST(StoryPauses, CaptionLinesFitTheirBoxAndBreakAtSpaces) {
    // Lines are broken by hand at the spaces between words; a line too long for its box would be
    // broken again by the text field, in the middle of a word.
    auto& s = story();
    std::set<std::string> seen;
    for (int frame = 1; frame <= vako::OpeningMovie::END_FRAME; ++frame) {
        s.gotoAndStop(frame);
        for (int i = 0; i < s.numChildren(); ++i) {
            auto* t = dynamic_cast<TextField*>(s.getChildAt(i));
            if (!t || t->text.empty() || !seen.insert(t->text).second) continue;
            std::string line;
            auto check = [&](const std::string& l) {
                std::size_t glyphs = 0;
                for (unsigned char ch : l)
                    if ((ch & 0xC0) != 0x80) ++glyphs;
                EXPECT_LE(static_cast<double>(glyphs) * t->size, t->width_) << l;
            };
            for (char ch : t->text) {
                if (ch == '\n') {
                    check(line);
                    line.clear();
                } else {
                    line += ch;
                }
            }
            check(line);
        }
    }
    EXPECT_GE(seen.size(), 18u);
}

struct WindowCase {
    const char* name;
    int width, height;
};

// The part of the canvas a window of this size shows: the canvas fits whole, centred.
Rect windowInCanvas(int w, int h) {
    const double scale = std::min(w / 640.0, h / 960.0);
    const double cw = w / scale, chh = h / scale;
    return {(640 - cw) / 2, (960 - chh) / 2, cw, chh};
}

void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowShapes : public ::testing::TestWithParam<WindowCase> {};

// Whether some shown child of `clip` with one of `names` covers the point.
bool covered(MovieClip& clip, const std::vector<std::string>& names, double x, double y) {
    for (int i = 0; i < clip.numChildren(); ++i) {
        auto* c = clip.getChildAt(i);
        if (!shown(*c) || std::find(names.begin(), names.end(), c->name) == names.end()) continue;
        if (c->getBounds(&clip).contains(x, y)) return true;
    }
    return false;
}

// Every point of `area` on a grid of `step` units is covered by one of `names`.
void expectCovers(MovieClip& clip, const std::vector<std::string>& names, const Rect& area,
                  const Rect& except = {}) {
    int gaps = 0;
    for (double y = area.y; y < area.y + area.height; y += 8)
        for (double x = area.x; x < area.x + area.width; x += 8)
            if (!except.contains(x, y) && !covered(clip, names, x, y)) ++gaps;
    EXPECT_EQ(gaps, 0) << names.front();
}

TEST_P(WindowShapes, TitleAndStoryCoverTheWholeWindow) {
    const Rect window = windowInCanvas(GetParam().width, GetParam().height);
    Rect above = window, below = window;
    above.height = 700 - window.y;
    below.y = 700;
    below.height = window.y + window.height - 700;
    auto title = library().create("TitleScene");
    expectCovers(title->child<MovieClip>("back"), {"sky", "skyTop", "village"}, window);
    auto& s = story();
    s.gotoAndStop(2);
    expectCovers(s, {"paper"}, window);
    // the frame's paper over the pictures, from the top of the window down to the captions
    expectCovers(s, {"mat", "matLeft", "matRight", "matTop"}, above, Rect{6, 6, 628, 688});
    s.gotoAndStop(vako::OpeningMovie::END_FRAME);
    expectCovers(s, {"p8sky"}, above);
    expectCovers(s, {"p8grass"}, below);
    expectCovers(s, {"fade"}, window);
}

TEST_P(WindowShapes, EveryPauseCarriesItsSceneOnIntoTheMargins) {
    // Round the canvas, a page's own surroundings (its sky, its ground, its wall) fill the
    // window, not the paper; the rain page's rain goes on falling there.
    const Rect window = windowInCanvas(GetParam().width, GetParam().height);
    const Rect canvas{0, 0, 640, 960};
    auto& s = story();
    for (const auto& pause : PAUSES) {
        SCOPED_TRACE("frame " + std::to_string(pause.frame));
        s.gotoAndStop(pause.frame);
        const std::string page = pause.pictures.front(); // "p2"
        expectCovers(s, {"around" + page.substr(1)}, window, canvas);
        if (page == "p2") expectCovers(s, {"aroundRain"}, window, canvas);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowShapes,
                         ::testing::Values(WindowCase{"phone", 640, 960}, WindowCase{"tall", 720, 1560},
                                           WindowCase{"wide", 1280, 800}, WindowCase{"tablet", 1536, 2048}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TitleAssets, TheTitleLivesAndLoopsWithoutAJump) {
    // Clouds drift and come round again only where no window shows them; the sign sways; the
    // keepers blink; the start label breathes with its plate.
    auto title = library().create("TitleScene");
    auto& back = title->child<MovieClip>("back");
    const int loop = back.totalFrames();
    ASSERT_GE(loop, 24 * 20);
    const Rect widest = windowInCanvasWide();
    std::set<std::string> pictures;
    double minTurn = 0, maxTurn = 0;
    for (int f = 1; f <= loop; ++f) {
        back.gotoAndStop(f);
        std::vector<Rect> now;
        for (const char* c : {"cloud1", "cloud2", "cloud3", "cloud4"})
            now.push_back(back.child<DisplayObject>(c).getBounds(&back));
        back.gotoAndStop(f == loop ? 1 : f + 1);
        int i = 0;
        for (const char* c : {"cloud1", "cloud2", "cloud3", "cloud4"}) {
            const Rect next = back.child<DisplayObject>(c).getBounds(&back);
            const bool seenNow = !intersect(now[i], widest).empty(),
                       seenNext = !intersect(next, widest).empty();
            if (seenNow || seenNext) {
                EXPECT_LE(std::abs(next.x - now[i].x), 2.0) << c << " jumps at frame " << f;
            }
            ++i;
        }
        back.gotoAndStop(f);
        minTurn = std::min(minTurn, back.child<DisplayObject>("sign").rotation);
        maxTurn = std::max(maxTurn, back.child<DisplayObject>("sign").rotation);
        pictures.insert(back.child<Picture>("hero").path());
        pictures.insert(back.child<Picture>("granny").path());
    }
    EXPECT_GE(maxTurn - minTurn, 4.0);
    EXPECT_EQ(pictures.size(), 4u); // each keeper open-eyed and blinking
    auto& start = title->child<MovieClip>("startTap");
    auto& face = start.child<MovieClip>("face");
    ASSERT_NE(face.getChildByName("label"), nullptr);
    ASSERT_NE(face.getChildByName("plate"), nullptr);
    start.gotoAndStop(1);
    const double small = face.scaleX;
    start.gotoAndStop(12);
    EXPECT_GT(face.scaleX, small + 0.03);
}

} // namespace

namespace {

// How far apart two pixels' colours are (the largest channel difference).
int colourGap(std::uint32_t a, std::uint32_t b) {
    int gap = 0;
    for (int shift : {0, 8, 16})
        gap = std::max(gap, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
    return gap;
}

} // namespace

TEST(StoryWindows, TheMarginsRunOnToEachPagesFrameWithNoStripOfPaperBetween) {
    // A stretched picture's edge fades over its last pixels: beside a page's frame, in a wide or
    // a tall window, that fade showed the paper under it as a pale seam.
    struct Side {
        double x0, y0, x1, y1; // canvas points: deep in the margin, and just beside the frame
    };
    struct Shape {
        int w, h;
        std::vector<Side> sides;
    };
    const std::vector<Shape> shapes = {
        {1280, 800, {{-14, 300, -2, 300}, {654, 300, 642, 300}, {-14, 80, -2, 80}}},
        {720, 1560, {{320, -14, 320, -2}, {120, -14, 120, -2}}},
    };
    for (const Shape& shape : shapes) {
        vako::platform::sdl::HeadlessOptions o;
        o.width = shape.w;
        o.height = shape.h;
        vako::platform::sdl::Headless hl(o);
        auto clip = hl.platform().clips->create("OpeningMovie");
        clip->stop();
        hl.stage().addChild(clip);
        const double s = std::min(shape.w / 640.0, shape.h / 960.0);
        const double ox = (shape.w - 640 * s) / 2, oy = (shape.h - 960 * s) / 2;
        for (int frame : {118, 260, 382, 418, 466, 494}) {
            clip->gotoAndStop(frame);
            auto shot = hl.capture();
            ASSERT_TRUE(shot);
            auto at = [&](double x, double y) {
                return vako::platform::sdl::Headless::pixel(shot.get(), int(ox + x * s), int(oy + y * s));
            };
            for (const Side& side : shape.sides) {
                SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h) + " frame " +
                             std::to_string(frame) + " at " + std::to_string(side.x1) + "," +
                             std::to_string(side.y1));
                EXPECT_LE(colourGap(at(side.x0, side.y0), at(side.x1, side.y1)), 6);
            }
        }
    }
}

TEST(StoryPauses, EveryInnInTheStoryHasItsSignLettered) {
    // The inn's sign reads as it does on the field's roof: lettered by a text, never drawn.
    auto& s = story();
    struct InnCase {
        int frame;
        const char* inn; // the picture the inn is drawn in
    };
    for (const InnCase& c :
         std::vector<InnCase>{{118, "p1farInn"}, {248, "p2"}, {382, "p4photo"}, {466, "p6"}, {530, "p8"}}) {
        SCOPED_TRACE(std::to_string(c.frame) + " " + c.inn);
        s.gotoAndStop(c.frame);
        const DisplayObject* inn = s.getChildByName(c.inn);
        ASSERT_NE(inn, nullptr);
        const Rect drawn = inn->getBounds(&s);
        int signs = 0;
        std::function<void(const DisplayObject&)> look = [&](const DisplayObject& o) {
            if (!shown(o)) return;
            if (auto* t = dynamic_cast<const TextField*>(&o); t && t->text == "やどや") {
                const Rect b = t->getBounds(&s);
                if (b.x >= drawn.x && b.y >= drawn.y && b.x + b.width <= drawn.x + drawn.width &&
                    b.y + b.height <= drawn.y + drawn.height)
                    ++signs;
            }
            if (auto* box = dynamic_cast<const DisplayObjectContainer*>(&o))
                for (int i = 0; i < box->numChildren(); ++i)
                    look(*box->getChildAt(i));
        };
        look(s);
        EXPECT_EQ(signs, 1);
    }
}
