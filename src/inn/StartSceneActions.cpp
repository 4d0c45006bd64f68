// The owner's actions on the game screen: dragging the field up and down with its limits, the
// change between the front (the desk in view, where the night menu lives) and the corridor,
// the speed, pause and skip buttons, and the display operations that place the expansion
// marker and the focus frame. The field's offset is its y on the scene: 0 shows the desk.
#include "inn/CharaField.hpp"
#include "inn/ClipUtil.hpp"
#include "inn/PrmBoard.hpp"
#include "inn/Shujinkou.hpp"
#include "inn/SmallClips.hpp"
#include "inn/StartScene.hpp"

#include <algorithm>
#include <cmath>

namespace vako {

// ---- Dragging and the front ----

void StartScene::dragStep() {
    auto* field = chara_field;
    if (!field) return;
    if (tapFlg == 1) {
        preMouseY = static_cast<int>(std::lround(mouseY()));
        preCharaFieldY = static_cast<int>(field->y);
        tapFlg = 2;
    }
    if (tapFlg != 2) return;
    const int pointerY = static_cast<int>(std::lround(mouseY()));
    const int d = pointerY - preMouseY;
    int offset = static_cast<int>(field->y) + d;
    if (nowFieldYMax > CHARAFIELD_Y_MAX) nowFieldYMax = CHARAFIELD_Y_MAX;
    if (offset > nowFieldYMax) offset = nowFieldYMax;
    if (offset < CHARAFIELD_Y_MIN) offset = CHARAFIELD_Y_MIN; // last: the front is always in reach
    field->y = offset;
    preMouseY = pointerY;
    preCharaFieldY = offset;
    if (d != 0 && ch) {
        if (d < 0) {
            ch->setMukiDown();
        } else {
            ch->setMukiUp();
        }
    }
    dispZouchikuMark();
    // A finger resting on the field keeps no room panel open; the room tap itself comes on the
    // finger going up, after dragging has stopped.
    delRoomFocus(refoPopRoomNo);
    closeReformPop();
}

void StartScene::frontStep() {
    auto* field = chara_field;
    if (!field) return;
    auto* shade = yami_mc;
    auto* figure = ch;
    if (field->y == 0 && chFrontFlg == 0) {
        chFrontFlg = 1;
        if (nightFlg == 1) {
            if (shade) shade->gotoAndStop(1);
            playSound(clickSound, clickSoundTransform);
            openMenuPop();
            tapFlg = 0;
        }
        showObj(figure, false);
        field->setFrontChara();
        closeReformPop();
    } else if (field->y != 0 && chFrontFlg == 1) {
        chFrontFlg = 0;
        // By day the innkeeper stays at the desk wherever the player looks.
        if (dayFlg == 0) {
            showObj(figure, true);
            field->delFrontChara();
        }
        if (nightFlg == 1) {
            if (shade) shade->gotoAndStop(2);
            closeMenuPop();
            playSound(clickSound, clickSoundTransform);
        }
    }
}

void StartScene::setFront() {
    if (chara_field) {
        chara_field->y = CHARAFIELD_Y_MIN;
        chara_field->setFrontChara();
    }
    showObj(ch, false);
    if (yami_mc) yami_mc->gotoAndStop(1);
}

void StartScene::_mDownCharaField() {
    tapFlg = 1;
}

void StartScene::_mUpCharaField() {
    tapFlg = 0;
}

void StartScene::_rollOutCharaField() {
    tapFlg = 0;
}

// ---- Marker and focus ----

void StartScene::dispZouchikuMark() {
    placeCorridorFigure();
    auto* marker = zouchiku_btn;
    if (!marker) return;
    if (roomNum >= ROOM_MAX) {
        marker->x = -5000;
        marker->visible = false;
        return;
    }
    if (!chara_field) return;
    marker->visible = true;
    // Outside the slot, on the corridor's far side of the wall: left of the right-hand rooms,
    // right of the left-hand ones, pushed out by half the extra width of a wider screen.
    const int slotX = chara_field->getRoomX(roomNum);
    marker->x = roomNum % 2 == 0 ? slotX - 60 - stdX / 2.0 : slotX + 60 + stdX / 2.0;
    marker->y = chara_field->getRoomY(roomNum) + chara_field->y;
    // Under the status bar it would sit on the sound button: it shows again once scrolled clear.
    if (prm_board) {
        const auto bar = prm_board->getBounds(this);
        if (marker->getBounds(this).y < bar.y + bar.height) marker->visible = false;
    }
}

void StartScene::placeCorridorFigure() {
    if (!ch || !chara_field || roomNum < 1) return;
    // Above the top floor there is only sky: the innkeeper walks no higher than its corridor.
    const double topFloor = chara_field->getRoomY(roomNum - 1) + chara_field->y;
    ch->y = std::max<double>(CH_STD_Y, topFloor + CH_TOP_FLOOR_DY);
}

void StartScene::setRoomFocus(int roomNo) {
    if (roomNo < 0 || roomNo >= ROOM_MAX) return;
    auto* focus = _focus;
    if (!focus || !chara_field) return;
    focus->x = chara_field->getRoomX(roomNo);
    focus->y = chara_field->getRoomY(roomNo) + chara_field->y;
    focus->visible = true;
}

void StartScene::delRoomFocus(int roomNo) {
    if (roomNo < 0 || roomNo >= ROOM_MAX) return;
    if (_focus) _focus->x = 10000;
}

// ---- Room taps and eavesdropping, called by the field ----


// ---- Buttons ----

void StartScene::_speed() {
    playSound(clickSound, clickSoundTransform);
    if (speedMode == 0) {
        speedMode = 1;
        if (speed_btn) speed_btn->gotoAndStop(2);
        playSound(speedUpSound, soundTransform100);
    } else {
        speedMode = 0;
        if (speed_btn) speed_btn->gotoAndStop(1);
        playSound(speedDownSound, soundTransform100);
    }
}

void StartScene::_pause_btn() {
    playSound(clickSound, clickSoundTransform);
    openPausePop();
}

void StartScene::_skip_btn() {
    playSound(clickSound, clickSoundTransform);
    openSkipPop();
}

void StartScene::skip() {
    timeCnt = DAY_END_TIME;
    for (int i = 0; i < std::min(roomNum, ROOM_MAX); ++i) {
        if (roomStatArray[i] == 1) {
            roomStatArray[i] = 2;
        } else if (roomStatArray[i] == 3) {
            roomStatArray[i] = 0;
        }
    }
}

// ---- Room panel and other dialogs closed by the day's end ----

void StartScene::closeReformPop() {
    delRoomFocus(refoPopRoomNo);
    refoPopRoomNo = -1;
    reform_pop.close();
    if (menuUnderRoomPop) {
        menuUnderRoomPop = false;
        if (nightFlg == 1 && chFrontFlg == 1 && chara_field && chara_field->y == 0) openMenuPop();
    }
}

void StartScene::closeReform2Pop() {
    reform2_pop.close();
}

void StartScene::closeReform3Pop() {
    reform3_pop.close();
}

void StartScene::closeZouchikuPop() {
    zouchiku_pop.close();
}

void StartScene::closeZouchikugoPop() {
    zouchikugo_pop.close();
}

void StartScene::closeFusokuPop() {
    fusoku_pop.close();
}

// ---- Wiring ----

void StartScene::wireActions() {
    auto onDown = [this](platform::DisplayObject* target, void (StartScene::*handler)()) {
        if (!target) return;
        target->addEventListener(platform::EventType::MOUSE_DOWN, this,
                                 [this, handler](platform::Event&) { (this->*handler)(); });
    };
    onDown(speed_btn, &StartScene::_speed);
    onDown(pause_btn, &StartScene::_pause_btn);
    onDown(skip_btn, &StartScene::_skip_btn);
    onDown(sound_btn, &StartScene::_sound);
    if (auto* field = chara_field) {
        onDown(field, &StartScene::_mDownCharaField);
        field->addEventListener(platform::EventType::MOUSE_UP, this,
                                [this](platform::Event&) { _mUpCharaField(); });
        field->addEventListener(platform::EventType::ROLL_OUT, this,
                                [this](platform::Event&) { _rollOutCharaField(); });
    }
}

void StartScene::unwireActions() {
    for (auto* target :
         {static_cast<platform::DisplayObject*>(speed_btn), static_cast<platform::DisplayObject*>(pause_btn),
          static_cast<platform::DisplayObject*>(skip_btn), static_cast<platform::DisplayObject*>(sound_btn),
          static_cast<platform::DisplayObject*>(chara_field)}) {
        if (target) target->removeAllListenersOf(this);
    }
}

} // namespace vako
