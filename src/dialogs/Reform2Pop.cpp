/*
 * Lists room types page by page and passes the chosen one to the scene. _open copies names, prices
 * and rates into arrays indexed by type, and changePage draws from those copies. While stat is 1,
 * play_loop refreshes the affordability flags and redraws the current page, and _tap trusts the
 * same flags, so what is drawn and what can be tapped agree. _open and _close wire and release the
 * buttons but leave visibility alone.
 */
#include "dialogs/Reform2Pop.hpp"

#include "data/GamePro.hpp"
#include "dialogs/PopPieces.hpp"
#include "inn/ClipUtil.hpp"
#include "inn/StartScene.hpp"

namespace vako {

using platform::MovieClip;
using platform::TextField;

Reform2Pop::Reform2Pop(platform::ClipLibrary& lib) {
    lib.build(*this, "Reform2Pop");
    stop();
    roomNo_text = findChild<TextField>(this, "roomNo_text");
    left_btn = getChildByName("left_btn");
    right_btn = getChildByName("right_btn");
    close_btn = getChildByName("close_btn");
    for (int i = 0; i < LIST_MAX; ++i) {
        Item& it = items[i];
        it.mc = findChild<MovieClip>(this, "tap" + std::to_string(i));
        it.samune = findChild<MovieClip>(it.mc, "samune");
        it.roomName_text = findChild<TextField>(it.mc, "roomName_text");
        it.rank_text = findChild<TextField>(it.mc, "rank_text");
        it.reformMoney_text = findChild<TextField>(it.mc, "reformMoney_text");
        it.rate_text = findChild<TextField>(it.mc, "rate_text");
        it.info_text = findChild<TextField>(it.mc, "info_text");
        it.now_mark = it.mc ? it.mc->getChildByName("now_mark") : nullptr;
        if (it.samune) it.samune->stop();
    }
}

void Reform2Pop::_set(StartScene* parent) {
    parentMC = parent;
}

void Reform2Pop::_open(int no, int typeNo) {
    stat = 1;
    roomNo = no;
    roomTypeNo = typeNo;
    pops::setText(roomNo_text, pops::roomLabel(roomNo));
    // Prices must be in place before updateBuyFlags compares them with the money, and all the
    // arrays before changePage draws from them.
    for (int t = 0; t < TYPE_MAX; ++t) {
        roomNameArray[t] = GamePro::getRoomName(t);
        reformMoneyArray[t] = GamePro::getReformMoneyArray(t);
        roomRateArray[t] = GamePro::getRoomRate(t);
    }
    // Affordable from the first drawing on, not from the first tick.
    updateBuyFlags();
    changePage(1);
    pops::onDown(left_btn, this, [this] { _left_btn(); });
    pops::onDown(right_btn, this, [this] { _right_btn(); });
    pops::onDown(close_btn, this, [this] { _close_btn(); });
    for (int i = 0; i < LIST_MAX; ++i)
        pops::onDown(items[i].mc, this, [this, i] { _tap(i); });
}

void Reform2Pop::_close() {
    stat = 0;
    pops::release(left_btn, this);
    pops::release(right_btn, this);
    pops::release(close_btn, this);
    for (const Item& it : items)
        pops::release(it.mc, this);
}

void Reform2Pop::changePage(int p) {
    pageNo = p;
    for (int i = 0; i < LIST_MAX; ++i) {
        Item& it = items[i];
        // Types 0 and 1 are not offered: page 1 starts at 0 + 0 + 2 = 2, and page 4 ends at 4 + 15
        // + 2 = 21, the last index. The check below hides items that would run past the arrays if
        // the number of types stopped filling whole pages.
        const int t = typeAt(i, p);
        if (t >= TYPE_MAX) {
            showObj(it.mc, false);
            continue;
        }
        showObj(it.mc, true);
        stopAt(it.samune, t - 1);
        pops::setText(it.roomName_text, roomNameArray[t]);
        pops::setText(it.rank_text, "ランク：" + GamePro::getRoomRank(t));
        pops::setText(it.reformMoney_text, std::to_string(reformMoneyArray[t]) + "G");
        pops::setText(it.rate_text, "宿泊料：" + std::to_string(roomRateArray[t]) + "G");
        pops::setText(it.info_text, "");
        // The room's own type gets the mark and no shortage message, even when its price is beyond
        // the money.
        if (t == roomTypeNo) {
            showObj(it.now_mark, true);
        } else {
            showObj(it.now_mark, false);
            pops::setText(it.info_text, buyFlgArray[t] == 1 ? "" : "Gがたりません");
        }
    }
    showObj(left_btn, true);
    showObj(right_btn, true);
    // PAGE_MAX is (20 + 4) / 5 = 4, so the right arrow goes on page 4 and the left one on page 1.
    if (p >= PAGE_MAX) showObj(right_btn, false);
    if (p <= 1) showObj(left_btn, false);
}

// Without a scene each flag becomes 0, which leaves nothing to buy.
void Reform2Pop::updateBuyFlags() {
    for (int t = 0; t < TYPE_MAX; ++t)
        buyFlgArray[t] = parentMC && parentMC->checkBuy(reformMoneyArray[t]) ? 1 : 0;
}

void Reform2Pop::play_loop() {
    if (stat != 1) return;
    updateBuyFlags();
    changePage(pageNo);
}

void Reform2Pop::_right_btn() {
    if (pageNo >= PAGE_MAX) return;
    pops::click(parentMC);
    changePage(pageNo + 1);
}

void Reform2Pop::_left_btn() {
    if (pageNo <= 1) return;
    pops::click(parentMC);
    changePage(pageNo - 1);
}

void Reform2Pop::_close_btn() {
    pops::click(parentMC);
    if (parentMC) parentMC->closeReform2Pop();
}

void Reform2Pop::_tap(int i) {
    const int t = typeAt(i, pageNo);
    // The range test comes first because it guards the array index after it. An item showing the
    // current type or one beyond the money ignores the tap without a sound.
    if (t >= TYPE_MAX || t == roomTypeNo || buyFlgArray[t] != 1) return;
    pops::click(parentMC);
    if (parentMC) parentMC->openReform3Pop(roomNo, roomTypeNo, t);
}

} // namespace vako
