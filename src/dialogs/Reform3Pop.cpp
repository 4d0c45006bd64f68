/*
 * Asks for a last confirmation before a renovation. _open stores the room and both types and fills
 * the texts, and the two buttons then act through the scene. Nothing is changed or paid for here:
 * yes hands the room number and chosen type to reformRoom, while no only asks for this dialog to
 * close.
 */
#include "dialogs/Reform3Pop.hpp"

#include "data/GamePro.hpp"
#include "dialogs/PopPieces.hpp"
#include "inn/ClipUtil.hpp"
#include "inn/StartScene.hpp"

#include <cstdlib>

namespace vako {

using platform::MovieClip;
using platform::TextField;

Reform3Pop::Reform3Pop(platform::ClipLibrary& lib) {
    lib.build(*this, "Reform3Pop");
    stop();
    roomName_text = findChild<TextField>(this, "roomName_text");
    money_text = findChild<TextField>(this, "money_text");
    rank_text = findChild<TextField>(this, "rank_text");
    rate_text = findChild<TextField>(this, "rate_text");
    samune = findChild<MovieClip>(this, "samune");
    yes_btn = getChildByName("yes_btn");
    no_btn = getChildByName("no_btn");
    if (samune) samune->stop();
}

void Reform3Pop::_set(StartScene* parent) {
    parentMC = parent;
}

std::string Reform3Pop::rankLine(int now, int sel) {
    // Steps count type numbers, not differences between rank names: from type 5 to 3 gives 2 and
    // ランクDOWN, from 5 to 7 gives 2 and ランクUP. Equal types would read as 0 steps down, but the list
    // does not open this dialog for the room's own type.
    const int steps = std::abs(sel - now);
    return GamePro::getRoomRank(now) + "　→　" + GamePro::getRoomRank(sel) + " (" + std::to_string(steps) +
           (sel > now ? "ランクUP" : "ランクDOWN") + ")";
}

void Reform3Pop::_open(int no, int now, int sel) {
    roomNo = no;
    nowRoomTypeNo = now;
    selectRoomTypeNo = sel;
    pops::setText(roomName_text, GamePro::getRoomName(sel));
    pops::setText(money_text, std::to_string(GamePro::getReformMoneyArray(sel)) + "G");
    pops::setText(rank_text, rankLine(now, sel), sel > now ? UP_COLOUR : DOWN_COLOUR);
    pops::setText(rate_text, std::to_string(GamePro::getRoomRate(now)) + "G　→　" +
                                 std::to_string(GamePro::getRoomRate(sel)) + "G");
    stopAt(samune, sel - 1);
    pops::onDown(yes_btn, this, [this] { _yes_btn(); });
    pops::onDown(no_btn, this, [this] { _no_btn(); });
}

void Reform3Pop::_close() {
    pops::release(yes_btn, this);
    pops::release(no_btn, this);
}

void Reform3Pop::_yes_btn() {
    pops::click(parentMC);
    if (!parentMC) return;
    // Kept before closing: the scene's closing of this dialog comes first.
    const int no = roomNo;
    const int sel = selectRoomTypeNo;
    StartScene* scene = parentMC;
    // Closes the dialogs in the reverse of the order they open in: confirmation, list, room panel.
    // The renovation comes last, working from the local copies rather than from this dialog's
    // fields.
    scene->closeReform3Pop();
    scene->closeReform2Pop();
    scene->closeReformPop();
    scene->reformRoom(no, sel);
}

void Reform3Pop::_no_btn() {
    pops::click(parentMC);
    if (parentMC) parentMC->closeReform3Pop();
}

} // namespace vako
