// The room view, the money figure and the one-shot clips.
#include "inn_harness.hpp"

#include <gtest/gtest.h>

namespace vako::inntest {
namespace {

// Backdrop and bed both show frame type + 1, so type 0 rests on frame 1. One room goes through all
// the rows in turn, which also checks that the bed and rank board come back after types 0 and 1
// hid them.
TEST(RoomView, TypesRanksAndBeds) {
    struct Row {
        int type;
        int backdropFrame;
        bool bedAndRank;
        std::string rank;
    };
    const Row rows[] = {
        {0, 1, false, "ランク:"},     {1, 2, false, "ランク:"},  {2, 3, true, "ランク:F"},
        {17, 18, true, "ランク:SSS"}, {18, 19, true, "SPECIAL"}, {21, 22, true, "VIP"},
    };
    InnHarness h;
    Room& r = h.room(0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        r._setType(row.type);
        EXPECT_EQ(r.haikei->currentFrame(), row.backdropFrame);
        // The bed's frame follows the type even while the bed is hidden.
        EXPECT_EQ(r.futon_mc->currentFrame(), row.backdropFrame);
        EXPECT_EQ(r.futon_mc->visible, row.bedAndRank);
        EXPECT_EQ(r.rank_board->visible, row.bedAndRank);
        // The rank text is compared only where its board shows, so the bare prefix in the first
        // two rows is not checked.
        if (row.bedAndRank) {
            EXPECT_EQ(r.rank_text->text, row.rank);
        }
    }
}

// Odd rooms mirror even ones: a negative scaleX flips the figures, and gal is also moved by one
// and a half of its widths, since flipping turns a clip about its own origin.
TEST(RoomView, SidesOfTheCorridor) {
    InnHarness h;
    Room& even = h.room(0);
    Room& odd = h.room(1);
    EXPECT_EQ(even.rank_board->x, -195);
    EXPECT_GT(even.ichaGuest->scaleX, 0);
    EXPECT_GT(even.gal->scaleX, 0);
    EXPECT_EQ(odd.rank_board->x, 65);
    EXPECT_LT(odd.ichaGuest->scaleX, 0);
    EXPECT_LT(odd.gal->scaleX, 0);
    EXPECT_DOUBLE_EQ(odd.gal->x, even.gal->x + 1.5 * even.gal->width());
    const double galX = odd.gal->x;
    // The mirroring must not build on its own result. Flipping the current scale again would turn
    // gal back, and adding the shift again would leave it three widths from the even room's place.
    odd._set(&h.field(), 1); // laying out again changes nothing
    EXPECT_LT(odd.gal->scaleX, 0);
    EXPECT_DOUBLE_EQ(odd.gal->x, galX);
}

TEST(RoomView, SleepCoupleAndBed) {
    InnHarness h;
    Room& r = h.room(0);
    // The inner clip is looked up on every call, because _setType moves futon_mc to another frame,
    // which may hold a different _in. Frame 1 is the made bed and frame 2 the used one.
    auto bedFrame = [&] {
        return dynamic_cast<platform::MovieClip&>(*r.futon_mc->getChildByName("_in")).currentFrame();
    };
    r.bedUsed();
    EXPECT_EQ(bedFrame(), 2);
    r._setType(5); // a renovation keeps the bed as it was
    EXPECT_EQ(bedFrame(), 2);
    r.startSleep(6); // a sleeper lies in a made bed
    EXPECT_EQ(bedFrame(), 1);
    EXPECT_TRUE(r.sleepGuest->visible);
    // Guest looks count from 0 and frames from 1, so look 6 shows frame 7, and 23 below shows
    // frame 24.
    EXPECT_EQ(r.sleepGuest->currentFrame(), 7);
    r.endIcha(); // no couple scene: the sleeper stays as it is
    EXPECT_TRUE(r.sleepGuest->visible);
    r.endSleep();
    // Ending a couple scene that never began must not bring back a sleeper who has already left.
    r.endIcha();
    EXPECT_FALSE(r.sleepGuest->visible);
    r.startSleep(6);
    r.startIcha(23);
    EXPECT_FALSE(r.sleepGuest->visible);
    EXPECT_EQ(r.ichaGuest->currentFrame(), 24);
    // Only a range is checked, as which of the four frames gal shows is not fixed by the call.
    EXPECT_GE(r.gal->currentFrame(), 1);
    EXPECT_LE(r.gal->currentFrame(), 4);
    // The couple scene only hides the sleeper started before it, so ending it shows that sleeper
    // again.
    r.endIcha();
    EXPECT_TRUE(r.sleepGuest->visible);
    EXPECT_FALSE(r.ichaGuest->visible);
    EXPECT_FALSE(r.gal->visible);
    r.closeDoor();
    EXPECT_TRUE(r.door->visible);
    r.openDoor();
    EXPECT_FALSE(r.door->visible);
}

// These effects advance with stage.frame(), not with the field's ticks. At rest they are hidden
// and stopped on frame 1, and clearing the garbage starts souji_effect on frame 2.
TEST(RoomView, EffectsPlayOnceAndHideAgain) {
    InnHarness h;
    Room& r = h.room(0);
    auto& stage = h.platform().stage;
    EXPECT_FALSE(r.souji_effect->visible);
    EXPECT_FALSE(r.bed_effect->visible);
    EXPECT_FALSE(r.gomi_mc->visible);
    stage.frame();
    EXPECT_EQ(r.souji_effect->currentFrame(), 1); // resting, not playing
    r.setRoomGomi();
    EXPECT_TRUE(r.gomi_mc->visible);
    r.deleteRoomGomi();
    EXPECT_FALSE(r.gomi_mc->visible);
    ASSERT_TRUE(r.souji_effect->visible);
    EXPECT_EQ(r.souji_effect->currentFrame(), 2);
    // Starting on frame 2, the clip needs totalFrames() - 2 steps to reach its last frame. With 10
    // frames that is 8 steps, and the ninth wraps it round to frame 1.
    for (int i = 0; i < r.souji_effect->totalFrames() - 2; ++i)
        stage.frame();
    EXPECT_TRUE(r.souji_effect->visible);
    stage.frame(); // past its last frame: back on frame 1, stopped and hidden
    EXPECT_FALSE(r.souji_effect->visible);
    EXPECT_EQ(r.souji_effect->currentFrame(), 1);
    stage.frame();
    EXPECT_EQ(r.souji_effect->currentFrame(), 1);
}

// The figure's life is counted in frames shown, so speed mode must not shorten it. A new harness
// for each speed starts with a free pool and a sound count of zero.
TEST(PointEffect, ShowsTheAmountFor46FramesWhateverTheSpeed) {
    for (int speed : {1, 3}) {
        InnHarness h;
        auto& stage = h.platform().stage;
        h.field().setTenEff(100, 200, 800);
        PointEffect& e = *h.field().tenEff(0);
        EXPECT_TRUE(e.isActive());
        EXPECT_TRUE(e.visible);
        EXPECT_EQ(e.point_text->text, "800G");
        EXPECT_EQ(e.kage_text->text, "800G");
        EXPECT_EQ(e.x, 100);
        EXPECT_EQ(h.plays("CoinSound"), 1);
        int shown = 1; // frame 2, where it starts
        // The figure stays visible through 45 of these frames, which with the starting one makes
        // 46, and goes on the next. The 14 frames left over would catch it showing again.
        for (int f = 0; f < 60; ++f) {
            stage.frame();
            h.ticks(speed); // ticks do not move it
            if (e.visible) ++shown;
        }
        EXPECT_EQ(shown, 46);
        EXPECT_FALSE(e.isActive());
        EXPECT_EQ(e.currentFrame(), 1);
    }
}

// A line is 34 units high. No frame passes between the cases, so the earlier figures are all still
// busy and each new one is tried against them: at x 230 both 700 and 666 are taken, which leaves
// 632.
TEST(PointEffect, AFigureStartedOverOneStillRisingStartsALineAboveIt) {
    InnHarness h;
    auto& stage = h.platform().stage;
    struct Case {
        int x, y;  // where the next figure is asked for
        double at; // where it starts
    };
    h.field().setTenEff(200, 700, 10);
    const Case cases[] = {
        {200, 700, 700 - 34}, // on the first: one line up
        {230, 700, 700 - 68}, // overlapping both: above them
        {400, 700, 700},      // beside them: where asked
        {200, 500, 500},      // well above them: where asked
    };
    // Slot 0 holds the figure started above, so the cases fill slots 1 to 4 in order.
    int n = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        h.field().setTenEff(c.x, c.y, 10 + n);
        EXPECT_EQ(h.field().tenEff(n)->x, c.x);
        EXPECT_EQ(h.field().tenEff(n)->y, c.at);
        ++n;
    }
    // Once the first ones have risen clear, a new figure starts where it is asked.
    for (int f = 0; f < 40; ++f)
        stage.frame();
    h.field().setTenEff(200, 700, 99);
    EXPECT_EQ(h.field().tenEff(0)->y, 700) << "the first slot, free again";
}

// The coin figure is only decoration. With all twenty slots taken, a payment must still reach the
// money and sound its coin, which makes 21 sounds.
TEST(PointEffect, AllTwentyBusyStillCredits) {
    InnHarness h;
    for (int i = 0; i < 20; ++i)
        h.field().setTenEff(0, 0, i);
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(h.field().tenEff(i)->isActive());
    h.startDay();
    // Room 0 and guest 0 are set to agree with each other, so that the payment finds a let room
    // with its guest in it.
    h.scene().roomStatArray[0] = 2;
    h.scene().roomGuestArray[0] = 1;
    h.guest(0)._load(1, 0);
    // The money is read after the day has started, so that only the payment counts in the
    // difference.
    int money = h.scene().money;
    h.field().payRoomService(0, 7);
    EXPECT_EQ(h.scene().money, money + 7);
    EXPECT_EQ(h.plays("CoinSound"), 21);
}

// The harness has already called _start once, so a second call that built its pools again would
// show as extra children of the field.
TEST(PoolsAndPieces, CreatedOnceAndIgnoringThePointer) {
    InnHarness h;
    int children = h.field().numChildren();
    h.field()._start(&h.scene()); // a second start makes no new actors
    EXPECT_EQ(h.field().numChildren(), children);
    EXPECT_FALSE(h.guest(0).mouseEnabled);
    EXPECT_FALSE(h.staff(0).mouseEnabled);
    EXPECT_FALSE(h.field().tenEff(0)->mouseEnabled);
    // A guest ignores the pointer itself, but its button must still take taps.
    EXPECT_TRUE(h.guest(0).kiku_btn->mouseEnabled);
    // A fresh guest shows none of its balloons.
    const Guest& g = h.guest(5);
    const std::vector<const platform::DisplayObject*> parts{
        g.souji_fukidashi, g.food_fukidashi, g.fuman_fukidashi, g.hoshi_fukidashi, g.food, g.kiku_btn};
    for (const platform::DisplayObject* part : parts) {
        ASSERT_NE(part, nullptr);
        EXPECT_FALSE(part->visible) << part->name;
    }
}

} // namespace
} // namespace vako::inntest

