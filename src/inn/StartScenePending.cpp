// Stand-ins for the day cycle and the owner actions until their own files arrive: the scene
// rests at night and nothing opens. Delete each function here when its real one lands.
#include "app/Main.hpp"
#include "inn/CharaField.hpp"
#include "inn/Shujinkou.hpp"
#include "inn/SmallClips.hpp"
#include "inn/StartScene.hpp"

namespace vako {

void StartScene::play_loop() {}

void StartScene::startNight() {
    parentMC->setMainSound(2);
    nightFlg = 1;
    dayFlg = 0;
    for (auto* button : {pause_btn, speed_btn, skip_btn}) {
        if (button) button->visible = false;
    }
    timeCnt = DEFAULT_TIME;
    if (chara_field) chara_field->startNight();
    checkIn = checkOut = todayStayIncome = todayServiceIncome = 0;
    // The front in view: the innkeeper at the desk, the shade on its desk frame.
    if (chara_field) {
        chara_field->y = CHARAFIELD_Y_MIN;
        chara_field->setFrontChara();
    }
    if (ch) ch->visible = false;
    if (yami_mc) {
        yami_mc->gotoAndStop(1);
        yami_mc->visible = true;
    }
    manshitsuFlg = 0;
    vipDayCnt = (dayCnt + 2) % VIPDAY_KANKAKU;
    if (chara_field) chara_field->setSotoMc(roomNum);
}

void StartScene::endNight() {
    nightFlg = 0;
}

void StartScene::startDay() {
    dayFlg = 1;
    gameFlg = 1;
    timeCnt = DAY_START_TIME;
    for (auto* button : {pause_btn, speed_btn}) {
        if (button) button->visible = true;
    }
}

void StartScene::endDay() {
    gameFlg = 0;
    dayFlg = 0;
    timeCnt = DAY_END_TIME;
}

void StartScene::_onDeactivate() {}

void StartScene::openRoomPop(int /*roomNo*/) {}

void StartScene::kikuRoom(int /*roomNo*/) {}

void StartScene::openTutoPop1() {}

} // namespace vako
