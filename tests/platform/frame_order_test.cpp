// The frame pass: clip advance and wrap, frame scripts, gotos inside and outside scripts,
// enter-frame order.
#include "case_name.hpp"
#include "platform/stage.hpp"
#include "platform/testing/testing.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vako::platform;

namespace {

// Builds small trees of scripted clips, runs frame passes over them and compares the order in
// which callbacks ran. Scripts and listeners append short marks to one shared Log, so a single
// string comparison checks which of them ran, how often and in what order. Gotos are tried from
// the clip's own script, where the move waits for the script to return, and from elsewhere, where
// the target script runs inside the call. Further tests change the tree or the listeners in the
// middle of a pass and check who is still visited.
struct Log {
    std::vector<std::string> lines;
    std::string joined() const {
        std::string s;
        for (const auto& l : lines)
            s += (s.empty() ? "" : " ") + l;
        return s;
    }
};

// The scripts hold the log by reference, so it must outlive every run of them; name and frame
// number are copied. The length is set first, so that each frame is in range when its script is
// added.
std::shared_ptr<MovieClip> clipWithFrames(const std::string& name, int frames, Log& log) {
    auto c = std::make_shared<MovieClip>();
    c->name = name;
    c->setTotalFrames(frames);
    for (int f = 1; f <= frames; ++f)
        c->addFrameScript(f, [&log, name, f] { log.lines.push_back(name + std::to_string(f)); });
    return c;
}

} // namespace

// The clip starts on frame 1 without having entered it, so the first pass goes 1 to 2 and logs a2.
// Frame 1's script runs only when the third pass wraps from 3 to 1.
TEST(FrameOrder, PlayingClipAdvancesAndWrapsRunningEachEnteredScript) {
    Stage stage;
    Log log;
    auto c = clipWithFrames("a", 3, log);
    stage.addChild(c);
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        stage.frame();
        seen.push_back(c->currentFrame());
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 1, 2, 3}));
    EXPECT_EQ(log.joined(), "a2 a3 a1 a2 a3");
}

// Three reasons not to move: stopped, no second frame to go to, and not on the stage. The empty
// log also shows that staying on a frame does not run its script again; otherwise one1 would
// appear.
TEST(FrameOrder, StoppedSingleFrameAndOffStageClipsStayPut) {
    Stage stage;
    Log log;
    auto stopped = clipWithFrames("s", 3, log);
    stopped->stop();
    auto single = clipWithFrames("one", 1, log);
    auto offStage = clipWithFrames("off", 3, log);
    stage.addChild(stopped);
    stage.addChild(single);
    stage.frame();
    stage.frame();
    EXPECT_EQ(stopped->currentFrame(), 1);
    EXPECT_EQ(single->currentFrame(), 1);
    EXPECT_EQ(offStage->currentFrame(), 1);
    EXPECT_EQ(log.joined(), "");
}

// All clips advance, parent first, before any enter-frame listener runs. Listeners then follow the
// order of registration and not the tree: the child's was added first, so efB comes before efA.
TEST(FrameOrder, ParentAdvancesBeforeChildrenThenEnterFrameInOrderAdded) {
    Stage stage;
    Log log;
    auto parent = clipWithFrames("p", 2, log);
    auto child = clipWithFrames("c", 2, log);
    parent->addChild(child);
    stage.addChild(parent);
    // Only the addresses matter here: they are the owner keys under which listeners are
    // registered. The values are not read.
    int ownerB = 0, ownerA = 0;
    child->addEventListener(EventType::ENTER_FRAME, &ownerB, [&](Event&) { log.lines.push_back("efB"); });
    parent->addEventListener(EventType::ENTER_FRAME, &ownerA, [&](Event& e) {
        EXPECT_EQ(e.currentTarget, parent.get());
        log.lines.push_back("efA");
    });
    stage.frame();
    EXPECT_EQ(log.joined(), "p2 c2 efB efA");
}

// The clip is never given a parent, so its calls depend on the registered listener alone and not
// on a walk of the tree.
TEST(FrameOrder, EnterFrameReachesObjectsOffTheDisplayList) {
    Stage stage;
    auto loose = std::make_shared<MovieClip>();
    int calls = 0;
    loose->addEventListener(EventType::ENTER_FRAME, &calls, [&](Event&) { ++calls; });
    stage.frame();
    stage.frame();
    EXPECT_EQ(calls, 2);
    // Type and owner address together pick the listener to remove, so the same address must be
    // passed as when it was added.
    loose->removeEventListener(EventType::ENTER_FRAME, &calls);
    stage.frame();
    EXPECT_EQ(calls, 2);
}

