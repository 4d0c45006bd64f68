// The scene's pop-ups: the one place that knows the dialog classes. Each class is registered
// with the clip library (so that its child in the layout is built as that class), each slot
// is bound to its drawn dialog, and each dialog is wired to the scene. A dialog plugs in with
// three lines: its registration, its binding, its _set.
#include "inn/StartScene.hpp"

#include "inn/ClipUtil.hpp"
#include "platform/clips.hpp"

namespace vako {

namespace {

enum class Place { Moved, InPlace };

/// Binds `slot` to the layout's child `name` when it is drawn as the slot's class.
template <class Pop, class... Args>
Pop* bindPop(StartScene& scene, PopSlot<Pop, Args...>& slot, const char* name, Place place = Place::Moved) {
    Pop* pop = findChild<Pop>(&scene, name);
    if (!pop) return nullptr;
    slot.bind(
        pop, pop, [pop](Args... args) { pop->_open(args...); }, [pop] { pop->_close(); },
        place == Place::InPlace);
    return pop;
}

} // namespace

void StartScene::registerPopClasses(platform::ClipLibrary& /*lib*/) {
    // lib.registerClass<MenuPop>("MenuPop"); and so on, one line a dialog class.
}

void StartScene::wirePops() {
    // if (bindPop(*this, menu_pop, "menu_pop", Place::InPlace)) menu_pop->_set(this, LIST_NUM_MAX);
    // if (bindPop(*this, serif_pop, "serif_pop"))
    //     serif_pop->_set(this, so, serifCompArray, roomSerifKidokuArray);
    // if (bindPop(*this, kiroku_pop, "kiroku_pop")) kiroku_pop->_set(this, serifCompArray);
    // The others: if (bindPop(*this, x_pop, "x_pop")) x_pop->_set(this);
}

// The speech board (serif_board->play_loop()), then the renovation list, the room panel, the
// hiring dialog and the help.
void StartScene::popTick() {}

// reform_pop->setInfo(...) from the room's type, occupancy and bed.
void StartScene::popRoomInfo(int /*roomNo*/) {}

} // namespace vako
