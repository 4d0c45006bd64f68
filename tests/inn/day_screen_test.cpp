// What the game scene's own figures show through the cycle, on the real layout: the night shade
// on every night, the first one of a freshly built scene included, the field's own night with its
// lights, the rank plates by tier and under the walkers, the corner buttons on the board, and the
// speed button resting on the frame of the speed in force.
#include "app/Main.hpp"
#include "dialogs/SerifBoard.hpp"
#include "inn/CharaField.hpp"
#include "inn/ClipUtil.hpp"
#include "inn/Guest.hpp"
#include "inn/PointEffect.hpp"
#include "inn/PrmBoard.hpp"
#include "inn/Room.hpp"
#include "inn/SmallClips.hpp"
#include "inn/Staff.hpp"
#include "inn/StartScene.hpp"
#include "platform/testing.hpp"
#include "store/MyFileObject.hpp"
#include "store/SaveKeys.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vako {
namespace {

class RealScene {
  public:
    /// `newGame`: an empty store, so that the first tutorial opens over the first night.
    explicit RealScene(bool newGame = false) {
        services = tp.platform();
        main = std::make_unique<Main>(services, Settings{});
        if (!newGame) {
            main->so->data[keys::tutoFlg] = 3;
            main->so->flush();
        }
        tp.step(2);
        main->toStart();
        for (int i = 0; i < 30 && !scene().ticking(); ++i)
            tp.step(1);
    }
    StartScene& scene() { return *main->startScene; }

    /// Shade rectangles of the night shade drawn in the last frame, with their alpha.
    int shadeDraws() const {
        int n = 0;
        const auto* shade = main->startScene->yami_mc;
        for (const auto& d : tp.renderer.draws) {
            if (d.kind != platform::fakes::RecordingRenderer::Kind::Shape || d.alpha <= 0) continue;
            for (const auto* p = d.object->parent(); p; p = p->parent()) {
                if (p == shade) {
                    ++n;
                    break;
                }
            }
        }
        return n;
    }
    void playDay() {
        StartScene& s = scene();
        s.endNight();
        s.startDay();
        s.closeStartDayPop();
        s.timeCnt = s.DAY_END_TIME - 1;
        for (int i = 0; i < 20 && s.dayFlg == 1; ++i)
            tp.step(1);
        s.closeEndDayPop();
        s.closeResultPop();
    }