namespace vako::inntest {
namespace {

TEST(SmallClips, RestingStatesAndPointerPassThrough) {
    platform::ClipLibrary lib(std::string(VAKO_SOURCE_DIR) + "/tests/inn/fixtures");
    registerInnClasses(lib);
    NightShade shade(lib);
    EXPECT_EQ(shade.currentFrame(), 1);
    EXPECT_FALSE(shade.isPlaying());
    ExpansionButton mark(lib);
    RoomFocusClip focus(lib);
    EXPECT_FALSE(focus.visible);
    GarbageClip gomi(lib);
    EXPECT_FALSE(gomi.visible);
    CheckInBalloon balloon(lib);
    EXPECT_FALSE(balloon.visible);
    EXPECT_FALSE(balloon.isPlaying());
    // None of them catches a tap: each lets it through to what lies beneath.
    platform::Stage stage;
    auto under = std::make_shared<platform::MovieClip>(); // the field, say
    auto floor = std::make_shared<platform::Shape>();
    floor->rect = {0, 0, 640, 960};
    under->addChild(floor);
    stage.addChild(under);
    // GarbageClip is checked for its resting state only and is not among the clips tried here.
    for (platform::MovieClip* clip :
         std::initializer_list<platform::MovieClip*>{&shade, &mark, &focus, &balloon}) {
        // The stage takes shared pointers, but these clips are local variables. The empty deleter
        // keeps the last pointer from deleting an object that the scope destroys itself.
        auto holder = std::shared_ptr<platform::MovieClip>(clip, [](platform::MovieClip*) {});
        // Some of the clips rest hidden, and a hidden clip would let the tap through whatever its
        // pointer settings.
        clip->visible = true;
        clip->x = 320;
        clip->y = 480;
        stage.addChild(holder);
        // The target is the container and not the shape inside it, as a plain shape takes no
        // pointer events of its own.
        EXPECT_EQ(stage.hitTarget(320, 480), under.get());
        EXPECT_EQ(stage.hitTarget(321, 470), under.get());
        // Each clip is taken off again so that the next one is tried alone above the floor.
        stage.removeChild(clip);
    }
}

} // namespace
} // namespace vako::inntest
