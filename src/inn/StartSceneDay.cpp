// The day cycle: the scene's per-frame work and game clock, the four phase changes with what
// each saves, opens and plays, and the pop-up steps that lead from one phase to the next.
// Night (clock standing at 5:00) -> day (7:00 to 19:00, 6 ticks a minute) -> day end (saved,
// banner, result) -> night.
#include "common/MyUtil.hpp"
#include "data/GamePro.hpp"
#include "dialogs/CompletionRateClip.hpp"
#include "inn/CharaField.hpp"
#include "inn/ClipUtil.hpp"
#include "inn/PrmBoard.hpp"
#include "inn/SmallClips.hpp"
#include "inn/StartScene.hpp"
#include "store/MyFileObject.hpp"
#include "store/SaveKeys.hpp"

#include <algorithm>

namespace vako {

// ---- Per-frame work and clock ----

void StartScene::play_loop() {
    dragStep();
    frontStep();
    // Speed mode runs the simulation three times a frame; drawn animations keep their pace.
    const int ticks = speedMode == 1 ? 3 : 1;
    for (int i = 0; i < ticks; ++i)
        simTick();
}

void StartScene::clockTick() {
    if (dayFlg != 1) return;
    // frameCnt is never reset between days: the count just goes on.
    if (frameCnt >= FRAME_CNT_MAX) {
        frameCnt = 0;
        timeCnt += 1;
        if (timeCnt >= DAY_END_TIME) endDay();
    }
    frameCnt += 1;
}

void StartScene::simTick() {
    clockTick();
    if (chara_field) chara_field->play_loop();
    if (prm_board) prm_board->play_loop();
    popTick();
    if (prm_board) prm_board->_displayTime(timeCnt);
    if (chara_field) chara_field->setDaylight(timeCnt);
    if (refoPopRoomNo >= 0 && refoPopRoomNo < ROOM_MAX) popRoomInfo(refoPopRoomNo);
    if (dayFlg == 1 && checkIn == roomNum) showObj(skip_btn, true);
    followField();
}

// ---- Phase changes ----

void StartScene::startNight() {
    parentMC->setMainSound(2);
    nightFlg = 1;
    showObj(pause_btn, false);
    showObj(speed_btn, false);
    timeCnt = DEFAULT_TIME;
    if (chara_field) {
        // A guest still at the desk pays its rate now; what is paid is kept like any night's gain.
        const int before = money;
        chara_field->startNight();
        if (money != before) saveMoneyData();
    }
    checkIn = 0;
    checkOut = 0;
    todayStayIncome = 0;
    todayServiceIncome = 0;
    setFront();
    openMenuPop();
    dispZouchikuMark();
    showObj(skip_btn, false);
    manshitsuFlg = 0;
    showObj(yami_mc, true);
    if (roomNum < ROOM_MAX) showObj(zouchiku_btn, true);
    // The coming day's place in the week; 0 is the VIP day (the game's Sunday).
    vipDayCnt = (dayCnt + 2) % VIPDAY_KANKAKU;
    // One anniversary a night at most: kinenNo rises only when its notice is closed.
    if (kinenNo < GamePro::KINEN_NUM_MAX && GamePro::getKinenTotalGuest(kinenNo) <= totalGuest)
        openKinenPop(kinenNo);
    if (tutoFlg == 2) openTutoPop2();
    if (prm_board) prm_board->_displayDay(dayCnt);
    if (chara_field) chara_field->setSotoMc(roomNum);
}

void StartScene::endNight() {
    nightFlg = 0;
    if (chara_field) chara_field->endNight();
}

void StartScene::startDay() {
    dayFlg = 1;
    gameFlg = 1;
    timeCnt = DAY_START_TIME;
    openStartDayPop();
    if (chara_field) chara_field->startDay();
    showObj(yami_mc, false);
    closeMenuPop();
    if (chara_field) chara_field->setRaitenKankaku(RAITEN_KANKAKU);
    showObj(pause_btn, true);
    showObj(speed_btn, true);
    if (chara_field) chara_field->setSotoMc(roomNum);
}

void StartScene::endDay() {
    closeReformPop();
    closeReform2Pop();
    closeReform3Pop();
    closeZouchikuPop();
    closeFusokuPop();
    closeSkipPop();
    closeZouchikugoPop();
    for (int i = 0; i < ROOM_MAX; ++i)
        delRoomFocus(i);
    showObj(skip_btn, false);
    gameFlg = 0;
    // At the last day the count stands still: the banner and the result name the day played.
    dayPlayed = dayCnt;
    addDay(1);
    saveDay();
    dayFlg = 0;
    timeCnt = DAY_END_TIME;
    openEndDayPop();
    if (chara_field) chara_field->endDay();
    speedMode = 0;
    if (speed_btn) speed_btn->gotoAndStop(1);
    // Pause and speed belong to the running day: a press during the day-end banner would
    // otherwise carry speed mode into the next day.
    showObj(pause_btn, false);
    showObj(speed_btn, false);
    if (tutoFlg == 1) {
        tutoFlg = 2;
        saveInt(keys::tutoFlg, tutoFlg);
    }
    // The day's end is the game's main save point: make it survive a power cut too.
    so->sync();
}

// Everything the day changed in memory, and tonight's conversations.
void StartScene::saveDay() {
    saveMoneyData();
    saveRoomNum();
    saveRoomType();
    saveRoomGuest();
    saveRoomGomi();
    saveRoomBed();
    for (int i = 0; i < std::min(roomNum, ROOM_MAX); ++i) {
        // A guest still on the way to the room (occupancy 1) sleeps there tonight as well.
        const bool taken = roomStatArray[i] == 1 || roomStatArray[i] == 2;
        roomSerifNoArray[i] = taken ? MyUtil::xGetRandom(0, SERIF_NUM_MAX - 1) : -1;
        roomSerifKidokuArray[i] = 0;
        so->data[keys::roomSerifNoArray(i)] = roomSerifNoArray[i];
        so->data[keys::roomSerifKidokuArray(i)] = roomSerifKidokuArray[i];
        so->flush();
    }
    totalGuest =
        static_cast<int>(std::clamp<std::int64_t>(std::int64_t(totalGuest) + checkIn, 0, TOTAL_GUEST_MAX));
    saveInt(keys::totalGuest, totalGuest);
}

void StartScene::_onDeactivate() {
    // Only a running day pauses; at night and during the day end the clock stands anyway.
    if (gameFlg == 1 && !pause_pop.shown()) openPausePop();
}

// ---- Pop-up steps ----

void StartScene::openStartDayPop() {
    parentMC->setMainSound(0);
    playSound(startDaySound, soundTransform70);
    startDay_pop.open(dayCnt);
}

void StartScene::closeStartDayPop() {
    if (vipDayCnt == 0) {
        parentMC->setMainSound(4);
        openVipDayPop();
    } else {
        parentMC->setMainSound(1);
    }
    startDay_pop.close();
}

void StartScene::openVipDayPop() {
    playSound(vipDaySound, soundTransform100);
    vipDay_pop.open();
}

void StartScene::closeVipDayPop() {
    vipDay_pop.close();
}

void StartScene::openEndDayPop() {
    parentMC->setMainSound(0);
    playSound(endDaySound, soundTransform70);
    endDay_pop.open(dayPlayed);
}

void StartScene::closeEndDayPop() {
    endDay_pop.close();
    openResultPop();
}

void StartScene::openResultPop() {
    result_pop.open(dayPlayed, checkIn, todayStayIncome, todayServiceIncome);
}

void StartScene::closeResultPop() {
    result_pop.close();
    startNight();
}

void StartScene::openKinenPop(int kinen) {
    playSound(kinenSound, soundTransform150);
    kinen_pop.open(kinen);
}

void StartScene::closeKinenPop() {
    kinen_pop.close();
    kinenNo += 1;
    saveInt(keys::kinenNo, kinenNo);
}

void StartScene::openTutoPop1() {
    tuto_pop1.open();
}

void StartScene::closeTutoPop1() {
    tuto_pop1.close();
    tutoFlg = 1;
    saveInt(keys::tutoFlg, tutoFlg);
}

void StartScene::openTutoPop2() {
    tuto_pop2.open();
}

void StartScene::closeTutoPop2() {
    tuto_pop2.close();
    tutoFlg = 3;
    saveInt(keys::tutoFlg, tutoFlg);
}

void StartScene::openStartKakuninPop() {
    startDayKakunin_pop.open(vipDayCnt);
}

void StartScene::closeStartKakuninPop() {
    startDayKakunin_pop.close();
}

void StartScene::openPausePop() {
    stopTick();
    pause_pop.open();
    playSound(pauseSound, soundTransform100);
}

void StartScene::closePausePop() {
    pause_pop.close();
    resumeTick();
    playSound(restartSound, soundTransform100);
}

void StartScene::openSkipPop() {
    stopTick();
    skip_pop.open();
}

void StartScene::closeSkipPop() {
    skip_pop.close();
    resumeTick();
}

// The pause and the skip confirmation each stop the tick; it runs again once neither is open
// (a skip confirmation open when the game was suspended keeps the clock stopped after the
// pause).
void StartScene::resumeTick() {
    if (m_started && !pause_pop.shown() && !skip_pop.shown()) startTick();
}

void StartScene::openMenuPop() {
    // An eavesdropping result still fading out would lie over the menu's buttons.
    if (compPer_mc) {
        compPer_mc->gotoAndStop(1);
        compPer_mc->visible = false;
    }
    // So would the day's last desk line, still up when the night begins.
    popDeskClear();
    menu_pop.open();
}

void StartScene::closeMenuPop() {
    menu_pop.close();
}

void StartScene::clickMenuList(int listNo) {
    if (listNo == 0) {
        playSound(clickSound, clickSoundTransform);
        openHelpPop();
    } else if (listNo == 1) {
        playSound(clickSound, clickSoundTransform);
        playSound(clickSound, clickSoundTransform);
        parentMC->call_appJisha_start();
        parentMC->startAppJisha();
    }
}

void StartScene::openHelpPop() {
    help_pop.open();
}

void StartScene::closeHelpPop() {
    help_pop.close();
}

void StartScene::openKirokuPop() {
    kiroku_pop.open();
}

void StartScene::closeKirokuPop() {
    kiroku_pop.close();
}

// ---- Helpers ----

void StartScene::playSound(const std::shared_ptr<platform::Sound>& sound, const SoundTransform* transform) {
    if (sound && transform) sound->play(transform->volume);
}

} // namespace vako
