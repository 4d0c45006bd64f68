// Child lists, transforms, bounds, stage() and root(), labels.
#include "platform/renderer.hpp"
#include "platform/stage.hpp"

#include <gtest/gtest.h>

using namespace vako::platform;

namespace {
// Builds small object trees by hand and checks the child list, geometry and label rules that the
// display classes must keep. Children are told apart by name: names() reads them back in list
// order, so one comparison with a literal list checks both content and order. Similar trees then
// serve for mapping points through nested transforms, for bounds and for stage and root lookups.
// The last test walks a tree with a recording renderer, which shows draw order together with the
// combined alpha and matrix.
std::shared_ptr<MovieClip> named(const std::string& n) {
    auto c = std::make_shared<MovieClip>();
    c->name = n;
    return c;
}
std::vector<std::string> names(const DisplayObjectContainer& c) {
    std::vector<std::string> out;
    for (const auto& ch : c.children())
        out.push_back(ch->name);
    return out;
}
} // namespace

TEST(Children, AddMovesAnExistingChildOnTopAndReparents) {
    MovieClip a, b;
    auto x = named("x"), y = named("y"), z = named("z");
    a.addChild(x);
    a.addChild(y);
    a.addChild(z);
    // x is already a child here, so the call moves it to the end and does not list it twice: x y z
    // becomes y z x.
    a.addChild(x);
    EXPECT_EQ(names(a), (std::vector<std::string>{"y", "z", "x"}));
    // Adding y to b also takes it out of a, with no removeChild call; an object sits in one child
    // list and parent() follows the latest add.
    b.addChild(y);
    EXPECT_EQ(names(a), (std::vector<std::string>{"z", "x"}));
    EXPECT_EQ(y->parent(), &b);
    a.addChildAt(y, 0);
    EXPECT_EQ(names(a), (std::vector<std::string>{"y", "z", "x"}));
    EXPECT_EQ(b.numChildren(), 0);
}

TEST(Children, SetChildIndexAndLookups) {
    MovieClip a;
    auto x = named("x"), y = named("y"), z = named("z");
    a.addChild(x);
    a.addChild(y);
    a.addChild(z);
    a.setChildIndex(x.get(), a.numChildren() - 1);
    EXPECT_EQ(names(a), (std::vector<std::string>{"y", "z", "x"}));
    a.setChildIndex(x.get(), 0);
    EXPECT_EQ(names(a), (std::vector<std::string>{"x", "y", "z"}));
    // An index past the end is cut to the last slot, so 99 with three children leaves z at 2.
    a.setChildIndex(z.get(), 99);
    EXPECT_EQ(a.getChildIndex(z.get()), 2);
    EXPECT_EQ(a.getChildByName("y"), y.get());
    EXPECT_EQ(a.getChildByName("nope"), nullptr);
    EXPECT_EQ(a.getChildAt(5), nullptr);
    EXPECT_EQ(a.getChildIndex(&a), -1);
}

TEST(Children, RemoveReturnsTheHeldPointer) {
    MovieClip a;
    auto x = named("x");
    a.addChild(x);
    std::weak_ptr<DisplayObject> weak = x;
    // From here the container has the only lasting reference. The one made by weak.lock() below
    // ends with its statement, so the object survives only because removeChild returns the pointer
    // it held.
    x.reset();
    auto held = a.removeChild(weak.lock().get());
    ASSERT_TRUE(held);
    EXPECT_EQ(held->parent(), nullptr);
    EXPECT_EQ(a.removeChild(held.get()), nullptr);
}

TEST(Children, RefusesCycles) {
    auto outer = named("outer");
    auto inner = named("inner");
    outer->addChild(inner);
    // inner already sits below outer, so this add would close a loop of owning pointers; an object
    // added to itself is the shortest such loop.
    EXPECT_THROW(inner->addChild(outer), std::logic_error);
    EXPECT_THROW(outer->addChild(outer), std::logic_error);
}

TEST(Children, TypedLookupNamesTheMissingPiece) {
    MovieClip a;
    a.name = "Room";
    auto t = std::make_shared<TextField>();
    t->name = "rank_text";
    a.addChild(t);
    EXPECT_EQ(&a.child<TextField>("rank_text"), t.get());
    // The name exists but the type is wrong. This must throw as well, and the message has to carry
    // both the name asked for and the container's name.
    try {
        (void)a.child<MovieClip>("rank_text");
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("rank_text"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("Room"), std::string::npos);
    }
    EXPECT_THROW((void)a.child<TextField>("haikei"), std::logic_error);
}

