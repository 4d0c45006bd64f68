/*
 * Asks for confirmation before the day starts and sets the VIP bar from the countdown passed to
 * _open. _set must run before _open, as it supplies both the scene and the interval that the
 * countdown is measured against. Opening wires the two buttons and _close releases them.
 */
#include "dialogs/SDKakuninPop.hpp"

#include "dialogs/PopUtil.hpp"
#include "inn/StartScene.hpp"

namespace vako {

SDKakuninPop::SDKakuninPop(platform::ClipLibrary& lib) {
    lib.build(*this, "SDKakuninPop");
    yes_btn = findChild<PopButton>(this, "yes_btn");
    no_btn = findChild<PopButton>(this, "no_btn");
    vipInfo_bar = findChild<platform::MovieClip>(this, "vipInfo_bar");
    info_text = findChild<platform::TextField>(vipInfo_bar, "info_text");
    if (vipInfo_bar) vipInfo_bar->gotoAndStop(1);
    visible = false;
}

void SDKakuninPop::_set(StartScene* parent) {
    parentMC = parent;
    VIPDAY_KANKAKU = StartScene::VIPDAY_KANKAKU;
}

void SDKakuninPop::_open(int vipDays) {
    vipDayCnt = vipDays;
    if (yes_btn) yes_btn->wire([this] { _yes_btn(); }, pop::clicker(parentMC));
    if (no_btn) no_btn->wire([this] { _no_btn(); }, pop::clicker(parentMC));
    // With an interval of 7, a count of 5 gives 2 days left and 6 gives 1, while counts 1 to 4
    // hide the bar. A count of 0 would give 7 and hide it too, so zero is tested first.
    const int d = VIPDAY_KANKAKU - vipDayCnt;
    if (vipDayCnt == 0) {
        showObj(vipInfo_bar, true);
        stopAt(vipInfo_bar, 2);
        pop::setText(info_text, "");
    } else if (d <= 2) {
        showObj(vipInfo_bar, true);
        stopAt(vipInfo_bar, 1);
        // The katakana of "ﾃﾞｰ" are half-width, as on the game's other VIP notices.
        pop::setText(info_text, "VIPﾃﾞｰまであと" + std::to_string(d) + "日");
    } else {
        showObj(vipInfo_bar, false);
    }
    visible = true;
}

void SDKakuninPop::_close() {
    if (yes_btn) yes_btn->release();
    if (no_btn) no_btn->release();
    visible = false;
}

// Closes the question first, then ends the night before the day starts.
void SDKakuninPop::_yes_btn() {
    if (!parentMC) return;
    parentMC->closeStartKakuninPop();
    parentMC->endNight();
    parentMC->startDay();
}

void SDKakuninPop::_no_btn() {
    if (parentMC) parentMC->closeStartKakuninPop();
}

} // namespace vako
