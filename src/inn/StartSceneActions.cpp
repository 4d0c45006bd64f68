// The owner's actions on the game screen: dragging the field up and down with its limits, the
// change between the front (the desk in view, where the night menu lives) and the corridor,
// the speed, pause and skip buttons, and the display operations that place the expansion
// marker and the focus frame. The field's offset is its y on the scene: 0 shows the desk.
#include "dialogs/PausePop.hpp"
#include "dialogs/PopButton.hpp"
#include "inn/CharaField.hpp"
#include "inn/ClipUtil.hpp"
#include "inn/PrmBoard.hpp"
#include "inn/Shujinkou.hpp"
#include "inn/SmallClips.hpp"
#include "inn/StartScene.hpp"
#include "platform/stage.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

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
    scrollFieldBy(pointerY - preMouseY);
    preMouseY = pointerY;
    preCharaFieldY = static_cast<int>(field->y);
}

void StartScene::scrollFieldBy(int d) {
    auto* field = chara_field;
    if (!field) return;
    int offset = static_cast<int>(field->y) + d;
    if (nowFieldYMax > CHARAFIELD_Y_MAX) nowFieldYMax = CHARAFIELD_Y_MAX;
    if (offset > nowFieldYMax) offset = nowFieldYMax;
    if (offset < CHARAFIELD_Y_MIN) offset = CHARAFIELD_Y_MIN; // last: the front is always in reach
    field->y = offset;
    followField();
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

// ---- Desktop keys and the wheel ----

void StartScene::tapOn(const platform::DisplayObject& obj) {
    auto* stage = platform::Stage::current();
    if (!stage) return;
    const auto* clip = dynamic_cast<const platform::MovieClip*>(&obj);
    const platform::DisplayObject& area = clip && clip->hitArea ? *clip->hitArea : obj;
    const auto b = area.getBounds(nullptr);
    const double x = b.x + b.width / 2, y = b.y + b.height / 2;
    stage->pointerDown(x, y);
    stage->pointerUp(x, y);
}

namespace {

bool showing(const platform::DisplayObject& obj) {
    for (const platform::DisplayObject* o = &obj; o; o = o->parent())
        if (!o->visible) return false;
    return true;
}

// The dialog's armed buttons that show, depth first.
void buttonsOf(const platform::DisplayObject& obj, std::vector<const PopButton*>& out) {
    if (!obj.visible) return;
    if (const auto* b = dynamic_cast<const PopButton*>(&obj); b && b->wired()) out.push_back(b);
    if (const auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&obj))
        for (const auto& child : c->children())
            buttonsOf(*child, out);
}

} // namespace

void StartScene::backKey() {
    // The dialog on top: the last shown of those drawn over the scene.
    const platform::DisplayObjectContainer* top = nullptr;
    int topIndex = -1;
    auto consider = [&](bool shown, const platform::DisplayObjectContainer* drawn) {
        if (!shown || !drawn || !drawn->parent() || !showing(*drawn)) return;
        const int index = drawn->parent()->getChildIndex(drawn);
        if (index > topIndex) top = drawn, topIndex = index;
    };
    consider(reform_pop.shown(), reform_pop.drawn());
    consider(reform2_pop.shown(), reform2_pop.drawn());
    consider(reform3_pop.shown(), reform3_pop.drawn());
    consider(zouchiku_pop.shown(), zouchiku_pop.drawn());
    consider(zouchikugo_pop.shown(), zouchikugo_pop.drawn());
    consider(koyou_pop.shown(), koyou_pop.drawn());
    consider(fusoku_pop.shown(), fusoku_pop.drawn());
    consider(serif_pop.shown(), serif_pop.drawn());
    consider(blackout_pop.shown(), blackout_pop.drawn());
    consider(startDayKakunin_pop.shown(), startDayKakunin_pop.drawn());
    consider(startDay_pop.shown(), startDay_pop.drawn());
    consider(vipDay_pop.shown(), vipDay_pop.drawn());
    consider(skip_pop.shown(), skip_pop.drawn());
    consider(endDay_pop.shown(), endDay_pop.drawn());
    consider(result_pop.shown(), result_pop.drawn());
    consider(kinen_pop.shown(), kinen_pop.drawn());
    consider(menu_pop.shown(), menu_pop.drawn());
    consider(pause_pop.shown(), pause_pop.drawn());
    consider(help_pop.shown(), help_pop.drawn());
    consider(kiroku_pop.shown(), kiroku_pop.drawn());
    consider(tuto_pop1.shown(), tuto_pop1.drawn());
    consider(tuto_pop2.shown(), tuto_pop2.drawn());
    if (top) {
        std::vector<const PopButton*> buttons;
        buttonsOf(*top, buttons);
        const auto close = std::find_if(buttons.begin(), buttons.end(),
                                        [](const PopButton* b) { return b->name == "close_btn"; });
        if (close != buttons.end()) {
            tapOn(**close);
        } else if (buttons.empty()) {
            tapOn(*top); // a dialog that closes on a tap anywhere
        }
        return; // a dialog that asks a question waits for its answer
    }
    if (gameFlg == 1) _pause_btn();
}

void StartScene::pauseKey() {
    if (pause_pop.shown()) {
        if (pause_pop && pause_pop->close_btn) tapOn(*pause_pop->close_btn);
    } else if (gameFlg == 1 && !skip_pop.shown()) {
        _pause_btn();
    }
}

void StartScene::wheel(double x, double y, double dy) {
    if (!chara_field || tapFlg != 0) return;
    // Only where a finger going down would start a drag: on the field, nothing over it.
    auto* stage = platform::Stage::current();
    if (!stage) return;
    const platform::DisplayObject* hit = stage->hitTarget(x, y);
    while (hit && hit != chara_field)
        hit = hit->parent();
    if (!hit) return;
    scrollFieldBy(static_cast<int>(std::lround(dy)));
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
        followField();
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