// In the first pass a's listener runs, takes b's away before its turn and adds one that has to
// wait, leaving just "a". The second pass runs a's two listeners, in the order they were added.
TEST(FrameOrder, EnterFrameListenerAddedDuringPassWaitsRemovedOneIsSkipped) {
    Stage stage;
    auto a = std::make_shared<MovieClip>();
    auto b = std::make_shared<MovieClip>();
    std::vector<std::string> log;
    int oa = 0, ob = 0, oc = 0;
    a->addEventListener(EventType::ENTER_FRAME, &oa, [&](Event&) {
        log.push_back("a");
        b->removeEventListener(EventType::ENTER_FRAME, &ob);
        // The second pass adds this one again under the same owner. The expected log still holds a
        // single "late", so the repeat neither cancels nor doubles the call in that pass.
        a->addEventListener(EventType::ENTER_FRAME, &oc, [&](Event&) { log.push_back("late"); });
    });
    b->addEventListener(EventType::ENTER_FRAME, &ob, [&](Event&) { log.push_back("b"); });
    stage.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    stage.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "late"}));
}

// The local pointer is b's only owner, so the reset inside a's listener destroys b while its own
// listener is still due in the same pass. Listener a must be registered first for this order to
// arise.
TEST(FrameOrder, ObjectDestroyedByEarlierListenerIsSkipped) {
    Stage stage;
    auto a = std::make_shared<MovieClip>();
    auto b = std::make_shared<MovieClip>();
    int oa = 0, ob = 0, bCalls = 0;
    a->addEventListener(EventType::ENTER_FRAME, &oa, [&](Event&) { b.reset(); });
    b->addEventListener(EventType::ENTER_FRAME, &ob, [&](Event&) { ++bCalls; });
    stage.frame();
    EXPECT_EQ(bCalls, 0);
}

// A pass at rate 0 is dropped, not saved up: after the rate returns to 24, one pass moves the clip
// one frame, from 1 to 2.
TEST(FrameOrder, NothingHappensWhileFrameRateIsZero) {
    Stage stage;
    Log log;
    auto c = clipWithFrames("a", 3, log);
    stage.addChild(c);
    stage.setFrameRate(0);
    stage.frame();
    EXPECT_EQ(c->currentFrame(), 1);
    stage.setFrameRate(24);
    stage.frame();
    EXPECT_EQ(c->currentFrame(), 2);
}

// A goto issued in the script of `scriptFrame` (during the frame pass): where the clip ends,
// whether it plays, and the scripts that ran.
struct GotoCase {
    const char* what;
    // The test runs a single pass from frame 1, so only a script on frame 2 is reached by playing;
    // every row uses 2.
    int scriptFrame;
    std::function<void(MovieClip&)> action;
    int endFrame;
    bool playing;
    // The expected log, where sN marks a script that ran and atN the frame the clip reported just
    // after the action.
    const char* scripts;
};

// GoogleTest finds this overload by argument type and prints the case by its label instead of
// dumping the bytes of the struct.
void PrintTo(const GotoCase& c, std::ostream* os) {
    *os << c.what;
}

class GotoInsideScript : public ::testing::TestWithParam<GotoCase> {};

// For the first row the pass enters frame 2 and logs s2, the action asks for frame 4, at2 shows
// the clip has not moved yet, and s4 follows once the script has returned.
TEST_P(GotoInsideScript, TakesEffectWhenScriptReturns) {
    const auto& tc = GetParam();
    Stage stage;
    Log log;
    auto c = std::make_shared<MovieClip>();
    c->setTotalFrames(5);
    // The script takes a plain pointer because the clip owns the script: a captured shared_ptr
    // would make the clip keep itself alive.
    MovieClip* raw = c.get();
    for (int f = 1; f <= 5; ++f)
        c->addFrameScript(f, [&log, raw, f, &tc] {
            log.lines.push_back("s" + std::to_string(f));
            if (f == tc.scriptFrame) {
                tc.action(*raw);
                // Still on the frame whose script is running.
                log.lines.push_back("at" + std::to_string(raw->currentFrame()));
            }
        });
    stage.addChild(c);
    stage.frame();
    EXPECT_EQ(c->currentFrame(), tc.endFrame) << tc.what;
    EXPECT_EQ(c->isPlaying(), tc.playing) << tc.what;
    EXPECT_EQ(log.joined(), tc.scripts) << tc.what;
}

