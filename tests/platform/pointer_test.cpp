// Pointer targeting (visible, mouseEnabled, mouseChildren, hitArea, picture bounds), bubbling
// with currentTarget, roll-out, and window-to-canvas mapping.
#include "case_name.hpp"
#include "platform/stage.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace vako::platform;

namespace {

// Places pictures of known size on a stage and checks which object a canvas point picks and which
// listeners hear of it. The target and dispatch tests start from a fresh Scene, which a case may
// alter before the point is tried. The scale tests turn window pixels into canvas points and back.
// The window taps join both halves: a pixel goes through StageScale::fit, and the resulting point
// goes to pointerDown.
std::shared_ptr<Picture> pic(const std::string& name, double x, double y, double w, double h) {
    auto p = std::make_shared<Picture>(name + ".svg", Rect{0, 0, w, h});
    p->name = name;
    p->x = x;
    p->y = y;
    return p;
}

// The name is what the tests compare, so it has to differ between the objects a point could pick.
std::shared_ptr<MovieClip> clip(const std::string& name) {
    auto c = std::make_shared<MovieClip>();
    c->name = name;
    return c;
}

// stage
//   back (clip)       picture 0..200 x 0..200
//   btn (clip, x=100) picture 0..50 x 0..50   -> canvas 100..150
//     label (text)    0..50 x 0..20 (mouseEnabled false by default)
struct Scene {
    Stage stage;
    std::shared_ptr<MovieClip> back = clip("back");
    std::shared_ptr<MovieClip> btn = clip("btn");
    std::shared_ptr<TextField> label = std::make_shared<TextField>();
    // Order of adding is order of stacking: btn comes after back and covers it on canvas 100..150
    // by 0..50, and label comes after btnPic and lies over its top 20 units.
    Scene() {
        back->addChild(pic("backPic", 0, 0, 200, 200));
        btn->x = 100;
        btn->addChild(pic("btnPic", 0, 0, 50, 50));
        label->name = "label";
        label->width_ = 50;
        label->height_ = 20;
        btn->addChild(label);
        stage.addChild(back);
        stage.addChild(btn);
    }
};

// Gives a miss a name of its own, so that a null target can stand in the table like any other
// result.
std::string targetName(const DisplayObject* t) {
    return t ? t->name : "(none)";
}

} // namespace

struct HitCase {
    const char* what;
    // Changes the fresh scene before the point is tried; an empty body keeps it as built.
    std::function<void(Scene&)> setup;
    // The point in canvas units; subtract 100 from x to get btn's own coordinates while btn is not
    // scaled or rotated.
    double x, y;
    const char* target;
};

void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.what;
}

class HitTarget : public ::testing::TestWithParam<HitCase> {};

// Asks the stage for the target directly, without sending an event, so no listener or bubbling
// takes part.
TEST_P(HitTarget, TopmostHittableObject) {
    const auto& tc = GetParam();
    Scene s;
    tc.setup(s);
    EXPECT_EQ(targetName(s.stage.hitTarget(tc.x, tc.y)), tc.target) << tc.what;
}

