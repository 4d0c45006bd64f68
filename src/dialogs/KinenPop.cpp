#include "dialogs/KinenPop.hpp"

#include "data/GamePro.hpp"
#include "dialogs/PopUtil.hpp"
#include "inn/StartScene.hpp"

namespace vako {

KinenPop::KinenPop(platform::ClipLibrary& lib) {
    lib.build(*this, "KinenPop");
    totalGuest_text = findChild<platform::TextField>(this, "totalGuest_text");
    money_text = findChild<platform::TextField>(this, "money_text");
    close_btn = findChild<PopButton>(this, "close_btn");
    gotoAndStop(1);
    visible = false;
}

void KinenPop::_set(StartScene* parent) {
    parentMC = parent;
}

void KinenPop::_open(int kinen) {
    kinenNo = kinen;
    totalGuest = GamePro::getKinenTotalGuest(kinenNo);
    money = totalGuest * 10;
    pop::setText(totalGuest_text, std::to_string(totalGuest) + "にん");
    pop::setText(money_text,
                 "きねんの おいわいきんが とどいた！\n" + std::to_string(money) + "Gをてにいれた！");
    // No click sound: the coins ring when the money comes in.
    if (close_btn) close_btn->wire([this] { _close_btn(); });
    visible = true;
}

void KinenPop::_close() {
    if (close_btn) close_btn->release();
    visible = false;
}

void KinenPop::_close_btn() {
    if (!parentMC) return;
    const int paid = money;
    StartScene* scene = parentMC;
    scene->closeKinenPop();
    // Saved at once, so that the celebration money survives leaving the game right away.
    scene->addMoney(paid);
    scene->saveMoneyData();
    pop::play(scene->coinSound, scene->soundTransform150);
    pop::play(scene->vipCoinSound, scene->soundTransform250);
}

} // namespace vako