// A goto to the frame already shown sets the playing state but does not rerun the script, hence
// "s2 at2" with no second s2. A target of 99 is clamped to the last frame, 5.
INSTANTIATE_TEST_SUITE_P(
    Table, GotoInsideScript,
    ::testing::Values(
        GotoCase{"gotoAndStop", 2, [](MovieClip& c) { c.gotoAndStop(4); }, 4, false, "s2 at2 s4"},
        GotoCase{"gotoAndPlay", 2, [](MovieClip& c) { c.gotoAndPlay(5); }, 5, true, "s2 at2 s5"},
        GotoCase{"stop", 2, [](MovieClip& c) { c.stop(); }, 2, false, "s2 at2"},
        GotoCase{"last goto wins", 2,
                 [](MovieClip& c) {
                     // The second request replaces the first while the script is still running, so
                     // frame 4 is never entered and s4 is absent.
                     c.gotoAndStop(4);
                     c.gotoAndStop(3);
                 },
                 3, false, "s2 at2 s3"},
        GotoCase{"goto own frame", 2, [](MovieClip& c) { c.gotoAndStop(2); }, 2, false, "s2 at2"},
        GotoCase{"gotoAndStop then play", 2,
                 [](MovieClip& c) {
                     // The play call changes just the playing state; the waiting move to frame 4
                     // stays in force.
                     c.gotoAndStop(4);
                     c.play();
                 },
                 4, true, "s2 at2 s4"},
        GotoCase{"out of range clamps", 2, [](MovieClip& c) { c.gotoAndStop(99); }, 5, false, "s2 at2 s5"}),
    vako::testcase::ByWhat());

// Each goto waits for its own script to end, then the target's script runs and may ask for
// another. The whole chain 2, 4, 6 fits in one pass.
TEST(GotoInsideScript, ChainedGotoFromTargetScriptRunsNext) {
    Stage stage;
    Log log;
    auto c = clipWithFrames("a", 6, log);
    MovieClip* raw = c.get();
    // Takes the place of the plain script that clipWithFrames put on this frame, so a2 has to be
    // logged here again.
    c->addFrameScript(2, [&] {
        log.lines.push_back("a2");
        raw->gotoAndStop(4);
    });
    c->addFrameScript(4, [&] {
        log.lines.push_back("a4");
        raw->gotoAndPlay(6);
    });
    stage.addChild(c);
    stage.frame();
    EXPECT_EQ(log.joined(), "a2 a4 a6");
    EXPECT_EQ(c->currentFrame(), 6);
    EXPECT_TRUE(c->isPlaying());
    // The clip was left playing on frame 6, its last, so the next pass wraps to 1.
    stage.frame();
    EXPECT_EQ(c->currentFrame(), 1);
}

struct OutsideCase {
    const char* what;
    std::function<void(MovieClip&)> action;
    int endFrame;
    bool playing;
    // Expected log of the scripts run by the action; empty when no new frame is entered.
    const char* scripts;
};

void PrintTo(const OutsideCase& c, std::ostream* os) {
    *os << c.what;
}

class GotoOutsideScript : public ::testing::TestWithParam<OutsideCase> {};

// There is no stage and no pass here, so any script that shows up in the log ran within the goto
// call itself.
TEST_P(GotoOutsideScript, RunsTargetScriptAtOnce) {
    const auto& tc = GetParam();
    Log log;
    auto c = clipWithFrames("f", 5, log);
    c->gotoAndStop(3); // start from frame 3
    // The goto to frame 3 has just logged f3 by itself; that mark must not count towards the
    // action's result.
    log.lines.clear();
    tc.action(*c);
    EXPECT_EQ(c->currentFrame(), tc.endFrame) << tc.what;
    EXPECT_EQ(c->isPlaying(), tc.playing) << tc.what;
    EXPECT_EQ(log.joined(), tc.scripts) << tc.what;
}

