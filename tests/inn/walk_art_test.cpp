// Walking on the game's own art: every walker, in every facing, has a standing pose and a
// cycle of four drawn poses (each foot forward, then passing over it) with its feet on the
// ground; the field plays the cycle only while a walker
// moves; the night lays its own shade and lights over the field; the staff differ.
#include "inn/CharaField.hpp"
#include "inn/ClipUtil.hpp"
#include "inn/Guest.hpp"
#include "inn/Shujinkou.hpp"
#include "inn/SmallClips.hpp"
#include "inn/Staff.hpp"
#include "platform/enter_frame.hpp"
#include "platform/testing.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace vako::inntest {
namespace {

using platform::MovieClip;
using platform::Picture;

/// The pose picture a step clip shows on `frame`, and how far it is lifted.
struct Shown {
    std::string picture;
    double lift = 0;
};

Shown shownAt(MovieClip& step, int frame) {
    step.gotoAndStop(frame);
    for (const auto& c : step.children())
        if (c->name == "pic")
            if (auto* p = dynamic_cast<Picture*>(c.get())) return {p->path(), -c->y};
    return {};
}

/// The pose number (0 standing, 1 to 4 stepping) from a pose picture's name "..._N.svg".
int poseOf(const std::string& picture) {
    const auto dot = picture.rfind(".svg");
    return dot == std::string::npos || dot == 0 ? -1 : picture[dot - 1] - '0';
}

void expectWalkCycle(const platform::DisplayObjectContainer& walker, const std::string& who) {
    SCOPED_TRACE(who);
    MovieClip* step = findStep(&walker);
    ASSERT_NE(step, nullptr);
    ASSERT_GE(step->totalFrames(), 5);
    const Shown standing = shownAt(*step, 1);
    EXPECT_EQ(poseOf(standing.picture), 0) << standing.picture;
    EXPECT_EQ(standing.lift, 0);
    std::set<int> poses;
    std::set<std::string> drawn;
    int changes = 0;
    int last = -1;
    for (int f = 2; f <= step->totalFrames(); ++f) {
        const Shown s = shownAt(*step, f);
        ASSERT_FALSE(s.picture.empty()) << "frame " << f;
        const int pose = poseOf(s.picture);
        poses.insert(pose);
        drawn.insert(s.picture);
        if (pose != last) ++changes;
        last = pose;
        // the body bobs inside the drawings; the feet never leave the ground (no hop, no glide)
        EXPECT_EQ(s.lift, 0) << "frame " << f;
        EXPECT_NE(pose, 0) << "the standing pose is no step, frame " << f;
    }
    EXPECT_EQ(poses, (std::set<int>{1, 2, 3, 4})) << "each foot forward, and passing over each";
    EXPECT_EQ(drawn.size(), 4u) << "four drawings, not one drawing moved";
    std::set<std::string> contents;
    for (const auto& picture : drawn) {
        std::ifstream in(std::string(VAKO_ASSETS_DIR) + "/pictures/" + picture);
        contents.insert(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    EXPECT_EQ(contents.size(), drawn.size()) << "each step drawn in its own pose";
    EXPECT_GE(changes, 4) << "a pose change at least every quarter cycle";
}

class WalkArt : public testing::Test {
  protected:
    void SetUp() override {
        if (!lib.has("CharaField")) GTEST_SKIP() << "no field art";
        registerInnClasses(lib);
    }
    platform::ClipLibrary lib{VAKO_ASSETS_DIR};
};

TEST_F(WalkArt, EveryWalkerHasAStandingPoseAndAFourPoseCycleOfBothFeetInEveryFacing) {
    Guest guest(lib);
    for (int type = 0; type < 24; ++type) {
        guest._set(type);
        for (int facing = 1; facing <= 4; ++facing) {
            guest._in->gotoAndStop(facing);
            expectWalkCycle(guest, "guest " + std::to_string(type) + " facing " + std::to_string(facing));
        }
    }
    Staff staff(lib);
    Shujinkou keeper(lib);
    for (int facing = 1; facing <= 4; ++facing) {
        staff.gotoAndStop(facing);
        expectWalkCycle(staff, "staff facing " + std::to_string(facing));
        keeper.gotoAndStop(facing);
        expectWalkCycle(keeper, "innkeeper facing " + std::to_string(facing));
    }
}

TEST_F(WalkArt, EachTickThatMovesTheWalkerStepsItsCycleAndOneThatDoesNotStandsIt) {
    Guest guest(lib);
    guest._set(0);
    MovieClip* step = findStep(&guest);
    ASSERT_NE(step, nullptr);
    const int last = step->totalFrames();
    struct Case {
        int at;      // the frame the step clip shows before the tick
        bool moving; // whether the tick moved the walker
        int frame;   // the frame it shows after
    };
    const Case cases[] = {
        {1, false, 1},    // standing stays standing
        {1, true, 2},     // the first step leaves the standing pose
        {7, true, 8},     // mid-cycle a step further
        {last, true, 2},  // wrapping round skips the standing pose
        {7, false, 1},    // stopping stands it still at once
        {last, false, 1}, // also from the cycle's last frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("at " + std::to_string(c.at) + (c.moving ? " moving" : " standing"));
        step->gotoAndPlay(c.at);
        walkPose(&guest, c.moving);
        EXPECT_EQ(step->currentFrame(), c.frame);
        EXPECT_FALSE(step->isPlaying()) << "the ticks step it, not the frames shown";
    }
    // Three ticks in one frame (speed mode) take three steps.
    step->gotoAndStop(2);
    for (int i = 0; i < 3; ++i)
        walkPose(&guest, true);
    EXPECT_EQ(step->currentFrame(), 5);
}

TEST_F(WalkArt, TheInnkeeperWalksWhileTurnedByTheDragAndStandsOnceItStops) {
    Shujinkou keeper(lib);
    auto frame = [&] { platform::EnterFrameRegistry::dispatchAll(); };
    MovieClip* step = findStep(&keeper);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->currentFrame(), 1);
    EXPECT_FALSE(step->isPlaying()) << "built standing";
    keeper.setMukiUp(); // the field dragged this frame
    frame();
    step = findStep(&keeper);
    ASSERT_NE(step, nullptr);
    EXPECT_GE(step->currentFrame(), 2);
    const int walking = step->currentFrame();
    keeper.setMukiUp(); // and the next
    frame();
    EXPECT_NE(step->currentFrame(), walking) << "a step further";
    EXPECT_GE(step->currentFrame(), 2);
    frame(); // a frame without dragging
    EXPECT_EQ(step->currentFrame(), 1);
}

TEST_F(WalkArt, EightStaffWearEightLooks) {
    // Dressed as the field dresses its staff pool.
    std::set<std::string> looks;
    for (int facing : {1, 3}) {
        looks.clear();
        for (int i = 0; i < CharaField::STAFF_SLOTS; ++i) {
            auto staff = std::make_shared<Staff>(lib);
            dressLook(*staff, i);
            staff->gotoAndStop(facing);
            MovieClip* step = findStep(staff.get());
            ASSERT_NE(step, nullptr);
            looks.insert(shownAt(*step, 1).picture);
        }
        EXPECT_EQ(looks.size(), static_cast<std::size_t>(CharaField::STAFF_SLOTS)) << "facing " << facing;
    }
}

} // namespace
} // namespace vako::inntest

namespace vako::inntest {
namespace {

TEST_F(WalkArt, APooledGuestKeepsOnlyTheLookItWearsBuilt) {
    Guest g(lib);
    auto built = [&] {
        int n = 0;
        for (const auto& c : g.timelineChildren())
            n += c && c->name == "_in";
        return n;
    };
    for (int type : {3, 11, 23, 0, 11}) {
        g._set(type);
        SCOPED_TRACE("type " + std::to_string(type));
        EXPECT_LE(built(), 2) << "the look it wears, and the first frame's built with the clip";
        ASSERT_NE(g._in, nullptr);
        EXPECT_EQ(g._in->parent(), &g);
    }
}

} // namespace
} // namespace vako::inntest
