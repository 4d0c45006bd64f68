/*
 * Runs a room extension through three clips: the offer with its price, the notice after building
 * and the notice of too little money. The offer's yes button asks the scene whether the price can
 * be paid and opens one of the other two. Each clip closes by calling the scene, and its own
 * _close releases its listeners or rewinds it.
 */
#include "dialogs/ZouchikuPop.hpp"

#include "data/GamePro.hpp"
#include "dialogs/PopPieces.hpp"
#include "inn/ClipUtil.hpp"
#include "inn/StartScene.hpp"

namespace vako {

using platform::TextField;

// ---- ZouchikuPop ----

ZouchikuPop::ZouchikuPop(platform::ClipLibrary& lib) {
    lib.build(*this, "ZouchikuPop");
    stop();
    roomNo_text = findChild<TextField>(this, "roomNo_text");
    money_text = findChild<TextField>(this, "money_text");
    yes_btn = getChildByName("yes_btn");
    close_btn = getChildByName("close_btn");
}

void ZouchikuPop::_set(StartScene* parent) {
    parentMC = parent;
}

void ZouchikuPop::_open(int no) {
    roomNo = no;
    // Looked up once per opening, so the price charged on yes is the one shown.
    money = GamePro::getZouchikuMoneyArray(roomNo);
    pops::setText(roomNo_text, pops::roomLabel(roomNo));
    pops::setText(money_text, std::to_string(money) + "G");
    pops::onDown(yes_btn, this, [this] { _yes_btn(); });
    pops::onDown(close_btn, this, [this] { _close_btn(); });
}

void ZouchikuPop::_close() {
    pops::release(yes_btn, this);
    pops::release(close_btn, this);
}

void ZouchikuPop::_close_btn() {
    pops::click(parentMC);
    if (parentMC) parentMC->closeZouchikuPop();
}

void ZouchikuPop::_yes_btn() {
    StartScene* scene = parentMC;
    if (!scene) return;
    // Scene and price are copied so that the steps after closing do not depend on this dialogue's
    // fields.
    const int price = money;
    if (scene->checkBuy(price)) {
        // No click: the scene plays the building sound.
        scene->closeZouchikuPop();
        scene->zouchiku(price);
        scene->openZouchikugoPop();
    } else {
        pops::click(scene);
        scene->closeZouchikuPop();
        scene->openFusokuPop();
    }
}

// ---- ZouchikugoPop ----

ZouchikugoPop::ZouchikugoPop(platform::ClipLibrary& lib) {
    lib.build(*this, "ZouchikugoPop");
    // The appearance plays once and rests on its last frame.
    addFrameScript(totalFrames(), [this] { stop(); });
    stop();
    roomNum_text = findChild<TextField>(this, "roomNum_text");
}

void ZouchikugoPop::_set(StartScene* parent) {
    parentMC = parent;
}

void ZouchikugoPop::_open(int roomNum) {
    // Frame 1 is the resting state, so the appearance starts at frame 2. A clip with a single
    // frame just stays on it.
    if (totalFrames() >= 2) gotoAndPlay(2);
    pops::setText(roomNum_text, "げんざいのへやすう：" + std::to_string(roomNum) + "へや");
    pops::onDown(this, this, [this] {
        if (parentMC) parentMC->closeZouchikugoPop();
    });
}

void ZouchikugoPop::_close() {
    pops::release(this, this);
    // Rewinds the appearance after the release, leaving the clip at rest until the next opening.
    gotoAndStop(1);
}

// ---- FusokuPop ----

FusokuPop::FusokuPop(platform::ClipLibrary& lib) {
    lib.build(*this, "FusokuPop");
    setMouseOff(*this);
    // The timeline closes this notice by itself: startAnime plays from frame 2, and reaching
    // END_FRAME runs endAnime.
    addFrameScript(END_FRAME, [this] { endAnime(); });
    gotoAndStop(1);
}

void FusokuPop::_set(StartScene* parent) {
    parentMC = parent;
}

// Does nothing with the room number; the notice begins with startAnime.
void FusokuPop::_open(int /*roomNo*/) {}

void FusokuPop::_close() {
    gotoAndStop(1);
}

void FusokuPop::startAnime() {
    gotoAndPlay(2);
}

void FusokuPop::endAnime() {
    // Stops before telling the scene, so the clip does not play on past its end frame.
    stop();
    if (parentMC) parentMC->closeFusokuPop();
}

} // namespace vako