// The clip starts stopped on frame 3, so a playing state of true comes from the action. nextFrame
// and prevFrame move one frame and leave the clip stopped.
INSTANTIATE_TEST_SUITE_P(
    Table, GotoOutsideScript,
    ::testing::Values(
        OutsideCase{"gotoAndStop", [](MovieClip& c) { c.gotoAndStop(5); }, 5, false, "f5"},
        OutsideCase{"gotoAndPlay", [](MovieClip& c) { c.gotoAndPlay(1); }, 1, true, "f1"},
        OutsideCase{"same frame runs nothing", [](MovieClip& c) { c.gotoAndPlay(3); }, 3, true, ""},
        OutsideCase{"nextFrame", [](MovieClip& c) { c.nextFrame(); }, 4, false, "f4"},
        OutsideCase{"prevFrame", [](MovieClip& c) { c.prevFrame(); }, 2, false, "f2"},
        OutsideCase{"nextFrame at last stays",
                    [](MovieClip& c) {
                        // Logs f5 and starts the clip. The nextFrame that follows cannot move past
                        // frame 5 and logs nothing, yet it still stops the clip, so playing is
                        // false.
                        c.gotoAndPlay(5);
                        c.nextFrame();
                    },
                    5, false, "f5"},
        OutsideCase{"prevFrame at first stays",
                    [](MovieClip& c) {
                        // The mirror case at the low end: f1 is logged once, then prevFrame stays
                        // on frame 1 and only stops the clip.
                        c.gotoAndPlay(1);
                        c.prevFrame();
                    },
                    1, false, "f1"},
        OutsideCase{"zero clamps to 1", [](MovieClip& c) { c.gotoAndStop(0); }, 1, false, "f1"}),
    vako::testcase::ByWhat());

// Waiting applies to the clip whose script is running. Here a's script moves b, so b3 is logged
// inside the call, between a2 and b@3.
TEST(GotoOutsideScript, GotoOfAnotherClipInsideAScriptRunsAtOnce) {
    Stage stage;
    Log log;
    auto a = clipWithFrames("a", 3, log);
    auto b = clipWithFrames("b", 3, log);
    // Stopped so that the pass does not advance b as well, which would add a mark of its own.
    b->stop();
    MovieClip* rb = b.get();
    a->addFrameScript(2, [&] {
        log.lines.push_back("a2");
        rb->gotoAndStop(3);
        log.lines.push_back("b@" + std::to_string(rb->currentFrame()));
    });
    stage.addChild(a);
    stage.addChild(b);
    stage.frame();
    EXPECT_EQ(log.joined(), "a2 b3 b@3");
}

// A frame holds one script: "new" replaces "old" on frame 2, and a null script clears frame 3. The
// one for frame 9 of 3 adds nothing to the log.
TEST(FrameScripts, ReplaceRemoveAndIgnoreOutOfRange) {
    Log log;
    MovieClip c;
    c.setTotalFrames(3);
    c.addFrameScript(2, [&] { log.lines.push_back("old"); });
    c.addFrameScript(2, [&] { log.lines.push_back("new"); });
    c.addFrameScript(3, [&] { log.lines.push_back("three"); });
    c.addFrameScript(3, nullptr);
    c.addFrameScript(9, [&] { log.lines.push_back("never"); });
    c.gotoAndStop(2);
    c.gotoAndStop(3);
    EXPECT_EQ(log.joined(), "new");
}

// removeChild lets go of the stage's reference while the clip's own script is still running, so
// the pass has to keep the clip alive until that script returns.
TEST(FrameScripts, ScriptMayRemoveItsClipFromTheStage) {
    Stage stage;
    auto c = std::make_shared<MovieClip>();
    c->setTotalFrames(3);
    MovieClip* raw = c.get();
    c->addFrameScript(2, [&] { stage.removeChild(raw); });
    stage.addChild(c);
    c.reset(); // the stage held the only reference
    stage.frame();
    EXPECT_EQ(stage.numChildren(), 0);
}