// The point 120,30 is 20,30 inside btn: on its picture but below the label. At 110,10 both label
// and picture are under the point, so the label's flag decides. A picture is never the target
// itself but stands for the clip or stage that holds it. With scaleX 0 the clip has no width, and
// even its origin at x 100 falls through to back.
INSTANTIATE_TEST_SUITE_P(
    Table, HitTarget,
    ::testing::Values(
        HitCase{"picture targets its clip", [](Scene&) {}, 120, 30, "btn"},
        HitCase{"text with mouseEnabled false falls through", [](Scene&) {}, 110, 10, "btn"},
        HitCase{"text with mouseEnabled true is the target", [](Scene& s) { s.label->mouseEnabled = true; },
                110, 10, "label"},
        HitCase{"lower clip where the top one has nothing", [](Scene&) {}, 20, 20, "back"},
        HitCase{"nothing outside all pictures", [](Scene&) {}, 300, 300, "(none)"},
        HitCase{"invisible clip is passed over", [](Scene& s) { s.btn->visible = false; }, 120, 30, "back"},
        HitCase{"alpha 0 still hits", [](Scene& s) { s.btn->alpha = 0; }, 120, 30, "btn"},
        HitCase{"mouseEnabled false with mouseChildren: pictures fall through",
                [](Scene& s) { s.btn->mouseEnabled = false; }, 120, 30, "back"},
        HitCase{"mouseEnabled false keeps an enabled inner clip hittable",
                [](Scene& s) {
                    // Takes away btn as a target for its own picture, while its children may still
                    // be hit. The point is 5,5 inside btn, within the inner clip's 10 by 10
                    // picture.
                    s.btn->mouseEnabled = false;
                    auto inner = clip("inner");
                    inner->addChild(pic("innerPic", 0, 0, 10, 10));
                    s.btn->addChild(inner);
                },
                105, 5, "inner"},
        HitCase{"mouseChildren false makes the ancestor the target",
                [](Scene& s) {
                    s.label->mouseEnabled = true;
                    // The label is enabled and under the point, but btn now answers for everything
                    // inside it.
                    s.btn->mouseChildren = false;
                },
                110, 10, "btn"},
        HitCase{"mouseChildren false on the outer clip wins over inner clips",
                [](Scene& s) {
                    auto inner = clip("inner");
                    inner->addChild(pic("innerPic", 0, 0, 10, 10));
                    s.btn->addChild(inner);
                    s.btn->mouseChildren = false;
                },
                105, 5, "btn"},
        HitCase{"mouseEnabled and mouseChildren false: not hit at all",
                [](Scene& s) {
                    // With both flags off neither btn nor anything in it can be picked, so the
                    // point reaches back, whose picture spans 0..200.
                    s.btn->mouseEnabled = false;
                    s.btn->mouseChildren = false;
                },
                120, 30, "back"},
        HitCase{"hitArea widens the clip",
                [](Scene& s) {
                    auto area = std::make_shared<Shape>();
                    area->name = "area";
                    // In btn's coordinates this spans -40..90, on the canvas 60..190 across. The
                    // tap at x 70 is at -30 in btn: outside its picture but inside this area.
                    area->rect = {-40, -40, 130, 130};
                    // The area counts for hits although it is not drawn.
                    area->visible = false;
                    s.btn->addChild(area);
                    // hitArea is a plain pointer and owns nothing; the area lives on because it
                    // was also added as a child.
                    s.btn->hitArea = area.get();
                },
                70, 30, "btn"},
        HitCase{"hitArea alone decides: a picture outside it does not hit",
                [](Scene& s) {
                    auto area = std::make_shared<Shape>();
                    // The tap at 140,40 is 40,40 inside btn. The 50 by 50 picture covers it, this
                    // area does not, and so the hit passes to back.
                    area->rect = {0, 0, 10, 10};
                    area->visible = false;
                    s.btn->addChild(area);
                    s.btn->hitArea = area.get();
                },
                140, 40, "back"},
        HitCase{"scaled clip hits in its scaled bounds",
                [](Scene& s) {
                    // The tap is 90,90 from btn's origin, which halves to 45,45 and lies inside
                    // the 50 by 50 picture. Unscaled it would miss.
                    s.btn->scaleX = 2;
                    s.btn->scaleY = 2;
                },
                190, 90, "btn"},
        HitCase{"rotated clip hits where it is drawn",
                [](Scene& s) {
                    s.btn->rotation = 90; // 0..50 x 0..50 now covers x 50..100, y 0..50
                    // Without back behind it, a miss would give (none). The tap is -40,10 from
                    // btn's origin, which the rotation takes back to 10,40 in btn's own
                    // coordinates.
                    s.back->visible = false;
                },
                60, 10, "btn"},
        HitCase{"scale 0 never hits", [](Scene& s) { s.btn->scaleX = 0; }, 100, 10, "back"},
        HitCase{"picture directly on the stage targets the stage",
                [](Scene& s) { s.stage.addChild(pic("loose", 400, 400, 10, 10)); }, 405, 405, "stage"}),
    vako::testcase::ByWhat());