TEST(Transforms, LocalToGlobalThroughNestedScaleRotation) {
    Stage stage;
    auto outer = named("outer");
    outer->x = 100;
    outer->y = 50;
    outer->scaleX = 2;
    outer->scaleY = 2;
    auto inner = named("inner");
    inner->x = 10;
    inner->rotation = 90;
    outer->addChild(inner);
    stage.addChild(outer);
    // Rotation by 90 degrees takes (5, 0) to (0, 5), and the inner offset makes it (10, 5) before
    // the outer clip scales and shifts it.
    const Point g = inner->localToGlobal({5, 0});
    EXPECT_NEAR(g.x, 120, 1e-9); // (10 + 0) * 2 + 100
    EXPECT_NEAR(g.y, 60, 1e-9);  // (0 + 5) * 2 + 50
    const Point back = inner->globalToLocal(g);
    EXPECT_NEAR(back.x, 5, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST(Bounds, ContainerBoundsWidthAndSetWidth) {
    auto c = named("c");
    auto p = std::make_shared<Picture>("a.svg", Rect{-10, -20, 100, 40});
    p->x = 5;
    c->addChild(p);
    // The child's own offset is part of the result: -10 + 5 = -5.
    const Rect b = c->contentBounds();
    EXPECT_DOUBLE_EQ(b.x, -5);
    EXPECT_DOUBLE_EQ(b.width, 100);
    c->scaleX = 2;
    EXPECT_DOUBLE_EQ(c->width(), 200);
    EXPECT_DOUBLE_EQ(c->height(), 40);
    // setWidth works through the scale. The unscaled content is 100 wide, so 50 gives 50 / 100 =
    // 0.5, which replaces the earlier 2 and is not multiplied with it.
    c->setWidth(50);
    EXPECT_DOUBLE_EQ(c->scaleX, 0.5);
    c->x = 100;
    // With null as the target space, c's own transform is included: -5 * 0.5 + 100 = 97.5.
    const Rect g = c->getBounds(nullptr);
    EXPECT_DOUBLE_EQ(g.x, 97.5);
    EXPECT_DOUBLE_EQ(g.width, 50);
}

TEST(StageAndRoot, KnownOnlyOnTheStage) {
    Stage stage;
    auto top = named("top");
    auto mid = named("mid");
    auto leaf = named("leaf");
    top->addChild(mid);
    mid->addChild(leaf);
    EXPECT_EQ(leaf->stage(), nullptr);
    // Off the stage, root() gives the topmost ancestor. On the stage it is still top, the stage's
    // direct child, and not the stage.
    EXPECT_EQ(leaf->root(), top.get());
    stage.addChild(top);
    EXPECT_EQ(leaf->stage(), &stage);
    EXPECT_EQ(leaf->root(), top.get());
    EXPECT_EQ(top->root(), top.get());
    EXPECT_EQ(stage.root(), &stage);
}

TEST(Labels, GotoByLabelAndCurrentLabel) {
    MovieClip c;
    c.setTotalFrames(10);
    c.addLabel("open", 2);
    c.addLabel("close", 6);
    c.gotoAndStop("close");
    EXPECT_EQ(c.currentFrame(), 6);
    // Frame 8 has no label of its own, so currentLabel gives the nearest earlier one, from frame
    // 6. Frame 1 lies before the first label and gives an empty string.
    c.gotoAndPlay(8);
    EXPECT_EQ(c.currentLabel(), "close");
    c.gotoAndStop(1);
    EXPECT_EQ(c.currentLabel(), "");
    EXPECT_THROW(c.gotoAndStop("missing"), std::invalid_argument);
}

TEST(Render, DrawsVisibleLeavesInOrderWithTransformAndAlpha) {
    // Alpha and matrix are stored for pictures only, so index 0 in those lists is the first
    // picture drawn and not the first call.
    struct Rec : Renderer {
        std::vector<std::string> calls;
        std::vector<double> alphas;
        std::vector<Matrix> matrices;
        void beginFrame() override { calls.push_back("begin"); }
        void drawPicture(const Picture& p, const Matrix& m, double a) override {
            calls.push_back(p.path());
            alphas.push_back(a);
            matrices.push_back(m);
        }
        void drawText(const TextField& t, const Matrix&, double) override {
            calls.push_back("text:" + t.text);
        }
        void drawShape(const Shape& s, const Matrix&, double) override { calls.push_back("shape:" + s.name); }
        void endFrame() override { calls.push_back("end"); }
    } rec;
    Stage stage;
    auto c = named("c");
    c->x = 10;
    c->alpha = 0.5;
    auto p = std::make_shared<Picture>("a.svg", Rect{0, 0, 1, 1});
    p->alpha = 0.5;
    p->x = 5;
    auto hidden = std::make_shared<Picture>("hidden.svg", Rect{0, 0, 1, 1});
    hidden->visible = false;
    auto t = std::make_shared<TextField>();
    t->text = "ランク:F";
    auto shade = std::make_shared<Shape>();
    shade->name = "shade";
    c->addChild(p);
    c->addChild(hidden);
    c->addChild(t);
    stage.addChild(c);
    stage.addChild(shade);
    stage.render(rec);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"begin", "a.svg", "text:ランク:F", "shape:shade", "end"}));
    // Alpha multiplies down the tree, 0.5 * 0.5 = 0.25, while the offsets add up, 10 + 5 = 15.
    EXPECT_DOUBLE_EQ(rec.alphas[0], 0.25);
    EXPECT_DOUBLE_EQ(rec.matrices[0].tx, 15);
}
