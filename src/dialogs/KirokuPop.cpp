/*
 * Shows the player's records and offers a replay of the opening story. The scene pointer and the
 * shared completion records come in through _set, which has to run before _open for the figures to
 * be filled in. _open copies the numbers from the scene, writes the texts, arms the buttons and
 * starts the advert; _close undoes this. The play time is pushed in from outside through
 * dispPlayTime, and stat decides whether it is written. The advert slot belongs to the scene's
 * host, so each advert call goes through parentMC->parentMC and does nothing when either is null.
 */
#include "dialogs/KirokuPop.hpp"

#include "common/AdSlot.hpp"
#include "dialogs/PopUtil.hpp"
#include "inn/StartScene.hpp"

#include <cmath>
#include <cstdio>

namespace vako {

KirokuPop::KirokuPop(platform::ClipLibrary& lib) {
    lib.build(*this, "KirokuPop");
    money_text = findChild<platform::TextField>(this, "money_text");
    roomNum_text = findChild<platform::TextField>(this, "roomNum_text");
    staff_text = findChild<platform::TextField>(this, "staff_text");
    totalGuest_text = findChild<platform::TextField>(this, "totalGuest_text");
    compPer_text = findChild<platform::TextField>(this, "compPer_text");
    playTime_text = findChild<platform::TextField>(this, "playTime_text");
    close_btn = findChild<PopButton>(this, "close_btn");
    op_btn = findChild<PopButton>(this, "op_btn");
    kakunin_pop = findChild<platform::MovieClip>(this, "kakunin_pop");
    yes_btn = findChild<PopButton>(kakunin_pop, "yes_btn");
    no_btn = findChild<PopButton>(kakunin_pop, "no_btn");
    ad_300_250 = getChildByName("ad_300_250");
    // The marker only tells where the advert goes (a layout shows every child it builds).
    showObj(ad_300_250, false);
    showObj(kakunin_pop, false);
    gotoAndStop(1);
    visible = false;
}

// Keeps the address of the records, not a copy, so the array must outlive the dialog; each _open
// then reads its current contents.
void KirokuPop::_set(StartScene* parent, std::array<int, SERIF_NUM_MAX>& records) {
    parentMC = parent;
    serifCompArray = &records;
}

void KirokuPop::_open() {
    stat = 1;
    // These are snapshots: a change in the scene while the dialog is open shows only at the next
    // _open.
    if (parentMC) {
        money = parentMC->money;
        roomNum = parentMC->roomNum;
        totalGuest = parentMC->totalGuest;
        staffNum = parentMC->staffNum;
    }
    pop::setText(money_text, "しょじきん：" + std::to_string(money) + "Ｇ");
    pop::setText(roomNum_text, "へやすう：" + std::to_string(roomNum) + "へや");
    pop::setText(staff_text, "スタッフ：" + std::to_string(staffNum) + "めい");
    pop::setText(totalGuest_text, "りようしゃごうけい：" + std::to_string(totalGuest) + "めい");
    if (serifCompArray)
        pop::setText(compPer_text, "ぬすみぎきコンプりつ：" + compPerText(*serifCompArray) + "％");
    if (close_btn) close_btn->wire([this] { _close_btn(); }, pop::clicker(parentMC));
    if (op_btn) op_btn->wire([this] { _op_btn(); }, pop::clicker(parentMC));
    closeOpKakuninPop();
    if (auto* tip = findChild<platform::DisplayObjectContainer>(this, "tip"))
        pop::setText(findChild<platform::TextField>(tip, "tip_text"),
                     pop::tipOfTheDay(parentMC ? parentMC->dayCnt + 3 : 0));
    visible = true;
    setAd();
    startAd();
}

void KirokuPop::_close() {
    stopAd();
    stat = 0;
    if (close_btn) close_btn->release();
    if (op_btn) op_btn->release();
    closeOpKakuninPop();
    visible = false;
}

// Fractions are dropped, and zero or negative time gives 00:00:00. For 3725.9 the whole seconds
// are 3725, so h is 1, m is 125 / 60 = 2 and s is 5: "01:02:05". Hours are not wrapped into days.
std::string KirokuPop::playTimeText(double playTime) {
    const long long seconds = playTime > 0 ? static_cast<long long>(std::floor(playTime)) : 0;
    const long long h = seconds / 3600;
    const long long m = (seconds - 3600 * h) / 60;
    const long long s = seconds - 3600 * h - 60 * m;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", h, m, s);
    return buf;
}

std::string KirokuPop::compPerText(const std::array<int, SERIF_NUM_MAX>& records) {
    int count = 0;
    // A record of 1 or 10 counts one reply heard and 11 counts two, as a question has two replies.
    // Records of 11, 10 and 1 make 4, and 4 / 200 * 100 gives "2.00".
    for (int r : records) {
        if (r == 1 || r == 10) count += 1;
        if (r == 11) count += 2;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(count) / SERIF_COUNT_MAX * 100.0);
    return buf;
}

void KirokuPop::dispPlayTime(double playTime) {
    if (stat != 1) return;
    pop::setText(playTime_text, "プレイじかん：" + playTimeText(playTime));
}

void KirokuPop::openOpKakuninPop() {
    // The advert is a web view over everything: it would lie over the question's buttons.
    stopAd();
    showObj(kakunin_pop, true);
    if (yes_btn) yes_btn->wire([this] { _yes_btn(); }, pop::clicker(parentMC));
    if (no_btn) no_btn->wire([this] { _no_btn(); }, pop::clicker(parentMC));
}

void KirokuPop::closeOpKakuninPop() {
    showObj(kakunin_pop, false);
    if (yes_btn) yes_btn->release();
    if (no_btn) no_btn->release();
}

void KirokuPop::_close_btn() {
    visible = false;
    if (parentMC) parentMC->closeKirokuPop();
}

void KirokuPop::_op_btn() {
    openOpKakuninPop();
}

// Restarts the advert that openOpKakuninPop stopped.
void KirokuPop::_no_btn() {
    closeOpKakuninPop();
    startAd();
}

void KirokuPop::_yes_btn() {
    // This releases yes_btn while its own action is running, which works because PopButton::down
    // runs a copy of the action.
    closeOpKakuninPop();
    if (!parentMC) return;
    StartSceneHost* host = parentMC->parentMC;
    parentMC->closeKirokuPop();
    // The controller tears this scene (and this dialog) down: nothing of it is touched after.
    if (host) host->toManga();
}

void KirokuPop::setAd() {
    if (parentMC && parentMC->parentMC)
        pop::placeAd(parentMC->parentMC->getAd_300_250(), ad_300_250, this, AD_RELOAD_SEC);
}

void KirokuPop::startAd() {
    if (parentMC && parentMC->parentMC)
        if (auto* ad = parentMC->parentMC->getAd_300_250()) ad->_start();
}

void KirokuPop::stopAd() {
    if (parentMC && parentMC->parentMC)
        if (auto* ad = parentMC->parentMC->getAd_300_250()) ad->_stop();
}

} // namespace vako