    platform::fakes::TestPlatform tp;
    platform::Platform services;
    std::unique_ptr<Main> main;
};

TEST(DayScreen, TheNightShadeCoversTheFirstNightAsEveryLaterOne) {
    for (bool newGame : {false, true}) {
        SCOPED_TRACE(newGame ? "new game" : "saved game");
        RealScene r(newGame);
        StartScene& s = r.scene();
        if (newGame) s.closeTutoPop1();
        ASSERT_TRUE(s.ticking());
        ASSERT_NE(s.yami_mc, nullptr);
        for (int night = 1; night <= 2; ++night) {
            SCOPED_TRACE("night " + std::to_string(night));
            r.tp.step(2);
            EXPECT_TRUE(s.yami_mc->visible);
            EXPECT_EQ(s.yami_mc->currentFrame(), 1) << "the desk in view";
            EXPECT_GE(r.shadeDraws(), 1) << "drawn over the inn";
            r.playDay();
        }
        // By day there is no shade.
        s.endNight();
        s.startDay();
        r.tp.step(2);
        EXPECT_EQ(r.shadeDraws(), 0);
    }
}

/// Where `obj` stands in the field's drawing order (-1 when it is not the field's child).
int layer(const CharaField& f, const platform::DisplayObject* obj) {
    return obj ? f.getChildIndex(obj) : -1;
}

/// Where `obj` comes in the drawing of `root`'s tree (parents before children, bottom to top);
/// -1 when it is not in it.
int drawOrder(const platform::DisplayObject& root, const platform::DisplayObject* obj) {
    int n = 0, found = -1;
    std::function<void(const platform::DisplayObject&)> walk = [&](const platform::DisplayObject& o) {
        if (&o == obj) found = n;
        ++n;
        if (!o.isContainer()) return;
        const auto& c = static_cast<const platform::DisplayObjectContainer&>(o);
        for (int i = 0; i < c.numChildren(); ++i)
            walk(*c.getChildAt(i));
    };
    walk(root);
    return found;
}

/// Whether `obj` is `root` or lies under it.
bool within(const platform::DisplayObject* obj, const platform::DisplayObject* root) {
    for (; obj; obj = obj->parent())
        if (obj == root) return true;
    return false;
}

/// The field's child that holds `obj` (itself or an ancestor).
const platform::DisplayObject* fieldChild(const CharaField& f, const platform::DisplayObject* obj) {
    while (obj && obj->parent() != &f)
        obj = obj->parent();
    return obj;
}

TEST(DayScreen, NightIsTheFieldsOwnDeepShadeWithItsLightsAboveAndTheGuestsButtonsOverIt) {
    RealScene r;
    StartScene& s = r.scene();
    CharaField& f = *s.chara_field;
    ASSERT_NE(f.yoru_mc, nullptr);
    auto* sun = f.soto_mc->getChildByName("mst6");
    const auto* plates = fieldChild(f, f.room(0)->rank_board);
    ASSERT_NE(plates, nullptr);
    for (int night = 1; night <= 2; ++night) {
        SCOPED_TRACE("night " + std::to_string(night));
        r.tp.step(2);
        EXPECT_TRUE(f.yoru_mc->visible);
        EXPECT_FALSE(sun->visible) << "the moon of the night's sky instead of the day's sun";
        // over the rooms, the staff and the plates; under the guests' eavesdrop buttons
        EXPECT_GT(layer(f, f.yoru_mc), layer(f, f.room(35)));
        EXPECT_GT(layer(f, f.yoru_mc), layer(f, f.staff(7)));
        EXPECT_GT(layer(f, f.yoru_mc), layer(f, plates));
        EXPECT_LT(layer(f, f.yoru_mc), layer(f, f.guest(0)));
        r.playDay();
    }
    s.endNight();
    s.startDay();
    r.tp.step(2);
    EXPECT_FALSE(f.yoru_mc->visible);
    EXPECT_TRUE(sun->visible);
    // By day everyone walking past a room is drawn over its rank plate on the back wall.
    for (int g = 0; g < CharaField::GUEST_SLOTS; ++g)
        EXPECT_LT(layer(f, plates), layer(f, f.guest(g))) << g;
    for (int i = 0; i < CharaField::STAFF_SLOTS; ++i)
        EXPECT_LT(layer(f, plates), layer(f, f.staff(i))) << i;
}

// The lamps a room's type hangs by its door (and its candles, fires and chandeliers) glow over
// the night's shade, in every room built and on either side of the corridor.
TEST(DayScreen, EveryLitLampGlowsAboveTheNightShadeWhereItsRoomHangsIt) {
    RealScene r;
    StartScene& s = r.scene();
    CharaField& f = *s.chara_field;
    ASSERT_NE(f.yoru_mc, nullptr);
    const auto* shade = f.yoru_mc->getChildByName("shade");
    ASSERT_NE(shade, nullptr);
    const int built = s.roomNum;
    for (const int roomNo : {0, 1}) {
        Room& room = *f.room(roomNo);
        auto* lights = findChild<platform::MovieClip>(f.yoru_mc, "lights" + std::to_string(roomNo));
        ASSERT_NE(lights, nullptr);
        EXPECT_GT(f.yoru_mc->getChildIndex(lights), f.yoru_mc->getChildIndex(shade)) << "above the shade";
        for (int type = 2; type <= 21; ++type) {
            SCOPED_TRACE("room " + std::to_string(roomNo) + " type " + std::to_string(type));
            s.roomTypeArray[roomNo] = type;
            f.reloadRoomType();
            EXPECT_TRUE(lights->visible);
            EXPECT_EQ(lights->currentFrame(), type + 1) << "the lights of the room's own type";
            const bool lamps = type >= 5; // a wall lamp by the door from E+, a pair from D+
            if (!lamps) continue;
            // over the room, in the field's place of it
            platform::Rect glow = lights->getBounds(&f);
            ASSERT_GT(glow.width, 0) << "something glows";
            glow.x -= room.x;
            glow.y -= room.y;
            room.closeDoor();
            platform::Rect door = room.door->getBounds(&room);
            room.openDoor();
            door = {door.x + 2, door.y + 2, door.width - 4, door.height - 4}; // the doorway itself
            // the lamps hang 12 out from the doorway's edges at half its height
            const double left = door.x - 12, right = door.x + door.width + 12;
            const double half = door.y + door.height / 2;
            const bool pair = type >= 7;
            EXPECT_LE(glow.y, half - 10);
            EXPECT_GE(glow.y + glow.height, half + 10);
            if (pair) {
                EXPECT_LE(glow.x, left);
                EXPECT_GE(glow.x + glow.width, right);
            } else {
                EXPECT_TRUE(glow.x <= left || glow.x + glow.width >= right);
            }
        }
        s.roomTypeArray[roomNo] = 2;
    }
    // A room without lamps shows nothing, and the slots not built show no lights at all.
    f.reloadRoomType();
    auto* plain = findChild<platform::MovieClip>(f.yoru_mc, "lights0");
    EXPECT_LE(plain->getBounds(&f).width, 0) << "the shabby room has no lamp";
    for (int i = built + 1; i < CharaField::ROOM_SLOTS; ++i) {
        const auto* lights = f.yoru_mc->getChildByName("lights" + std::to_string(i));
        ASSERT_NE(lights, nullptr);
        EXPECT_FALSE(lights->visible) << i;
    }
    const auto* next = f.yoru_mc->getChildByName("lights" + std::to_string(built));
    EXPECT_TRUE(next->visible); // the lot of the next room: shown, with nothing lit on it
}

TEST(DayScreen, DawnFadesOverTheFirstHourAndDuskDeepensFromFivePmToTheDaysEnd) {
    RealScene r;
    StartScene& s = r.scene();
    CharaField& f = *s.chara_field;
    ASSERT_NE(f.dusk_mc, nullptr);
    s.endNight();
    s.startDay();
    auto* lights = dynamic_cast<platform::MovieClip*>(f.soto_mc->getChildByName("mst6"));
    ASSERT_NE(lights, nullptr);
    const auto* covers = fieldChild(f, f.furnitureCover(0));
    ASSERT_NE(covers, nullptr);
    const struct {
        int time;
        int frame;       // 1 dusk, 2 dawn (when shown)
        double alpha;    // of the dusk or dawn
        double sunDown;  // how far the day's sun stands below its place
        double sunAlpha; // and how much of it shows
        double redSun;   // how much of the low red sun shows over it
    } cases[] = {
        {420, 2, 1.0, 40, 0.0, 0.0},      // 7:00, the day's first light: the sun not up yet
        {450, 2, 0.5, 20, 0.3, 1.0},      // 7:30: rising, red
        {480, 0, 0.0, 0, 1.0, 0.0},       // 8:00: full day
        {720, 0, 0.0, 0, 1.0, 0.0},       // noon
        {1020, 0, 0.0, 0, 1.0, 0.0},      // 17:00: the dusk begins
        {1050, 1, 0.25, 10, 0.65, 0.625}, // 17:30: reddening
        {1080, 1, 0.5, 20, 0.3, 1.0},     // 18:00: setting, red
        {1139, 1, 1.0, 40, 0.0, 0.0},     // 19:00, the day's end: set
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("at " + std::to_string(c.time));
        for (int look : {250, 50}) { // the sun's frame, the rainbow's
            stopAt(lights, look);
            s.timeCnt = c.time;
            s.frameCnt = 0; // the clock stays on the minute
            r.tp.step(1);
            if (look == 250) {
                const auto* sun = lights->getChildByName("sun");
                ASSERT_NE(sun, nullptr);
                EXPECT_NEAR(sun->y, c.sunDown, 1.5);
                EXPECT_NEAR(sun->alpha, c.sunAlpha, 0.05);
                const auto* red = lights->getChildByName("sunset");
                ASSERT_NE(red, nullptr);
                EXPECT_NEAR(red->y, c.sunDown, 1.5) << "sinking with it";
                EXPECT_NEAR(red->alpha, c.redSun, 0.05);
            } else {
                const auto* rainbow = lights->getChildByName("rainbow");
                ASSERT_NE(rainbow, nullptr);
                EXPECT_NEAR(rainbow->alpha, 1 - c.alpha, 0.05) << "a rainbow fades with the daylight";
            }
        }
        EXPECT_EQ(f.dusk_mc->visible, c.frame != 0);
        if (c.frame == 0) continue;
        EXPECT_EQ(f.dusk_mc->currentFrame(), c.frame);
        EXPECT_NEAR(f.dusk_mc->alpha, c.alpha, 0.02);
        // over the rooms and everyone walking in them, and the furniture drawn over them; under
        // the money figures rising from them
        EXPECT_GT(layer(f, f.dusk_mc), layer(f, f.room(35)));
        EXPECT_GT(layer(f, f.dusk_mc), layer(f, f.staff(7)));
        for (int g = 0; g < CharaField::GUEST_SLOTS; ++g)
            EXPECT_GT(layer(f, f.dusk_mc), layer(f, f.guest(g))) << g;
        EXPECT_GT(layer(f, f.dusk_mc), layer(f, covers));
        EXPECT_LT(drawOrder(s, f.dusk_mc), drawOrder(s, f.tenEff(0)));
    }
    // The night takes over from the dusk.
    f.setNightLook(true);
    r.tp.step(1);
    EXPECT_FALSE(f.dusk_mc->visible);
    // and the next day's dawn falls on the walkers again, whatever the night moved about
    r.playDay();
    s.endNight();
    s.startDay();
    r.tp.step(1);
    ASSERT_TRUE(f.dusk_mc->visible);
    for (int g = 0; g < CharaField::GUEST_SLOTS; ++g)
        EXPECT_GT(layer(f, f.dusk_mc), layer(f, f.guest(g))) << g;
    EXPECT_GT(layer(f, f.dusk_mc), layer(f, covers));
}

TEST(DayScreen, TheNightSkyShowsTheMoonAndStarsOfTheBuiltHeight) {
    RealScene r;
    CharaField& f = *r.scene().chara_field;
    auto* sky = dynamic_cast<platform::MovieClip*>(f.yoru_mc->getChildByName("sky"));
    auto* backdrop = dynamic_cast<platform::MovieClip*>(f.soto_mc->getChildByName("haikei"));
    ASSERT_NE(sky, nullptr);
    ASSERT_NE(backdrop, nullptr);
    for (int rooms : {2, 3, 8, 21, 36}) {
        SCOPED_TRACE(std::to_string(rooms) + " rooms");
        f.setSotoMc(rooms);
        EXPECT_EQ(sky->currentFrame(), backdrop->currentFrame()) << "the sky of the backdrop shown";
        EXPECT_EQ(sky->y, f.soto_mc->y);
        EXPECT_NE(sky->getChildByName("moon"), nullptr);
    }
}

TEST(DayScreen, TheCornerButtonsRideOnTheBoardWhereTheyCoverNoRoom) {
    RealScene r;
    StartScene& s = r.scene();
    // the board is drawn over the field, so what lies within it covers no room
    EXPECT_GT(s.getChildIndex(s.prm_board), s.getChildIndex(s.chara_field));
    const platform::Rect board = s.prm_board->getBounds(&s);
    for (const auto* b : {static_cast<platform::DisplayObject*>(s.sound_btn),
                          static_cast<platform::DisplayObject*>(s.speed_btn),
                          static_cast<platform::DisplayObject*>(s.pause_btn)}) {
        ASSERT_NE(b, nullptr);
        const platform::Rect box = b->getBounds(&s);
        EXPECT_LE(box.y + box.height, board.y + board.height) << b->name;
        EXPECT_GE(box.x, 0) << b->name;
        EXPECT_LE(box.x + box.width, 640) << b->name;
    }
}

TEST(DayScreen, RankPlatesByTier) {
    RealScene r;
    Room& room = *r.scene().chara_field->room(0);
    auto* plate = dynamic_cast<platform::MovieClip*>(room.rank_board);
    ASSERT_NE(plate, nullptr);
    auto* door = dynamic_cast<platform::MovieClip*>(room.door);
    ASSERT_NE(door, nullptr);
    auto picture = [&](const platform::MovieClip* clip, int type) {
        room._setType(type);
        for (const auto& c : clip->children())
            if (auto* p = dynamic_cast<platform::Picture*>(c.get())) return p->path();
        return std::string();
    };
    // the shut door grows finer with the plate; the dojo and the Japanese room slide theirs
    // shut, and the hidden room's way in is a bookcase swung back
    const struct {
        int type;
        const char* plate;
        const char* door;
    } cases[] = {{2, "wood", "door"},           {5, "wood", "door"},      {6, "bronze", "door_1"},
                 {9, "bronze", "door_1"},       {10, "silver", "door_2"}, {12, "silver", "door_2"},
                 {13, "silver", "door_hidden"}, {14, "gold", "door_3"},   {15, "gold", "door_slide_3"},
                 {17, "gold", "door_3"},        {18, "jewel", "door_4"},  {19, "jewel", "door_slide_4"},
                 {21, "jewel", "door_4"}};
    for (const auto& c : cases) {
        EXPECT_EQ(picture(plate, c.type), std::string("room/rank_") + c.plate + ".svg") << "type " << c.type;
        EXPECT_EQ(picture(door, c.type), std::string("room/") + c.door + ".svg") << "type " << c.type;
    }
}

// The day running, and the first room with the first guest of the pool to stand about in it.
class DayRoom : public testing::Test {
  protected:
    DayRoom() {
        s.endNight();
        s.startDay();
        g._set(0);
        g.freeMode = 1; // in its room, standing about
    }
    RealScene r;
    StartScene& s = r.scene();
    CharaField& f = *s.chara_field;
    Room& room = *f.room(0);
    Guest& g = *f.guest(0);
};

/// The anchor by which room `r`'s bed clip tells where its bed stands (its offset from the
/// authored place).
const platform::DisplayObject* bedAnchor(const Room& r) {
    const auto* bed = findChild<platform::DisplayObjectContainer>(r.futon_mc, "_in");
    return bed ? bed->getChildByName("at") : nullptr;
}
/// Where room `r`'s bed stands in the room: its clip's place and the offset its type gives it.
double bedX(const Room& r) {
    const auto* at = bedAnchor(r);
    return r.futon_mc->x + (at ? at->x : 0);
}
/// ...back against the wall (above the authored place) or out in the room (below it).
double bedY(const Room& r) {
    const auto* at = bedAnchor(r);
    return r.futon_mc->y + (at ? at->y : 0);
}

TEST_F(DayRoom, EachRoomTypeKeepsItsBedSleeperAndDoorTogetherAndSomeAreLaidOutTheOtherWay) {
    int bedsLeft = 0, bedsRight = 0, bedsBack = 0, bedsForward = 0;
    room._setType(2);
    const double pillow = room.sleepGuest->y - bedY(room); // the sleeper's head on the pillow
    for (int type = 2; type <= 21; ++type) {
        SCOPED_TRACE("type " + std::to_string(type));
        room._setType(type);
        room.startSleep(0);
        const double bed = bedX(room), bedMid = bedY(room);
        // the bed is drawn where its anchor says
        const auto* inner = findChild<platform::DisplayObjectContainer>(room.futon_mc, "_in");
        const auto* drawn = inner ? inner->getChildByName("bed") : nullptr;
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(room.futon_mc->x + drawn->x, bed);
        EXPECT_EQ(room.futon_mc->y + drawn->y, bedMid);
        EXPECT_EQ(room.sleepGuest->x, bed) << "the sleeper lies in the bed";
        EXPECT_EQ(room.sleepGuest->y, bedMid + pillow) << "with the head on its pillow";
        EXPECT_EQ(room.bed_effect->x, bed) << "the bed is made where it stands";
        EXPECT_EQ(room.bed_effect->y, bedMid);
        if (bedMid != room.futon_mc->y) (bedMid < room.futon_mc->y ? bedsBack : bedsForward) += 1;
        room.closeDoor();
        auto* door = dynamic_cast<platform::MovieClip*>(room.door);
        ASSERT_NE(door, nullptr);
        EXPECT_EQ(door->currentFrame(), type + 1) << "the type's own door";
        const platform::Rect d = room.door->getBounds(&room);
        const double doorMid = d.x + d.width / 2;
        // the door on the back wall's other half from the bed
        EXPECT_LT(doorMid * bed, 0) << "door at " << doorMid << ", bed at " << bed;
        (bed < 0 ? bedsLeft : bedsRight) += 1;
        room.endSleep();
        room.openDoor();
    }
    EXPECT_GE(bedsLeft, 5);
    EXPECT_GE(bedsRight, 5);
    // some beds stand back against the wall, some out in the room
    EXPECT_GE(bedsBack, 3);
    EXPECT_GE(bedsForward, 3);
}

TEST_F(DayRoom, EveryTypesDoorKeepsClearOfItsBedAndOfTheRankPlateOnEitherSideOfTheCorridor) {
    for (const int roomNo : {0, 1}) { // right of the corridor, and left of it
        Room& rm = *f.room(roomNo);
        for (int type = 2; type <= 21; ++type) {
            SCOPED_TRACE("room " + std::to_string(roomNo) + " type " + std::to_string(type));
            rm._setType(type);
            rm.closeDoor();
            // the pictures' faces: the door's lies 2 inside its picture, the plate's 4
            platform::Rect door = rm.door->getBounds(&f), plate = rm.rank_board->getBounds(&f);
            door = {door.x + 2, door.y + 2, door.width - 4, door.height - 4};
            plate = {plate.x + 4, plate.y + 4, plate.width - 8, plate.height - 8};
            const auto* bed = findChild<platform::DisplayObjectContainer>(rm.futon_mc, "_in");
            ASSERT_NE(bed, nullptr);
            const platform::Rect b = bed->getChildByName("bed")->getBounds(&f);
            const bool underPlate = door.x < plate.x + plate.width && plate.x < door.x + door.width &&
                                    door.y < plate.y + plate.height && plate.y < door.y + door.height;
            EXPECT_FALSE(underPlate) << "door x " << door.x << "..." << door.x + door.width;
            EXPECT_TRUE(door.x >= b.x + b.width || b.x >= door.x + door.width)
                << "door x " << door.x << "..." << door.x + door.width << ", bed " << b.x << "..."
                << b.x + b.width;
            // what makes a room itself shows on both sides of the corridor: the bed too
            EXPECT_LE(std::abs(bedX(rm)), 70);
            rm.openDoor();
        }
    }
}

TEST_F(DayRoom, AGuestBehindARaisedBedIsDrawnBehindItAndOneInFrontOrOnAFutonIsNot) {
    g.roomNo = 0;
    const auto* cover = f.bedCover(0);
    ASSERT_NE(cover, nullptr);
    // A cover drawn over a guest is only right above that guest.
    EXPECT_GT(f.getChildIndex(cover->parent()->parent()), f.getChildIndex(&g));
    const struct {
        int type;      // 4: a raised bed, 3: a futon on the floor
        double dx, dy; // the guest's feet from the bed's centre
        bool covered;
        bool inRoom = true;
    } cases[] = {
        {4, 0, -20, true},         // by the pillow: behind the bed (on the right in this type)
        {4, 40, 10, true},         // at its side, behind its foot end
        {4, 0, 55, false},         // in front of the foot end
        {4, 90, 0, false},         // clear of it
        {5, 0, -20, true},         // a bed on the left, back against the wall
        {5, 0, 38, false},         // in front of it
        {5, -90, 0, false},        // clear of it
        {14, 0, 20, true},         // a bed out in the room: behind its foot end where it stands
        {14, 0, 55, false},        // ...and in front of it
        {3, 0, -20, false},        // a futon is walked over
        {4, 0, -20, false, false}, // on its way in or out: the way runs in front of the bed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " at " + std::to_string(c.dx) + "," +
                     std::to_string(c.dy) + (c.inRoom ? "" : " on its way"));
        g.freeMode = c.inRoom ? 1 : 0;
        room._setType(c.type);
        room.visible = true;
        g.x = room.x + bedX(room) + c.dx;
        g.y = room.y + bedY(room) + c.dy;
        f.coverBeds();
        EXPECT_EQ(cover->visible, c.covered);
        if (c.covered) {
            EXPECT_EQ(cover->currentFrame(), room.futon_mc->currentFrame()) << "the room's own bed";
        }
    }
    // In bed the walking figure is hidden: nothing to cover.
    g.freeMode = 1;
    room._setType(4);
    g.x = room.x + bedX(room);
    g.y = room.y + room.futon_mc->y - 20;
    g._in->visible = false;
    f.coverBeds();
    EXPECT_FALSE(cover->visible);
}

