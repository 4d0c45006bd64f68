#include "dialogs/ReformPop.hpp"

#include "data/GamePro.hpp"
#include "dialogs/PopPieces.hpp"
#include "inn/ClipUtil.hpp"
#include "inn/Room.hpp"
#include "inn/StartScene.hpp"

namespace vako {

using platform::TextField;

ReformPop::ReformPop(platform::ClipLibrary& lib) {
    lib.build(*this, "ReformPop");
    // The appearance plays once and rests on its last frame.
    addFrameScript(totalFrames(), [this] { stop(); });
    stop();
    // Touches on the panel's background reach the field; its buttons still take them.
    mouseEnabled = false;
    roomNo_text = findChild<TextField>(this, "roomNo_text");
    roomName_text = findChild<TextField>(this, "roomName_text");
    rate_text = findChild<TextField>(this, "rate_text");
    roomRank_text = findChild<TextField>(this, "roomRank_text");
    stat_text = findChild<TextField>(this, "stat_text");
    reform_btn = getChildByName("reform_btn");
    close_btn = getChildByName("close_btn");
    room = findChild<Room>(this, "room");
    if (room) {
        // The preview room is set up with no scene behind it.
        room->_set(nullptr, 0);
        // The preview is a picture: the field behind takes what it would have caught.
        setMouseOff(*room);
    }
}

void ReformPop::_set(StartScene* parent) {
    parentMC = parent;
}

void ReformPop::_open(int no, int typeNo, int guestType) {
    // A clip with a single frame has no appearance to play, so it stays where it is.
    if (totalFrames() >= 2) gotoAndPlay(2);
    roomNo = no;
    roomTypeNo = typeNo;
    guestTypeNo = guestType;
    // No real status equals -1, so the first setInfo counts as a change and sets up the preview,
    // even if the status matches that of the room shown before.
    stat = -1;
    if (room) {
        room->_setType(roomTypeNo);
        // Clears the sleeper left by the previous room; setInfo leaves the preview alone for a
        // room without a bed, so it would not do this.
        room->endSleep();
        showObj(room->rank_board, false);
    }
    pops::setText(roomNo_text, pops::roomLabel(roomNo));
    // Types 0 and 1 have no rate or rank to show; statusOf reports the same types as having no
    // bed.
    if (roomTypeNo < 2) {
        pops::setText(roomName_text, "タイプ：なにもないへや");
        pops::setText(rate_text, "宿泊料：---G");
        pops::setText(roomRank_text, "ランク：---");
    } else {
        pops::setText(roomName_text, "タイプ：" + GamePro::getRoomName(roomTypeNo));
        pops::setText(rate_text, "宿泊料：" + std::to_string(GamePro::getRoomRate(roomTypeNo)) + "G");
        pops::setText(roomRank_text, "ランク：" + GamePro::getRoomRank(roomTypeNo));
    }
    pops::onDown(close_btn, this, [this] { _close_btn(); });
    pops::onDown(reform_btn, this, [this] { _reform_btn(); });
}

void ReformPop::_close() {
    pops::release(close_btn, this);
    pops::release(reform_btn, this);
    gotoAndStop(1);
}

// The type is tested first, so type 1 gives STAT_NOBED whatever the other values are. The bed
// counts only when roomStat is 0: type 5 with bed 1 is STAT_CLEANING, with bed 0 STAT_EMPTY. A
// roomStat other than 0, 1 or 2 falls through to STAT_CHECKOUT.
int ReformPop::statusOf(int roomTypeNo, int roomStat, int roomBed) {
    if (roomTypeNo <= 1) return STAT_NOBED;
    if (roomStat == 0) return roomBed != 0 ? STAT_CLEANING : STAT_EMPTY;
    if (roomStat == 1) return STAT_CHECKIN;
    if (roomStat == 2) return STAT_STAY;
    return STAT_CHECKOUT;
}

std::string ReformPop::statText(int s) {
    switch (s) {
    case STAT_NOBED:
        return "ベッドがありません";
    case STAT_STAY:
        return "【宿泊中】";
    case STAT_EMPTY:
        return "【空室】";
    case STAT_CLEANING:
        return "【準備中】";
    case STAT_CHECKIN:
        return "【チェックイン】";
    case STAT_CHECKOUT:
        return "【チェックアウト】";
    default:
        return "";
    }
}

// Light tints of red and green: the strip under the status is dark wood, on which pure red
// sinks and pure green glares.
std::uint32_t ReformPop::statColour(int s) {
    switch (s) {
    case STAT_NOBED:
    case STAT_CLEANING:
        return STAT_RED;
    case STAT_EMPTY:
        return 0xFFFFFF;
    default:
        return STAT_GREEN;
    }
}

void ReformPop::setInfo(int s) {
    // An unknown status is ignored, so the last valid line stays on show.
    if (s < STAT_NOBED || s > STAT_CHECKOUT) return;
    // Compared before stat is overwritten; afterwards the two would always be equal.
    const bool changed = s != stat;
    stat = s;
    pops::setText(stat_text, statText(s), statColour(s));
    // Only a change touches the preview, so a status fed every tick costs nothing.
    if (!changed || !room || s == STAT_NOBED) return;
    // Guest types run from 0 to 23 here. With anything else, such as the default -1, the line
    // still says the room is occupied but the preview bed stays empty.
    if (s == STAT_STAY && guestTypeNo >= 0 && guestTypeNo < 24) {
        room->startSleep(guestTypeNo);
    } else {
        room->endSleep();
    }
}

void ReformPop::_close_btn() {
    pops::click(parentMC);
    if (parentMC) parentMC->closeReformPop();
}

void ReformPop::_reform_btn() {
    pops::click(parentMC);
    if (parentMC) parentMC->openReform2Pop(roomNo);
}

} // namespace vako