// The event visits the target and then its ancestors. The clip back also lies under the point but
// is not an ancestor of btn, so its listener stays silent.
TEST(PointerDispatch, BubblesFromTargetWithCurrentTarget) {
    Scene s;
    std::vector<std::string> log;
    int owner = 0;
    auto listen = [&](DisplayObject& obj) {
        obj.addEventListener(EventType::MOUSE_DOWN, &owner, [&](Event& e) {
            // Written as current target, then target: the left name changes while the event
            // climbs, the right one stays btn.
            log.push_back(e.currentTarget->name + "<" + e.target->name);
            EXPECT_DOUBLE_EQ(e.stageX, 120);
            EXPECT_DOUBLE_EQ(e.stageY, 30);
        });
    };
    listen(*s.btn);
    listen(s.stage);
    listen(*s.back);
    s.stage.pointerDown(120, 30);
    EXPECT_EQ(log, (std::vector<std::string>{"btn<btn", "stage<btn"}));
}

// The point lies outside every picture, where hitTarget gives null; the dispatch then uses the
// stage itself as the target.
TEST(PointerDispatch, NothingHitGoesToTheStage) {
    Scene s;
    DisplayObject* target = nullptr;
    int owner = 0;
    s.stage.addEventListener(EventType::MOUSE_UP, &owner, [&](Event& e) { target = e.target; });
    s.stage.pointerUp(600, 900);
    EXPECT_EQ(target, &s.stage);
}

TEST(PointerDispatch, ListenerAddedDuringDownWaitsForNextEvent) {
    Scene s;
    int owner = 0, later = 0, calls = 0;
    s.btn->addEventListener(EventType::MOUSE_DOWN, &owner, [&](Event&) {
        // Added while the event is still on its way up to the stage, yet not called for that
        // event. The second press calls it once, although this line has then registered it again
        // under the same owner.
        s.stage.addEventListener(EventType::MOUSE_DOWN, &later, [&](Event&) { ++calls; });
    });
    s.stage.pointerDown(120, 30);
    EXPECT_EQ(calls, 0);
    s.stage.pointerDown(120, 30);
    EXPECT_EQ(calls, 1);
}

TEST(PointerDispatch, ButtonThatClosesItsPopOnDownIsSafe) {
    Scene s;
    int owner = 0, stageCalls = 0;
    s.btn->addEventListener(EventType::MOUSE_DOWN, &owner, [&](Event&) {
        // Must come before the reset, since the pointer is taken from s.btn. After both lines
        // neither the stage nor the scene owns the button, while its listener is still running.
        s.stage.removeChild(s.btn.get());
        s.btn.reset();
    });
    s.stage.addEventListener(EventType::MOUSE_DOWN, &owner, [&](Event&) { ++stageCalls; });
    s.stage.pointerDown(120, 30);
    // The event still reaches the stage, though the button was taken off it halfway through.
    EXPECT_EQ(stageCalls, 1);
    EXPECT_EQ(s.stage.numChildren(), 1);
}

