// The field built from the game's own art finds every piece it drives, with the frames it
// relies on (the fixtures stand in for the art everywhere else).
#include "inn/CharaField.hpp"
#include "inn/Guest.hpp"
#include "inn/PointEffect.hpp"
#include "inn/Room.hpp"
#include "inn/Shujinkou.hpp"
#include "inn/SmallClips.hpp"
#include "inn/Staff.hpp"
#include "platform/testing.hpp"

#include <gtest/gtest.h>

namespace vako::inntest {
namespace {

// Builds the field from the real art and checks in turn its fixed points and scenery, each of the
// 36 rooms, then one guest, staff member, innkeeper and point effect built on their own. A piece
// that is dereferenced further on is guarded with ASSERT, which ends the whole test at the first
// gap; the others use EXPECT, so a single run can list several missing pieces.
TEST(FieldArt, EveryDrivenPieceIsThere) {
    platform::ClipLibrary lib(VAKO_ASSETS_DIR);
    // Without the art the test counts as skipped, not failed.
    if (!lib.has("CharaField")) GTEST_SKIP() << "no field art";
    registerInnClasses(lib);
    CharaField field(lib);
    EXPECT_NE(field.enter_point, nullptr);
    EXPECT_NE(field.front_point, nullptr);
    EXPECT_NE(field.rouka_point, nullptr);
    ASSERT_NE(field.front, nullptr);
    EXPECT_NE(field.front->getChildByName("ch"), nullptr);
    ASSERT_NE(field.soto_mc, nullptr);
    auto* soto = dynamic_cast<platform::MovieClip*>(field.soto_mc->getChildByName("haikei"));
    ASSERT_NE(soto, nullptr);
    // The scenery moves on one frame for every two rooms: 3 rooms show frame 2, and 35 or 36 rooms
    // show frame 18, the last one needed.
    EXPECT_EQ(soto->totalFrames(), 18);
    for (int i = 0; i < 7; ++i)
        EXPECT_NE(field.soto_mc->getChildByName("mst" + std::to_string(i)), nullptr) << i;
    for (int i = 0; i < 8; ++i)
        EXPECT_NE(field.staffPoints[i], nullptr) << i;
    // Integer division pairs the rooms into floors: 4 and 5 both give 4 / 2 = 5 / 2 = 2, so both
    // lie 400 above room 0.
    for (int i = 0; i < 36; ++i) {
        SCOPED_TRACE(i);
        Room* r = field.room(i);
        ASSERT_NE(r, nullptr);
        ASSERT_NE(r->haikei, nullptr);
        EXPECT_EQ(r->haikei->totalFrames(), 22);
        ASSERT_NE(r->futon_mc, nullptr);
        EXPECT_EQ(r->futon_mc->totalFrames(), 22);
        EXPECT_NE(r->rank_board, nullptr);
        EXPECT_NE(r->rank_text, nullptr);
        EXPECT_NE(r->door, nullptr);
        EXPECT_NE(r->gomi_mc, nullptr);
        EXPECT_NE(r->souji_effect, nullptr);
        EXPECT_NE(r->bed_effect, nullptr);
        ASSERT_NE(r->sleepGuest, nullptr);
        // The sleeper's frame is the guest type plus 1, so type 23, the VIP, needs frame 24.
        EXPECT_EQ(r->sleepGuest->totalFrames(), 24);
        ASSERT_NE(r->ichaGuest, nullptr);
        EXPECT_EQ(r->ichaGuest->totalFrames(), 24);
        ASSERT_NE(r->gal, nullptr);
        EXPECT_EQ(r->gal->totalFrames(), 4);
        EXPECT_NE(r->zouchiku_mark, nullptr);
        // Floors of two, 200 apart, upwards; even rooms right of the corridor.
        EXPECT_EQ(field.getRoomY(i), field.getRoomY(0) - 200 * (i / 2));
        if (i % 2 == 0) {
            EXPECT_GT(field.getRoomX(i), field.graph().pointPos(2).x);
        } else {
            EXPECT_LT(field.getRoomX(i), field.graph().pointPos(2).x);
        }
        // The bed's made and used frames exist for every type with a bed.
        for (int type = 2; type < 22; ++type) {
            r->_setType(type);
            // Fetched again after each _setType, because the bed inside futon_mc may differ from
            // type to type. Frame 2 is the used bed, hence at least two frames.
            auto* bed = dynamic_cast<platform::MovieClip*>(r->futon_mc->getChildByName("_in"));
            ASSERT_NE(bed, nullptr) << "type " << type;
            EXPECT_GE(bed->totalFrames(), 2) << "type " << type;
        }
    }
    Guest guest(lib);
    for (int type = 0; type < 24; ++type) {
        SCOPED_TRACE(type);
        // One guest is taken through all the types, so its pieces are checked again after every
        // change of frame.
        guest._set(type);
        EXPECT_EQ(guest.currentFrame(), type + 1);
        ASSERT_NE(guest._in, nullptr);
        EXPECT_EQ(guest._in->totalFrames(), 4);
        EXPECT_NE(guest.souji_fukidashi, nullptr);
        EXPECT_NE(guest.food_fukidashi, nullptr);
        EXPECT_NE(guest.souji_fukidashi->getChildByName("gauge"), nullptr);
        EXPECT_NE(guest.food_fukidashi->getChildByName("gauge"), nullptr);
        EXPECT_NE(guest.fuman_fukidashi, nullptr);
        EXPECT_NE(guest.hoshi_fukidashi, nullptr);
        EXPECT_NE(guest.food, nullptr);
        EXPECT_NE(guest.kiku_btn, nullptr);
    }
    Staff staff(lib);
    EXPECT_EQ(staff.totalFrames(), 4);
    Shujinkou ch(lib);
    EXPECT_EQ(ch.totalFrames(), 4);
    PointEffect tenEff(lib);
    EXPECT_EQ(tenEff.totalFrames(), 48);
    EXPECT_NE(tenEff.point_text, nullptr);
    EXPECT_NE(tenEff.kage_text, nullptr);
}

} // namespace
} // namespace vako::inntest
