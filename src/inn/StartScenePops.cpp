// Showing and hiding the scene's pop-ups. A dialog is shown by placing it at (0, 0) and
// calling its _open, hidden by moving it to x = 5000 and calling its _close; the night menu is
// only opened and closed in place. Each slot stays null until its dialog class exists and the
// layout holds it; this file is then the only one to learn of the class.
#include "inn/StartScene.hpp"

#include "dialogs/SerifBoard.hpp"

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
void StartScene::popClose(ReformPop* /*pop*/) {}
void StartScene::popClose(Reform2Pop* /*pop*/) {}
void StartScene::popClose(Reform3Pop* /*pop*/) {}
void StartScene::popClose(ZouchikuPop* /*pop*/) {}
void StartScene::popClose(ZouchikugoPop* /*pop*/) {}
void StartScene::popClose(FusokuPop* /*pop*/) {}

// The speech board (serif_board->play_loop()), then the renovation list, the room panel, the
// hiring dialog and the help.
void StartScene::popTick() {
    if (serif_board) serif_board->play_loop();
}

// reform_pop->setInfo(...) from the room's type, occupancy and bed.
void StartScene::popRoomInfo(int /*roomNo*/) {}

} // namespace vako