// The clip b comes after a in the walk and is gone from the stage before its turn. The local
// pointer keeps it alive so that its frame can be read afterwards.
TEST(FrameScripts, ScriptRemovingALaterSiblingSkipsIt) {
    Stage stage;
    Log log;
    auto a = clipWithFrames("a", 3, log);
    auto b = clipWithFrames("b", 3, log);
    MovieClip* rb = b.get();
    a->addFrameScript(2, [&] {
        log.lines.push_back("a2");
        stage.removeChild(rb);
    });
    stage.addChild(a);
    stage.addChild(b);
    stage.frame();
    EXPECT_EQ(log.joined(), "a2");
    EXPECT_EQ(b->currentFrame(), 1);
}

TEST(FrameScripts, ScriptDestroyingALaterNestedSiblingSkipsIt) {
    // The walk holds what it will visit: a sibling whose last owner lets go meanwhile is
    // neither visited nor touched after it is gone.
    Stage stage;
    Log log;
    auto a = clipWithFrames("a", 3, log);
    auto box = std::make_shared<MovieClip>();
    auto b = clipWithFrames("b", 3, log);
    box->addChild(b);
    // A plain pointer, since a captured shared_ptr would keep the box alive and spoil the case.
    auto* rawBox = box.get();
    a->addFrameScript(2, [&] {
        log.lines.push_back("a2");
        stage.removeChild(rawBox);
    });
    stage.addChild(a);
    stage.addChild(box);
    // Leaves the stage as the box's only owner, so the removal in a's script drops the last
    // outside reference. The nested b is still held by its local pointer for the checks below.
    box.reset();
    stage.frame();
    EXPECT_EQ(log.joined(), "a2");
    EXPECT_EQ(b->currentFrame(), 1);
    EXPECT_EQ(stage.numChildren(), 1);
}

// In the first pass the new clip is on the stage but stays on frame 1; the second moves it to 2.
// By then a is on frame 3, so its script does not add the clip twice.
TEST(FrameScripts, ChildAddedDuringPassStartsNextFrame) {
    Stage stage;
    Log log;
    auto a = clipWithFrames("a", 3, log);
    auto late = clipWithFrames("n", 3, log);
    a->addFrameScript(2, [&] {
        log.lines.push_back("a2");
        stage.addChild(late);
    });
    stage.addChild(a);
    stage.frame();
    EXPECT_EQ(late->currentFrame(), 1);
    stage.frame();
    EXPECT_EQ(late->currentFrame(), 2);
}

TEST(TestPlatformSteps, FramesAdvanceClockTimersAndRender) {
    fakes::TestPlatform tp;
    auto pic = std::make_shared<Picture>("x.svg", Rect{0, 0, 10, 10});
    tp.stage.addChild(pic);
    std::vector<std::int64_t> fired;
    // At 24 frames a second a step lasts 1000/24 ms. Two steps reach about 83 ms, short of 100,
    // and the third reaches 125, so the callback sees 125 and not 100.
    tp.timers.setTimeout(100, [&] { fired.push_back(tp.clock.nowMs()); });
    tp.step(24);
    EXPECT_EQ(tp.clock.nowMs(), 1000);
    EXPECT_EQ(fired, (std::vector<std::int64_t>{125}));
    EXPECT_EQ(tp.renderer.frames, 24);
    EXPECT_TRUE(tp.renderer.drew("x.svg"));
    // With no frame rate the two further steps draw nothing, and the count stays at 24.
    tp.stage.setFrameRate(0);
    tp.step(2);
    EXPECT_EQ(tp.renderer.frames, 24);
}

TEST(FrameScripts, MutableScriptsAndEnterFrameKeepTheirState) {
    Stage stage;
    auto c = std::make_shared<MovieClip>();
    c->setTotalFrames(2);
    int scriptSeen = 0, frameSeen = 0, owner = 0;
    // The counter lives inside the callable. If each call ran a fresh copy, n would start from 0
    // again and the value seen would stay at 1.
    c->addFrameScript(1, [&scriptSeen, n = 0]() mutable { scriptSeen = ++n; });
    c->addEventListener(EventType::ENTER_FRAME, &owner,
                        [&frameSeen, n = 0](Event&) mutable { frameSeen = ++n; });
    stage.addChild(c);
    for (int i = 0; i < 4; ++i)
        stage.frame();
    EXPECT_EQ(scriptSeen, 2); // frames 1 entered on passes 2 and 4
    EXPECT_EQ(frameSeen, 4);
}