TEST(PointerDispatch, RollOutWhenPointerLeavesWithoutBubbling) {
    Scene s;
    std::vector<std::string> log;
    int owner = 0;
    // The casts give the list one element type; the pointers to clips and to the stage would
    // otherwise differ. All three get a listener, so a bubbling roll-out would show as an extra
    // "stage".
    for (DisplayObject* obj :
         {static_cast<DisplayObject*>(s.btn.get()), static_cast<DisplayObject*>(s.back.get()),
          static_cast<DisplayObject*>(&s.stage)})
        obj->addEventListener(EventType::ROLL_OUT, &owner, [&](Event& e) {
            EXPECT_FALSE(e.bubbles);
            log.push_back(e.currentTarget->name);
        });
    // Makes btn the object under the pointer, so that a later move has something to leave.
    s.stage.pointerDown(120, 30);
    s.stage.pointerMove(125, 35); // still over btn
    EXPECT_TRUE(log.empty());
    s.stage.pointerMove(20, 20); // onto back
    EXPECT_EQ(log, (std::vector<std::string>{"btn"}));
    // Leaving the window rolls out of whatever was last under the pointer, here back.
    s.stage.pointerLeave();
    EXPECT_EQ(log, (std::vector<std::string>{"btn", "back"}));
}

// Each object undoes its own placement: for btn, x is (140 - 100) / 2 = 20, while y is neither
// moved nor scaled and stays 30.
TEST(PointerDispatch, MouseXYFollowThePointerInOwnCoordinates) {
    Scene s;
    s.btn->scaleX = 2;
    s.stage.pointerMove(140, 30);
    EXPECT_DOUBLE_EQ(s.btn->mouseX(), 20);
    EXPECT_DOUBLE_EQ(s.btn->mouseY(), 30);
    EXPECT_DOUBLE_EQ(s.stage.mouseX(), 140);
}

// Window pixels to canvas units: s = min(W/640, H/960), canvas centred.
struct ScaleCase {
    int w, h;
    // The offsets are half of what the scaled canvas leaves free. For 720x1280 the scale is
    // min(1.125, 1.333) = 1.125, the canvas is 1080 high, and half of the remaining 200 gives an
    // offsetY of 100.
    double scale, offsetX, offsetY;
    double px, py; // a window pixel
    double cx, cy; // the canvas point under it
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.w << "x" << c.h << " window, pixel (" << c.px << ", " << c.py << ")";
}

class StageScaleFit : public ::testing::TestWithParam<ScaleCase> {};

// Checks the fit, then the way to the canvas, then the way back from that result, so the two
// mappings must be inverses in the margins too.
TEST_P(StageScaleFit, MapsBothWays) {
    const auto& tc = GetParam();
    const auto s = StageScale::fit(tc.w, tc.h);
    EXPECT_NEAR(s.scale, tc.scale, 1e-9);
    EXPECT_NEAR(s.offsetX, tc.offsetX, 1e-9);
    EXPECT_NEAR(s.offsetY, tc.offsetY, 1e-9);
    const Point c = s.toCanvas(tc.px, tc.py);
    EXPECT_NEAR(c.x, tc.cx, 1e-9);
    EXPECT_NEAR(c.y, tc.cy, 1e-9);
    const Point back = s.toWindow(c.x, c.y);
    EXPECT_NEAR(back.x, tc.px, 1e-9);
    EXPECT_NEAR(back.y, tc.py, 1e-9);
}

// Points in the margins are not clamped to the canvas: at 720x1280 pixel row 50 gives (50 - 100) /
// 1.125, which is -400/9, and row 1280 gives 9440/9, beyond the height of 960.
INSTANTIATE_TEST_SUITE_P(
    Windows, StageScaleFit,
    ::testing::Values(ScaleCase{640, 960, 1, 0, 0, 320, 480, 320, 480},              // exact fit
                      ScaleCase{640, 960, 1, 0, 0, 0, 0, 0, 0},                      // corner
                      ScaleCase{720, 1280, 1.125, 0, 100, 360, 640, 320, 480},       // bars above and below
                      ScaleCase{720, 1280, 1.125, 0, 100, 360, 50, 320, -400.0 / 9}, // top margin
                      ScaleCase{720, 1280, 1.125, 0, 100, 0, 1280, 0, 9440.0 / 9},   // bottom margin
                      ScaleCase{1280, 720, 0.75, 400, 0, 640, 360, 320, 480},        // bars left and right
                      ScaleCase{1280, 720, 0.75, 400, 0, 100, 360, -400, 480},       // left margin
                      ScaleCase{1280, 720, 0.75, 400, 0, 1200, 0, 1066.6666666666667, 0}, // right margin
                      ScaleCase{500, 500, 500.0 / 960, (500 - 640 * 500.0 / 960) / 2, 0, 250, 250, 320,
                                480}));

