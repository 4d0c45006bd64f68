// Showing and hiding the scene's pop-ups. A dialog is shown by placing it at (0, 0) and
// calling its _open, hidden by moving it to x = 5000 and calling its _close; the night menu is
// only opened and closed in place. Each slot stays null until its dialog class exists and the
// layout holds it; this file is then the only one to learn of the class.
#include "inn/StartScene.hpp"

#include "dialogs/KoyouPop.hpp"
#include "dialogs/Reform2Pop.hpp"
#include "dialogs/Reform3Pop.hpp"
#include "dialogs/ReformPop.hpp"
#include "dialogs/ZouchikuPop.hpp"
#include "platform/clips.hpp"

#include <type_traits>

namespace vako {

void StartScene::popOpen(SDKakuninPop* /*pop*/, int /*vipDays*/) {}
void StartScene::popOpen(StartDayPop* /*pop*/, int /*day*/) {}
void StartScene::popOpen(VipDayPop* /*pop*/) {}
void StartScene::popOpen(SkipPop* /*pop*/) {}
void StartScene::popOpen(EndDayPop* /*pop*/, int /*day*/) {}
void StartScene::popOpen(ResultPop* /*pop*/, int /*day*/, int /*checkIns*/, int /*stayIncome*/,
                         int /*serviceIncome*/) {}
void StartScene::popOpen(KinenPop* /*pop*/, int /*kinen*/) {}
void StartScene::popOpen(MenuPop* /*pop*/) {}
void StartScene::popOpen(PausePop* /*pop*/) {}
void StartScene::popOpen(TutoPop1* /*pop*/) {}
void StartScene::popOpen(TutoPop2* /*pop*/) {}

void StartScene::popClose(SDKakuninPop* /*pop*/) {}
void StartScene::popClose(StartDayPop* /*pop*/) {}
void StartScene::popClose(VipDayPop* /*pop*/) {}
void StartScene::popClose(SkipPop* /*pop*/) {}
void StartScene::popClose(EndDayPop* /*pop*/) {}
void StartScene::popClose(ResultPop* /*pop*/) {}
void StartScene::popClose(KinenPop* /*pop*/) {}
void StartScene::popClose(MenuPop* /*pop*/) {}
void StartScene::popClose(PausePop* /*pop*/) {}
void StartScene::popClose(TutoPop1* /*pop*/) {}
void StartScene::popClose(TutoPop2* /*pop*/) {}

// The speech board (serif_board->play_loop()), then the renovation list, the room panel, the
// hiring dialog and the help.
void StartScene::registerPopClasses(platform::ClipLibrary& lib) {
    lib.registerClass<ReformPop>("ReformPop");
    lib.registerClass<Reform2Pop>("Reform2Pop");
    lib.registerClass<Reform3Pop>("Reform3Pop");
    lib.registerClass<ZouchikuPop>("ZouchikuPop");
    lib.registerClass<ZouchikugoPop>("ZouchikugoPop");
    lib.registerClass<KoyouPop>("KoyouPop");
    lib.registerClass<HiredPopup>("HiredPopup");
    lib.registerClass<FusokuPop>("FusokuPop");
}

void StartScene::findPops() {
    auto find = [this](auto*& slot, const char* name) {
        using Pop = std::remove_pointer_t<std::remove_reference_t<decltype(slot)>>;
        slot = dynamic_cast<Pop*>(getChildByName(name));
        if (slot) slot->_set(this);
    };
    find(reform_pop, "reform_pop");
    find(reform2_pop, "reform2_pop");
    find(reform3_pop, "reform3_pop");
    find(zouchiku_pop, "zouchiku_pop");
    find(zouchikugo_pop, "zouchikugo_pop");
    find(koyou_pop, "koyou_pop");
    find(fusoku_pop, "fusoku_pop");
    if (reform_pop) reform_pop->visible = false;
    if (fusoku_pop) fusoku_pop->visible = false;
}

void StartScene::popTick() {
    if (reform2_pop) reform2_pop->play_loop();
    if (reform_pop) reform_pop->play_loop();
    if (koyou_pop) koyou_pop->play_loop();
}

namespace {
template <class Pop> void placeOpen(Pop* pop) {
    pop->x = 0;
    pop->y = 0;
}
template <class Pop> void placeClosed(Pop* pop) {
    pop->_close();
    pop->x = 5000;
}
} // namespace

void StartScene::popOpen(ReformPop* pop, int roomNo, int roomTypeNo, int guestTypeNo) {
    if (!pop) return;
    placeOpen(pop);
    pop->visible = true;
    pop->_open(roomNo, roomTypeNo, guestTypeNo);
}
void StartScene::popOpen(Reform2Pop* pop, int roomNo, int roomTypeNo) {
    if (!pop) return;
    placeOpen(pop);
    pop->_open(roomNo, roomTypeNo);
}
void StartScene::popOpen(Reform3Pop* pop, int roomNo, int nowRoomTypeNo, int selectRoomTypeNo) {
    if (!pop) return;
    placeOpen(pop);
    pop->_open(roomNo, nowRoomTypeNo, selectRoomTypeNo);
}
void StartScene::popOpen(ZouchikuPop* pop, int roomNo) {
    if (!pop) return;
    placeOpen(pop);
    pop->_open(roomNo);
}
void StartScene::popOpen(ZouchikugoPop* pop, int roomNum) {
    if (!pop) return;
    placeOpen(pop);
    pop->_open(roomNum);
}
void StartScene::popOpen(KoyouPop* pop, int staffs) {
    if (!pop) return;
    placeOpen(pop);
    pop->_open(staffs);
}
void StartScene::popOpen(FusokuPop* pop, int days) {
    if (!pop) return;
    placeOpen(pop);
    pop->visible = true;
    pop->_open(days);
    pop->startAnime();
}

void StartScene::popClose(ReformPop* pop) {
    if (!pop) return;
    placeClosed(pop);
    pop->visible = false;
}
void StartScene::popClose(Reform2Pop* pop) {
    if (pop) placeClosed(pop);
}
void StartScene::popClose(Reform3Pop* pop) {
    if (pop) placeClosed(pop);
}
void StartScene::popClose(ZouchikuPop* pop) {
    if (pop) placeClosed(pop);
}
void StartScene::popClose(ZouchikugoPop* pop) {
    if (pop) placeClosed(pop);
}
void StartScene::popClose(KoyouPop* pop) {
    if (pop) placeClosed(pop);
}
void StartScene::popClose(FusokuPop* pop) {
    if (!pop) return;
    placeClosed(pop);
    pop->visible = false;
}


} // namespace vako
