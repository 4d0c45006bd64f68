/*
 * Drives a timeline whose frame scripts call back into the scene given by _set, first with the
 * room that _open stored and then to ask for closing.
 */
#include "dialogs/BlackoutPop.hpp"

#include "inn/StartScene.hpp"

namespace vako {

BlackoutPop::BlackoutPop(platform::ClipLibrary& lib) {
    lib.build(*this, "BlackoutPop");
    addFrameScript(END_ICHA_FRAME, [this] { endIchaRoom(); });
    addFrameScript(END_FRAME, [this] { endAnime(); });
    stop();
    visible = false;
}

void BlackoutPop::_set(StartScene* parent) {
    parentMC = parent;
}

void BlackoutPop::_open(int room) {
    // Stored before play starts, because endIchaRoom reads it at the middle frame.
    roomNo = room;
    visible = true;
    startAnime();
}

void BlackoutPop::startAnime() {
    gotoAndPlay(2);
}

void BlackoutPop::_close() {
    gotoAndStop(1);
    visible = false;
}

void BlackoutPop::endIchaRoom() {
    // Without a scene this step is skipped, yet the timeline plays on.
    if (!parentMC) return;
    parentMC->endIchaRoom(roomNo);
    parentMC->playSound(parentMC->stepSound, parentMC->soundTransform100);
}

void BlackoutPop::endAnime() {
    // Resting here until the scene closes it keeps a missing owner from looping the dark.
    stop();
    if (parentMC) parentMC->closeBlackoutPop();
}

} // namespace vako
