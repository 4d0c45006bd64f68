// The scene's pop-ups: the one place that knows the dialog classes. Each class is registered
// with the clip library (so that its child in the layout is built as that class), each slot
// is bound to its drawn dialog, and each dialog is wired to the scene. A dialog plugs in with
// three lines: its registration, its binding, its _set.
#include "inn/StartScene.hpp"

#include "dialogs/AdAlignFrame.hpp"
#include "dialogs/BlackoutPop.hpp"
#include "dialogs/CompletionRateClip.hpp"
#include "dialogs/EndDayPop.hpp"
#include "dialogs/HelpPop.hpp"
#include "dialogs/KinenPop.hpp"
#include "dialogs/KirokuPop.hpp"
#include "dialogs/KoyouPop.hpp"
#include "dialogs/MenuPop.hpp"
#include "dialogs/PausePop.hpp"
#include "dialogs/PopButton.hpp"
#include "dialogs/Reform2Pop.hpp"
#include "dialogs/Reform3Pop.hpp"
#include "dialogs/ReformPop.hpp"
#include "dialogs/ResultPop.hpp"
#include "dialogs/SDKakuninPop.hpp"
#include "dialogs/SerifBoard.hpp"
#include "dialogs/SerifPop.hpp"
#include "dialogs/SkipPop.hpp"
#include "dialogs/StartDayPop.hpp"
#include "dialogs/TutoPop1.hpp"
#include "dialogs/TutoPop2.hpp"
#include "dialogs/VipDayPop.hpp"
#include "dialogs/ZouchikuPop.hpp"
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

void StartScene::registerPopClasses(platform::ClipLibrary& lib) {
    // The dialog kit's buttons and the night dialogs' own buttons.
    PopButton::registerKit(lib);
    for (const char* button : {"MenuKoyouButton", "MenuKirokuButton", "MenuStartButton", "PauseCloseButton",
                               "KirokuOpButton", "TutoCloseButton"})
        PopButton::registerAs(lib, button);
    AdAlignFrame::registerAs(lib, "AdAlignFrame");
    AdAlignFrame::registerAs(lib, "AdFrame300");
    lib.registerClass<MenuPop>("MenuPop");
    lib.registerClass<SDKakuninPop>("SDKakuninPop");
    lib.registerClass<StartDayPop>("StartDayPop");
    lib.registerClass<VipDayPop>("VipDayPop");
    lib.registerClass<SkipPop>("SkipPop");
    lib.registerClass<EndDayPop>("EndDayPop");
    lib.registerClass<ResultPop>("ResultPop");
    lib.registerClass<KinenPop>("KinenPop");
    lib.registerClass<PausePop>("PausePop");
    lib.registerClass<HelpPop>("HelpPop");
    lib.registerClass<KirokuPop>("KirokuPop");
    lib.registerClass<TutoPop1>("TutoPop1");
    lib.registerClass<TutoPop2>("TutoPop2");
    PopButton::registerAs(lib, "RoomReformButton");
    PopButton::registerAs(lib, "KoyouFuyasuButton");
    lib.registerClass<ReformPop>("ReformPop");
    lib.registerClass<Reform2Pop>("Reform2Pop");
    lib.registerClass<Reform3Pop>("Reform3Pop");
    lib.registerClass<ZouchikuPop>("ZouchikuPop");
    lib.registerClass<ZouchikugoPop>("ZouchikugoPop");
    lib.registerClass<KoyouPop>("KoyouPop");
    lib.registerClass<HiredPopup>("HiredPopup");
    lib.registerClass<FusokuPop>("FusokuPop");
    lib.registerClass<SerifPop>("SerifPop");
    lib.registerClass<BlackoutPop>("BlackoutPop");
    lib.registerClass<SerifBoard>("SerifBoard");
    lib.registerClass<CompletionRateClip>("CompletionRateClip");
}

