/*
 * Runs the purchase of one more staff member as a chain of steps. _open shows the head count and
 * price, _fuyasu_btn checks the money and opens the confirmation, and _yes_btn pays for the hire
 * and starts the notice. When the notice reaches its end frame it calls closeKakunin2Pop, which
 * takes everything down. m_hiring spans the time from yes to that call, and the button handlers
 * return early while it is set.
 */
#include "dialogs/KoyouPop.hpp"

#include "data/GamePro.hpp"
#include "dialogs/PopPieces.hpp"
#include "inn/ClipUtil.hpp"
#include "inn/StartScene.hpp"

namespace vako {

using platform::DisplayObject;
using platform::MovieClip;
using platform::TextField;

// ---- HiredPopup ----

HiredPopup::HiredPopup(platform::ClipLibrary& lib) {
    lib.build(*this, "HiredPopup");
    staffNum_text = findChild<TextField>(this, "staffNum_text");
    // Arriving at frame 1 stops and hides the notice, so a timeline that comes back round cannot
    // replay itself.
    addFrameScript(1, [this] {
        stop();
        visible = false;
    });
    addFrameScript(2, [this] { visible = true; });
    addFrameScript(END_FRAME, [this] {
        stop();
        // The owner does the clean-up here: it rewinds this clip, ends the hiring state and has
        // the scene close the dialog.
        if (parentMC) parentMC->closeKakunin2Pop();
    });
    gotoAndStop(1);
    visible = false;
}

void HiredPopup::_set(KoyouPop* parent) {
    parentMC = parent;
}

void HiredPopup::play2() {
    visible = true;
    gotoAndPlay(2);
}

// ---- KoyouPop ----

KoyouPop::KoyouPop(platform::ClipLibrary& lib) {
    lib.build(*this, "KoyouPop");
    stop();
    for (int i = 0; i < STAFF_MAX; ++i)
        staff[i] = getChildByName("staff" + std::to_string(i + 1));
    staffNum_text = findChild<TextField>(this, "staffNum_text");
    fuyasu_btn = getChildByName("fuyasu_btn");
    // The cast yields null when the button is absent or is not a movie clip.
    money_text = findChild<TextField>(dynamic_cast<MovieClip*>(fuyasu_btn), "money_text");
    info_text = findChild<TextField>(this, "info_text");
    close_btn = getChildByName("close_btn");
    kakunin_pop = findChild<MovieClip>(this, "kakunin_pop");
    kakunin_money_text = findChild<TextField>(kakunin_pop, "money_text");
    yes_btn = kakunin_pop ? kakunin_pop->getChildByName("yes_btn") : nullptr;
    no_btn = kakunin_pop ? kakunin_pop->getChildByName("no_btn") : nullptr;
    kakunin2_pop = findChild<HiredPopup>(this, "kakunin2_pop");
    if (kakunin2_pop) kakunin2_pop->_set(this);
    waku1 = getChildByName("waku1");
    waku2 = getChildByName("waku2");
    ad_chara = getChildByName("ad_chara");
    showObj(kakunin_pop, false);
}

void KoyouPop::_set(StartScene* parent) {
    parentMC = parent;
}

void KoyouPop::_open(int s) {
    stat = 1;
    // Clears any state left by an earlier opening, so that the buttons answer again and neither
    // the confirmation nor the notice is still showing.
    m_hiring = false;
    showObj(kakunin_pop, false);
    if (kakunin2_pop) {
        kakunin2_pop->gotoAndStop(1);
        kakunin2_pop->visible = false;
    }
    staffNum = s;
    pops::onDown(close_btn, this, [this] { _close_btn(); });
    pops::onDown(fuyasu_btn, this, [this] { _fuyasu_btn(); });
    // The price is looked up by the current head count and kept, so the check, the confirmation
    // text and the payment all use the same figure.
    fuyasuHiyou = GamePro::getStaffHiyouArray(staffNum);
    // With a staffNum of 3, staff[0] to staff[2] show and the other five are hidden.
    for (int i = 0; i < STAFF_MAX; ++i)
        showObj(staff[i], i < staffNum);
    pops::setText(staffNum_text, "げんざいのスタッフ：" + std::to_string(staffNum) + "めい");
    pops::setText(money_text, std::to_string(fuyasuHiyou) + "G");
    if (staffNum >= STAFF_MAX) {
        showObj(fuyasu_btn, false);
        pops::setText(info_text, "これいじょう ふやせません");
    } else {
        showObj(fuyasu_btn, true);
        pops::setText(info_text, "");
    }
    // Sets the advert character at once, without waiting for the next tick.
    play_loop();
}

void KoyouPop::_close() {
    stat = 0;
    m_hiring = false;
    pops::release(close_btn, this);
    pops::release(fuyasu_btn, this);
    pops::release(yes_btn, this);
    pops::release(no_btn, this);
}

void KoyouPop::play_loop() {
    if (stat != 1) return;
    const bool framed = (waku1 && waku1->visible) || (waku2 && waku2->visible);
    showObj(ad_chara, framed);
}

void KoyouPop::_close_btn() {
    if (m_hiring) return;
    pops::click(parentMC);
    if (parentMC) parentMC->closeKoyouPop();
}

void KoyouPop::_fuyasu_btn() {
    // Repeats the limit that _open expresses by hiding the button, so no ninth hire can start from
    // here.
    if (m_hiring || staffNum >= STAFF_MAX) return;
    pops::click(parentMC);
    if (parentMC && parentMC->checkBuy(fuyasuHiyou)) {
        openKakuninPop();
    } else if (parentMC) {
        // The dialog stays open beneath the animation.
        parentMC->openFusokuPop();
    }
}

void KoyouPop::openKakuninPop() {
    showObj(kakunin_pop, true);
    pops::setText(kakunin_money_text, std::to_string(fuyasuHiyou) + "Gでスタッフを\nひとりふやしますか？");
    pops::onDown(yes_btn, this, [this] { _yes_btn(); });
    pops::onDown(no_btn, this, [this] { _no_btn(); });
}

void KoyouPop::closeKakuninPop() {
    pops::release(yes_btn, this);
    pops::release(no_btn, this);
    showObj(kakunin_pop, false);
}

void KoyouPop::_no_btn() {
    if (m_hiring) return;
    pops::click(parentMC);
    closeKakuninPop();
}

void KoyouPop::_yes_btn() {
    if (m_hiring) return;
    // One hire per confirmation: nothing in the dialog answers until the notice ends.
    m_hiring = true;
    pops::release(yes_btn, this);
    pops::release(no_btn, this);
    pops::click(parentMC);
    // staffNum still holds the count from before the hire, and the notice adds one: 3 staff are
    // announced as 4.
    openKakunin2Pop(staffNum);
    StartScene* scene = parentMC;
    if (!scene) return;
    scene->addStaff(1);
    scene->addMoney(-fuyasuHiyou);
    // Saving comes after both changes, once the new staff member and the payment are in the scene.
    scene->saveMoneyData();
    if (scene->buySound && scene->soundTransform100) scene->buySound->play(scene->soundTransform100->volume);
}

void KoyouPop::openKakunin2Pop(int s) {
    if (!kakunin2_pop) return;
    pops::setText(kakunin2_pop->staffNum_text, "スタッフが" + std::to_string(s + 1) + "めいになりました。");
    kakunin2_pop->play2();
}

void KoyouPop::closeKakunin2Pop() {
    if (kakunin2_pop) {
        kakunin2_pop->gotoAndStop(1);
        kakunin2_pop->visible = false;
    }
    closeKakuninPop();
    // Cleared before the scene is asked to close, so the dialog is no longer in its hiring state
    // by then.
    m_hiring = false;
    if (parentMC) parentMC->closeKoyouPop();
}

} // namespace vako