/// The field rectangle of room `roomNo`'s furniture piece k's zone, or nothing.
std::optional<platform::Rect> furnitureZone(const CharaField& f, int roomNo, int k) {
    const auto* cover = f.furnitureCover(roomNo);
    const auto* zone = cover ? cover->getChildByName("behind_" + std::to_string(k)) : nullptr;
    if (!zone) return std::nullopt;
    return zone->getBounds(&f);
}

const platform::DisplayObject* furniturePiece(const CharaField& f, int roomNo, int k) {
    const auto* cover = f.furnitureCover(roomNo);
    return cover ? cover->getChildByName("front_" + std::to_string(k)) : nullptr;
}

TEST_F(DayRoom, TallFurnitureIsDrawnOverWhoeverStandsBehindIt) {
    Staff& staff = *f.staff(0);
    staff._set(0, 0);
    ASSERT_TRUE(staff.isActive());
    const auto* cover = f.furnitureCover(0);
    ASSERT_NE(cover, nullptr);
    // Drawn over the guests (and the staff, who are drawn below them).
    EXPECT_GT(f.getChildIndex(cover->parent()->parent()), f.getChildIndex(&g));
    EXPECT_GT(f.getChildIndex(&g), f.getChildIndex(&staff));
    enum class Who { Guest, OtherRoomsGuest, GuestOnItsWay, Staff };
    const struct {
        int type; // 12 (laid out the other way round): the armchair out in the room, feet
                  // behind it at x -107..-45, y -13..68; 7 (the same): the stove by the wall,
                  // x -99..-57, y -30..-16; 3: the stool, x 69..95, y 19..40
        Who who;
        double dx, dy; // the feet from the room's centre
        bool night;
        bool shown;
    } cases[] = {
        {12, Who::Guest, -76, 20, false, true},            // behind the armchair
        {12, Who::Guest, -50, -8, false, true},            // at its back corner
        {12, Who::Guest, -76, 80, false, false},           // in front of its front edge
        {12, Who::Guest, -130, 20, false, false},          // clear of it, to the side
        {12, Who::OtherRoomsGuest, -76, 20, false, false}, // not this room's guest
        {12, Who::Staff, -76, 20, false, true},            // a staff member behind it
        {12, Who::Staff, -76, 80, false, false},           // ...and in front of it
        {12, Who::Guest, -76, 20, true, false},            // at night
        {12, Who::GuestOnItsWay, -76, 20, false, false},   // walking in: in front of it
        {7, Who::Guest, -78, -20, false, true},            // behind the stove
        {7, Who::Guest, -78, 0, false, false},             // in front of it
        {3, Who::Guest, 82, 30, false, true},              // behind the stool
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " at " + std::to_string(c.dx) + "," +
                     std::to_string(c.dy) + (c.night ? " at night" : ""));
        room._setType(c.type);
        room.visible = true;
        const double fx = room.x + c.dx, fy = room.y + c.dy;
        const double away = room.x + 170; // in the room, behind nothing
        g.roomNo = c.who == Who::OtherRoomsGuest ? 1 : 0;
        g.freeMode = c.who == Who::GuestOnItsWay ? 0 : 1;
        g.x = c.who == Who::Staff ? away : fx;
        g.y = fy;
        staff.x = c.who == Who::Staff ? fx : away;
        staff.y = fy;
        f.setNightLook(c.night);
        f.coverFurniture();
        EXPECT_EQ(cover->currentFrame(), c.type + 1) << "the room's own furniture";
        const auto* piece = furniturePiece(f, 0, 0);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->visible, c.shown);
        // only the piece in front of the feet
        for (int k = 1; furniturePiece(f, 0, k); ++k)
            EXPECT_FALSE(furniturePiece(f, 0, k)->visible) << "piece " << k;
    }
    f.setNightLook(false);
    // Garbage lies in front of the furniture: drawn again over it while a piece shows.
    room._setType(12);
    g.roomNo = 0;
    staff.x = room.x + 170;
    f.setRoomGomi(0);
    const auto* garbage = f.garbageCover(0);
    ASSERT_NE(garbage, nullptr);
    EXPECT_EQ(garbage->parent(), cover->parent());
    EXPECT_GT(garbage->parent()->getChildIndex(garbage), cover->parent()->getChildIndex(cover));
    for (const bool behind : {true, false}) {
        g.x = room.x + (behind ? -76 : 170);
        g.y = room.y + 20;
        f.coverFurniture();
        EXPECT_EQ(garbage->visible, behind) << (behind ? "someone behind the armchair" : "nobody");
    }
    f.deleteRoomGomi(0);
    g.x = room.x - 76;
    f.coverFurniture();
    EXPECT_FALSE(garbage->visible) << "swept";
    // Renovated into a room without tall furniture: nothing left shown.
    room._setType(12);
    g.roomNo = 0;
    g.x = room.x - 76;
    g.y = room.y + 20;
    f.coverFurniture();
    ASSERT_TRUE(furniturePiece(f, 0, 0)->visible);
    s.roomTypeArray[0] = 1;
    f.reloadRoomType();
    EXPECT_EQ(cover->currentFrame(), 2);
    EXPECT_EQ(furniturePiece(f, 0, 0), nullptr);
}