void StartScene::wirePops() {
    if (bindPop(*this, menu_pop, "menu_pop", Place::InPlace)) menu_pop->_set(this, LIST_NUM_MAX);
    if (bindPop(*this, startDayKakunin_pop, "startDayKakunin_pop")) startDayKakunin_pop->_set(this);
    if (bindPop(*this, startDay_pop, "startDay_pop")) startDay_pop->_set(this);
    if (bindPop(*this, vipDay_pop, "vipDay_pop")) vipDay_pop->_set(this);
    if (bindPop(*this, skip_pop, "skip_pop")) skip_pop->_set(this);
    if (bindPop(*this, endDay_pop, "endDay_pop")) endDay_pop->_set(this);
    if (bindPop(*this, result_pop, "result_pop")) result_pop->_set(this);
    if (bindPop(*this, kinen_pop, "kinen_pop")) kinen_pop->_set(this);
    if (bindPop(*this, pause_pop, "pause_pop")) pause_pop->_set(this);
    if (bindPop(*this, help_pop, "help_pop")) help_pop->_set(this);
    if (bindPop(*this, kiroku_pop, "kiroku_pop")) kiroku_pop->_set(this, serifCompArray);
    if (bindPop(*this, tuto_pop1, "tuto_pop1")) tuto_pop1->_set(this);
    if (bindPop(*this, tuto_pop2, "tuto_pop2")) tuto_pop2->_set(this);
    if (bindPop(*this, reform2_pop, "reform2_pop")) reform2_pop->_set(this);
    if (bindPop(*this, reform3_pop, "reform3_pop")) reform3_pop->_set(this);
    if (bindPop(*this, zouchiku_pop, "zouchiku_pop")) zouchiku_pop->_set(this);
    if (bindPop(*this, zouchikugo_pop, "zouchikugo_pop")) zouchikugo_pop->_set(this);
    if (bindPop(*this, koyou_pop, "koyou_pop")) koyou_pop->_set(this);
    // The money-short animation shows itself and plays from frame 2 as it opens.
    if (auto* pop = findChild<FusokuPop>(this, "fusoku_pop")) {
        fusoku_pop.bind(
            pop, pop,
            [pop](int day) {
                pop->visible = true;
                pop->_open(day);
                pop->startAnime();
            },
            [pop] {
                pop->_close();
                pop->visible = false;
            },
            false);
        pop->_set(this);
    }
    // The room panel is made visible as it opens and invisible as it closes.
    if (auto* pop = findChild<ReformPop>(this, "reform_pop")) {
        reform_pop.bind(
            pop, pop,
            [pop](int no, int type, int guest) {
                pop->visible = true;
                pop->_open(no, type, guest);
            },
            [pop] {
                pop->_close();
                pop->visible = false;
            },
            false);
        pop->_set(this);
    }
    if (bindPop(*this, serif_pop, "serif_pop"))
        serif_pop->_set(this, so, serifCompArray, roomSerifKidokuArray);
    if (bindPop(*this, blackout_pop, "blackout_pop")) blackout_pop->_set(this);
    serif_board = findChild<SerifBoard>(this, "serif_board");
    if (serif_board) serif_board->_set(this);
    compPer_mc = findChild<CompletionRateClip>(this, "compPer_mc");
    // The others: if (bindPop(*this, x_pop, "x_pop")) x_pop->_set(this);
}

// The speech board, then the renovation list, the room panel, the hiring dialog and the help.
void StartScene::popTick() {
    if (serif_board) serif_board->play_loop();
    if (reform2_pop) reform2_pop->play_loop();
    if (reform_pop) reform_pop->play_loop();
    if (koyou_pop) koyou_pop->play_loop();
    if (help_pop) help_pop->play_loop();
}

void StartScene::popDeskLine(const std::string& line) {
    if (serif_board) serif_board->dispStr(line);
}

void StartScene::popDeskClear() {
    if (serif_board) serif_board->_ini();
}

void StartScene::popCompPer(double compPer1, double compPer2) {
    if (compPer_mc) compPer_mc->dispCompPer(compPer1, compPer2);
}

void StartScene::dispPlayTime(double playTime) {
    if (kiroku_pop) kiroku_pop->dispPlayTime(playTime);
}

void StartScene::popRoomInfo(int roomNo) {
    if (roomNo < 0 || roomNo >= ROOM_MAX || !reform_pop) return;
    reform_pop->setInfo(
        ReformPop::statusOf(roomTypeArray[roomNo], roomStatArray[roomNo], roomBedArray[roomNo]));
}

} // namespace vako
