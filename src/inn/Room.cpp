#include "inn/Room.hpp"

#include "common/MyUtil.hpp"
#include "data/GamePro.hpp"
#include "inn/ClipUtil.hpp"

namespace vako {

using platform::DisplayObject;
using platform::DisplayObjectContainer;
using platform::MovieClip;
using platform::TextField;

Room::Room(platform::ClipLibrary& lib) {
    lib.build(*this, "Room");
    stop();
    haikei = findChild<MovieClip>(this, "haikei");
    futon_mc = findChild<MovieClip>(this, "futon_mc");
    rank_board = findChild<DisplayObjectContainer>(this, "rank_board");
    rank_text = findChild<TextField>(rank_board, "rank_text");
    if (!rank_text) rank_text = findChild<TextField>(this, "rank_text");
    door = getChildByName("door");
    gomi_mc = getChildByName("gomi_mc");
    souji_effect = findChild<MovieClip>(this, "souji_effect");
    bed_effect = findChild<MovieClip>(this, "bed_effect");
    sleepGuest = findChild<MovieClip>(this, "sleepGuest");
    ichaGuest = findChild<MovieClip>(this, "ichaGuest");
    gal = findChild<MovieClip>(this, "gal");
    zouchiku_mark = getChildByName("zouchiku_mark");

    if (sleepGuest) {
        m_sleepX = sleepGuest->x;
        m_sleepY = sleepGuest->y;
    }
    if (bed_effect) {
        m_bedEffectX = bed_effect->x;
        m_bedEffectY = bed_effect->y;
    }
    if (ichaGuest) m_ichaScaleX = ichaGuest->scaleX;
    if (gal) {
        m_galX = gal->x;
        m_galScaleX = gal->scaleX;
        m_galWidth = gal->width();
    }
    stopAt(haikei, 1);
    stopAt(futon_mc, 1);
    stopAt(sleepGuest, 1);
    stopAt(ichaGuest, 1);
    stopAt(gal, 1);
    stopAt(dynamic_cast<MovieClip*>(rank_board), 1);
    stopAt(dynamic_cast<MovieClip*>(door), 1);
    if (souji_effect) setupOneShot(*souji_effect);
    if (bed_effect) setupOneShot(*bed_effect);
    if (auto* g = dynamic_cast<MovieClip*>(gomi_mc)) g->stop();
    showObj(gomi_mc, false);
    showObj(sleepGuest, false);
    showObj(ichaGuest, false);
    showObj(gal, false);
    showObj(door, false);
    showObj(zouchiku_mark, false);
    showBed();
}

void Room::_set(CharaField* field, int no) {
    parentMC = field;
    roomNo = no;
    // Laid out from the authored positions, so that a second _set changes nothing.
    const bool odd = roomNo % 2 != 0;
    if (rank_board) rank_board->x = odd ? 65 : -195;
    if (ichaGuest) ichaGuest->scaleX = odd ? -m_ichaScaleX : m_ichaScaleX;
    if (gal) {
        gal->scaleX = odd ? -m_galScaleX : m_galScaleX;
        // Mirroring comes with a shift of one and a half widths: an authored x of 100 and a width
        // of 40 put it at 160 in an odd room.
        gal->x = odd ? m_galX + 1.5 * m_galWidth : m_galX;
    }
}

void Room::_setType(int type) {
    typeNo = type;
    stopAt(haikei, typeNo + 1);
    stopAt(futon_mc, typeNo + 1);
    showBed();
    bool hasBed = typeNo >= 2;
    showObj(rank_board, hasBed);
    // the plate's frames are the room types: wood up to gold, then jewelled for the named ranks
    stopAt(dynamic_cast<MovieClip*>(rank_board), typeNo + 1);
    showObj(futon_mc, hasBed);
    // The type's own layout: its door, and the sleeper and the bed effect where its bed stands,
    // to the side and back or forward (the bed clip's `at` is its offset from the authored place).
    stopAt(dynamic_cast<MovieClip*>(door), typeNo + 1);
    const auto* bed = futon_mc ? findChild<DisplayObjectContainer>(futon_mc, "_in") : nullptr;
    const DisplayObject* at = bed ? bed->getChildByName("at") : nullptr;
    const double dx = at ? at->x : 0, dy = at ? at->y : 0;
    if (sleepGuest) {
        sleepGuest->x = m_sleepX + dx;
        sleepGuest->y = m_sleepY + dy;
    }
    if (bed_effect) {
        bed_effect->x = m_bedEffectX + dx;
        bed_effect->y = m_bedEffectY + dy;
    }
    if (rank_text) {
        std::string rank = GamePro::getRoomRank(typeNo);
        rank_text->text = typeNo < 18 ? "ランク:" + rank : rank;
    }
}

void Room::setRoomGomi() {
    showObj(gomi_mc, true);
}

void Room::deleteRoomGomi() {
    showObj(gomi_mc, false);
    playFromSecond(souji_effect);
}

void Room::bedUsed() {
    m_bedUsed = true;
    showBed();
}

void Room::bedMake() {
    m_bedUsed = false;
    showBed();
    playFromSecond(bed_effect);
}

void Room::startSleep(int charaType) {
    // Guest types count from 0 and frames from 1, so type 0 is frame 1.
    stopAt(sleepGuest, charaType + 1);
    showObj(sleepGuest, true);
    m_bedUsed = false; // a sleeper lies in a made bed
    showBed();
}

// Leaves the bed as it is; a used bed has to be reported through bedUsed.
void Room::endSleep() {
    showObj(sleepGuest, false);
}

void Room::startIcha(int charaType) {
    stopAt(ichaGuest, charaType + 1);
    stopAt(gal, MyUtil::xGetRandom(1, GAL_TYPE_MAX));
    // Only hidden, with its frame kept, so that endIcha can bring the same sleeper back.
    showObj(sleepGuest, false);
    showObj(ichaGuest, true);
    showObj(gal, true);
    ichaFlg = 1;
}

void Room::endIcha() {
    // Without this check a call outside the couple scene would show a sleeper in a room that may
    // have none.
    if (ichaFlg != 1) return;
    showObj(sleepGuest, true);
    showObj(ichaGuest, false);
    showObj(gal, false);
    ichaFlg = 0;
}

void Room::closeDoor() {
    showObj(door, true);
}

void Room::openDoor() {
    showObj(door, false);
}

void Room::showBed() {
    if (!futon_mc) return;
    // The bed's inner clip may differ per type frame, so look it up each time.
    stopAt(findChild<MovieClip>(futon_mc, "_in"), m_bedUsed ? 2 : 1);
}

} // namespace vako
