/*
 * Shows the front desk's latest lines and clears them after a spell without a new one. dispStr
 * fills the fields and restarts the count, and play_loop advances it until delBoard empties the
 * board.
 */
#include "dialogs/SerifBoard.hpp"

#include "inn/ClipUtil.hpp"
#include "inn/StartScene.hpp"

namespace vako {

SerifBoard::SerifBoard(platform::ClipLibrary& lib) {
    lib.build(*this, "SerifBoard");
    msg1 = findChild<platform::TextField>(this, "msg1");
    msg2 = findChild<platform::TextField>(this, "msg2");
    msg3 = findChild<platform::TextField>(this, "msg3");
    msg4 = findChild<platform::TextField>(this, "msg4");
    setMouseOff(*this);
    stop();
    _ini();
}

void SerifBoard::_set(StartScene* parent) {
    parentMC = parent;
}

void SerifBoard::_ini() {
    delBoard();
    dispCnt = DISP_CNT_MAX + 1;
}

void SerifBoard::dispStr(const std::string& str) {
    if (parentMC) parentMC->playSound(parentMC->hanasuSound, parentMC->soundTransform100);
    platform::TextField* const order[] = {msg4, msg3, msg2, msg1};
    bool placed = false;
    // The first line lands in msg4 and the fourth in msg1. A fifth then pushes msg4's text out and
    // takes msg1, so msg1 holds the newest line once the board is full.
    for (auto* line : order) {
        if (line && line->text.empty()) {
            line->text = str;
            placed = true;
            break;
        }
    }
    if (!placed && msg1 && msg2 && msg3 && msg4) {
        msg4->text = msg3->text;
        msg3->text = msg2->text;
        msg2->text = msg1->text;
        msg1->text = str;
    }
    dispCnt = 0;
    visible = true;
}

void SerifBoard::play_loop() {
    if (dispCnt < DISP_CNT_MAX) {
        ++dispCnt;
    } else if (dispCnt == DISP_CNT_MAX) {
        // Stepping the count past the limit makes this clearing happen once; later ticks do
        // nothing until dispStr sets it to 0.
        delBoard();
        ++dispCnt;
    }
}

void SerifBoard::delBoard() {
    for (auto* line : {msg1, msg2, msg3, msg4})
        if (line) line->text.clear();
    visible = false;
}

} // namespace vako