// For a window of no size the plain formula gives scale 0, and dividing by it would make the
// canvas point infinite. The fit has to return a scale above 0 instead.
TEST(StageScaleFit, DegenerateWindowKeepsFiniteScale) {
    const auto s = StageScale::fit(0, 0);
    EXPECT_GT(s.scale, 0);
    const Point c = s.toCanvas(10, 10);
    EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y));
}

// A window pixel goes through the fit to the canvas and reaches what is drawn there, also
// in the margins outside the canvas.
struct WindowTapCase {
    int w, h;
    double px, py;
    const char* target;
};

void PrintTo(const WindowTapCase& c, std::ostream* os) {
    *os << c.w << "x" << c.h << " window at (" << c.px << ", " << c.py << "): " << c.target;
}

class WindowTap : public ::testing::TestWithParam<WindowTapCase> {};

TEST_P(WindowTap, ReachesWhatIsDrawnUnderThePixel) {
    const auto& tc = GetParam();
    Stage stage;
    // Wraps each picture in a named clip, because a picture placed directly on the stage would
    // report the stage as its target.
    auto add = [&](const std::string& n, Rect r) {
        auto c = clip(n);
        c->addChild(pic(n + "Pic", r.x, r.y, r.width, r.height));
        stage.addChild(c);
    };
    add("centre", {300, 460, 40, 40});
    add("aboveCanvas", {0, -100, 640, 100});  // shows in the top margin of tall windows
    add("leftOfCanvas", {-400, 0, 400, 960}); // shows in the left margin of wide windows
    const auto s = StageScale::fit(tc.w, tc.h);
    const Point c = s.toCanvas(tc.px, tc.py);
    // Stays as it is only if no event arrives at all; a press on empty ground reports "stage".
    std::string hit = "(none)";
    int owner = 0;
    // One listener on the stage is enough: a press on any of the clips bubbles up to it with the
    // clip still as the target.
    stage.addEventListener(EventType::MOUSE_DOWN, &owner, [&](Event& e) { hit = e.target->name; });
    stage.pointerDown(c.x, c.y);
    EXPECT_EQ(hit, tc.target) << tc.w << "x" << tc.h << " at " << tc.px << "," << tc.py;
}

// At 720x1280 pixel row 50 becomes canvas y -44.4, inside aboveCanvas, while row 1250 becomes
// 1022.2, below the canvas where nothing is drawn. At 500x500 the side margin is 83.3 pixels wide,
// so column 40 becomes about x -83.2 and lands in leftOfCanvas.
INSTANTIATE_TEST_SUITE_P(Windows, WindowTap,
                         ::testing::Values(WindowTapCase{640, 960, 320, 480, "centre"},
                                           WindowTapCase{640, 960, 5, 5, "stage"},
                                           WindowTapCase{720, 1280, 360, 640, "centre"},
                                           WindowTapCase{720, 1280, 360, 50, "aboveCanvas"},
                                           WindowTapCase{720, 1280, 360, 1250, "stage"},
                                           WindowTapCase{1280, 720, 640, 360, "centre"},
                                           WindowTapCase{1280, 720, 200, 360, "leftOfCanvas"},
                                           WindowTapCase{1280, 720, 1200, 360, "stage"},
                                           WindowTapCase{500, 500, 250, 250, "centre"},
                                           WindowTapCase{500, 500, 40, 250, "leftOfCanvas"}));