TEST(DayScreen, ThroughADayEveryGuestBehindTallFurnitureHasItDrawnOverThem) {
    RealScene r;
    StartScene& s = r.scene();
    CharaField& f = *s.chara_field;
    // the first two rooms furnished: the armchair room and the hot room with its stove
    s.roomTypeArray[0] = 12;
    s.roomTypeArray[1] = 7;
    f.reloadRoomType();
    s.endNight();
    s.startDay();
    s.closeStartDayPop();
    s._speed();
    int behind = 0, frames = 0;
    for (; s.dayFlg == 1 && frames < 20000; ++frames) {
        r.tp.step(1);
        for (int room = 0; room < 2; ++room) {
            for (int k = 0; furnitureZone(f, room, k); ++k) {
                const platform::Rect z = *furnitureZone(f, room, k);
                bool someone = false;
                for (int i = 0; i < CharaField::GUEST_SLOTS; ++i) {
                    const Guest& g = *f.guest(i);
                    // in the room, not on its way in or out (the way runs in front of it all)
                    if (!g.isActive() || g.roomNo != room || g.freeMode != 1 || !g.visible || !g._in->visible)
                        continue;
                    if (g.x >= z.x && g.x < z.x + z.width && g.y >= z.y && g.y < z.y + z.height)
                        someone = true;
                }
                for (int i = 0; i < CharaField::STAFF_SLOTS; ++i) {
                    const Staff& st = *f.staff(i);
                    if (st.isActive() && st.visible && st.x >= z.x && st.x < z.x + z.width && st.y >= z.y &&
                        st.y < z.y + z.height)
                        someone = true;
                }
                behind += someone;
                EXPECT_EQ(furniturePiece(f, room, k)->visible, someone)
                    << "room " << room << " piece " << k << " frame " << frames;
            }
        }
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_GT(behind, 0) << "someone stood behind a piece in " << frames << " frames";
}

TEST(DayScreen, TheSpeedButtonRestsOnTheFrameOfTheSpeedInForce) {
    RealScene r;
    StartScene& s = r.scene();
    ASSERT_NE(s.speed_btn, nullptr);
    ASSERT_EQ(s.speed_btn->totalFrames(), 2);
    auto restsOn = [&](int frame) {
        for (int i = 0; i < 4; ++i) {
            r.tp.step(1);
            EXPECT_EQ(s.speed_btn->currentFrame(), frame) << "frame pass " << i;
        }
        EXPECT_FALSE(s.speed_btn->isPlaying());
    };
    restsOn(1); // at night, hidden
    s.endNight();
    s.startDay();
    s.closeStartDayPop();
    ASSERT_TRUE(s.speed_btn->visible);
    restsOn(1);
    s._speed();
    restsOn(2);
    s._speed();
    restsOn(1);
}

TEST(DayScreen, AMoneyFigureEarnedAtTheDeskRisesInFrontOfTheDesksSpeechBoardAndMovesWithTheField) {
    RealScene r;
    StartScene& s = r.scene();
    s.endNight();
    s.startDay();
    s.closeStartDayPop();
    CharaField& f = *s.chara_field;
    f.setRaitenKankaku(1);
    const PointEffect* figure = nullptr;
    for (int i = 0; i < 3000 && !figure; ++i) {
        r.tp.step(1);
        for (int k = 0; k < CharaField::TEN_EFF_SLOTS; ++k)
            if (f.tenEff(k)->isActive()) figure = f.tenEff(k);
    }
    ASSERT_NE(figure, nullptr) << "a guest paid at the desk";
    r.tp.step(8); // on its way up
    ASSERT_TRUE(figure->isActive());
    ASSERT_TRUE(s.serif_board->visible) << "the desk says its line as the figure rises";
    const platform::Rect seen = figure->getBounds(&s), board = s.serif_board->getBounds(&s);
    const bool overlap = seen.x < board.x + board.width && board.x < seen.x + seen.width &&
                         seen.y < board.y + board.height && board.y < seen.y + seen.height;
    ASSERT_TRUE(overlap) << seen.x << "," << seen.y << " " << board.x << "," << board.y;
    // as the player sees it: the board's last stroke is drawn before the figure's first
    int lastBoard = -1, firstFigure = -1;
    const auto& draws = r.tp.renderer.draws;
    for (int i = 0; i < static_cast<int>(draws.size()); ++i) {
        if (within(draws[i].object, s.serif_board)) lastBoard = i;
        if (firstFigure < 0 && within(draws[i].object, figure)) firstFigure = i;
    }
    ASSERT_GE(lastBoard, 0);
    ASSERT_GE(firstFigure, 0);
    EXPECT_LT(lastBoard, firstFigure);
    // and still over the dusk falling on the field
    EXPECT_LT(drawOrder(s, f.dusk_mc), drawOrder(s, figure));
    // it rises where it was earned, in the field, wherever the field stands
    for (double y : {0.0, 120.0}) {
        f.y = y;
        s.followField();
        EXPECT_NEAR(figure->getBounds(&s).y - figure->getBounds(&f).y, y, 0.01);
    }
}

} // namespace
} // namespace vako
