// The scene's side of growing the inn: a room tap opens the room panel (or the expansion dialog
// on the first unbuilt slot), the panel's status follows the room tick by tick, and the
// renovation, expansion and hiring dialogs have the scene make the purchase. What is bought at
// night is written at once; by day it waits for the day's end, and is lost if the game is left
// before then.
#include "data/GamePro.hpp"
#include "inn/CharaField.hpp"
#include "inn/PrmBoard.hpp"
#include "inn/StartScene.hpp"

namespace vako {

void StartScene::openRoomPop(int roomNo) {
    if (roomNo < 0 || roomNo >= ROOM_MAX) return;
    if (roomTypeArray[roomNo] == 0) {
        openZouchikuPop(roomNo);
        return;
    }
    closeReformPop();
    openReformPop(roomNo);
}

void StartScene::openReformPop(int roomNo) {
    if (roomNo < 0 || roomNo >= ROOM_MAX) return;
    refoPopRoomNo = roomNo;
    setRoomFocus(roomNo);
    // At the front both want the bottom of the screen: the menu steps aside until the panel closes.
    if (menu_pop.shown()) {
        closeMenuPop();
        menuUnderRoomPop = true;
    }
    reform_pop.open(roomNo, roomTypeArray[roomNo], roomGuestArray[roomNo]);
    // The panel keeps clear of the room it describes: at the bottom of the screen for a room
    // above the middle (the front's rooms too), at the top for one further down.
    if (auto* panel = reform_pop.drawn(); panel && chara_field)
        panel->y = chara_field->getRoomY(roomNo) + chara_field->y < REFORM_POP_LOW_Y ? REFORM_POP_LOW_DY : 0;
}

void StartScene::openReform2Pop(int roomNo) {
    if (roomNo < 0 || roomNo >= ROOM_MAX) return;
    reform2_pop.open(roomNo, roomTypeArray[roomNo]);
}

void StartScene::openReform3Pop(int roomNo, int nowRoomTypeNo, int selectRoomTypeNo) {
    reform3_pop.open(roomNo, nowRoomTypeNo, selectRoomTypeNo);
}

void StartScene::reformRoom(int roomNo, int typeNo) {
    if (roomNo < 0 || roomNo >= ROOM_MAX) return;
    roomTypeArray[roomNo] = typeNo;
    if (chara_field) chara_field->reloadRoomType();
    addMoney(-GamePro::getReformMoneyArray(typeNo));
    playSound(reformSound, soundTransform100);
    if (nightFlg == 1) {
        saveMoneyData();
        saveRoomType();
    }
}

void StartScene::openZouchikuPop(int roomNo) {
    zouchiku_pop.open(roomNo);
}

void StartScene::addRoom() {
    if (roomNum >= ROOM_MAX) return;
    roomNum += 1;
    roomTypeArray[roomNum - 1] = 2;
    setScrollHeight(roomNum);
    if (chara_field) chara_field->reloadRoomType();
    if (prm_board) prm_board->_displayRoomNum(roomNum);
}

void StartScene::zouchiku(int roomMoney) {
    addRoom();
    addMoney(-roomMoney);
    dispZouchikuMark();
    playSound(zouchikuSound, soundTransform50);
    if (nightFlg == 1) {
        saveMoneyData();
        saveRoomNum();
        saveRoomType();
    }
}

void StartScene::openZouchikugoPop() {
    zouchikugo_pop.open(roomNum);
}

void StartScene::openKoyouPop() {
    koyou_pop.open(staffNum);
}

void StartScene::closeKoyouPop() {
    koyou_pop.close();
}

void StartScene::openFusokuPop() {
    fusoku_pop.open(dayCnt);
}

} // namespace vako
