/*
 * Lets the player pick a help page from a list. _open wires the close button and the list items, a
 * tap goes through _list to changePage, and _close undoes the wiring. The page clip and the cursor
 * both follow the number that changePage settles on.
 */
#include "dialogs/HelpPop.hpp"

#include "dialogs/PopUtil.hpp"
#include "inn/StartScene.hpp"
#include "platform/event.hpp"

#include <algorithm>

namespace vako {

HelpPop::HelpPop(platform::ClipLibrary& lib) {
    lib.build(*this, "HelpPop");
    for (int i = 0; i < LIST_MAX; ++i) {
        list[static_cast<std::size_t>(i)] = findChild<platform::MovieClip>(this, "list" + std::to_string(i));
        // Item i rests on its own frame i + 1, the same number as the page it opens.
        stopAt(list[static_cast<std::size_t>(i)], i + 1);
    }
    setsumei = findChild<platform::MovieClip>(this, "setsumei");
    _cursor = findChild<platform::MovieClip>(this, "_cursor");
    close_btn = findChild<PopButton>(this, "close_btn");
    stopAt(setsumei, 1);
    gotoAndStop(1);
    visible = false;
}

void HelpPop::_set(StartScene* parent) {
    parentMC = parent;
}

void HelpPop::_open() {
    visible = true;
    if (close_btn) close_btn->wire([this] { _close_btn(); }, pop::clicker(parentMC));
    for (int i = 0; i < LIST_MAX; ++i) {
        auto* item = list[static_cast<std::size_t>(i)];
        if (!item) continue;
        item->gotoAndStop(i + 1);
        // Makes the item itself the target of a touch, not a clip drawn inside it.
        item->mouseChildren = false;
        item->addEventListener(platform::EventType::MOUSE_DOWN, this,
                               [this, i](platform::Event&) { _list(i); });
    }
    changePage(1);
}

void HelpPop::_close() {
    if (close_btn) close_btn->release();
    for (auto* item : list)
        if (item) item->removeEventListener(platform::EventType::MOUSE_DOWN, this);
    visible = false;
}

void HelpPop::changePage(int n) {
    // Pages count from 1 but list from 0. Clamping turns 0 into 1 and 9 into 7, so pageNo - 1
    // below stays a valid index.
    pageNo = std::clamp(n, 1, LIST_MAX);
    stopAt(setsumei, pageNo);
    const auto* item = list[static_cast<std::size_t>(pageNo - 1)];
    if (_cursor && item) {
        _cursor->x = item->x;
        _cursor->y = item->y;
    }
}

void HelpPop::_list(int i) {
    pop::click(parentMC);
    changePage(i + 1);
}

void HelpPop::_close_btn() {
    visible = false;
    if (parentMC) parentMC->closeHelpPop();
}

} // namespace vako
