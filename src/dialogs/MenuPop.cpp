/*
 * Turns taps on the night menu into calls on the scene, which does the actual opening. _set has to
 * run before _open, because it stores the scene and collects the list items that _open wires.
 * _close removes those listeners and releases the three buttons, so the hidden menu reacts to
 * nothing until it is opened again.
 */
#include "dialogs/MenuPop.hpp"

#include "dialogs/PopUtil.hpp"
#include "inn/StartScene.hpp"
#include "platform/event.hpp"

#include <cmath>

namespace vako {

MenuPop::MenuPop(platform::ClipLibrary& lib) {
    lib.build(*this, "MenuPop");
    _cursor = findChild<platform::MovieClip>(this, "_cursor");
    start_btn = findChild<PopButton>(this, "start_btn");
    koyou_btn = findChild<PopButton>(this, "koyou_btn");
    kiroku_btn = findChild<PopButton>(this, "kiroku_btn");
    // Remembers the drawn position, rounded to a whole number, for setCursor to restore.
    if (_cursor) CURSOR_STD_X = static_cast<int>(std::lround(_cursor->x));
    gotoAndStop(1);
}

void MenuPop::_set(StartScene* parent, int listNumMax) {
    parentMC = parent;
    LIST_NUM_MAX = listNumMax;
    // Emptied first, so calling _set again does not append the items twice.
    list.clear();
    for (int i = 0; i < LIST_NUM_MAX; ++i) {
        auto* item = findChild<platform::MovieClip>(this, "list" + std::to_string(i));
        // A missing item is stored as null, which keeps each index equal to its list number; the
        // loops over list skip nulls.
        list.push_back(item);
        stopAt(item, i + 1);
        if (item) item->mouseChildren = false;
    }
    visible = false;
}

void MenuPop::_open() {
    visible = true;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        if (!list[static_cast<std::size_t>(i)]) continue;
        list[static_cast<std::size_t>(i)]->addEventListener(platform::EventType::MOUSE_DOWN, this,
                                                            [this, i](platform::Event&) { _list(i); });
    }
    if (start_btn)
        start_btn->wire(
            [this] {
                if (parentMC) parentMC->openStartKakuninPop();
            },
            pop::clicker(parentMC));
    if (koyou_btn)
        koyou_btn->wire(
            [this] {
                if (parentMC) parentMC->openKoyouPop();
            },
            pop::clicker(parentMC));
    if (kiroku_btn)
        kiroku_btn->wire(
            [this] {
                if (parentMC) parentMC->openKirokuPop();
            },
            pop::clicker(parentMC));
}

void MenuPop::_close() {
    visible = false;
    for (auto* item : list)
        if (item) item->removeEventListener(platform::EventType::MOUSE_DOWN, this);
    for (auto* btn : {start_btn, koyou_btn, kiroku_btn})
        if (btn) btn->release();
}

void MenuPop::setCursor(int listNo) {
    if (!_cursor) return;
    _cursor->x = CURSOR_STD_X;
    // Rows are 60 apart: item 0 puts the cursor at 60 * 1 + 30 = 90 and item 1 at 150.
    _cursor->y = LIST_HEIGHT * (listNo + 1) + 30;
}

void MenuPop::_list(int listNo) {
    setCursor(listNo);
    // The scene plays the click sound and opens what the item leads to.
    if (parentMC) parentMC->clickMenuList(listNo);
}

} // namespace vako
