// The scene's side of eavesdropping: the innkeeper listening at the door while the dialogue
// plays, the reward for the right answer, the blackout after a couple scene with its music, and
// the completion banner.
#include "data/GamePro.hpp"
#include "data/GuestPro.hpp"
#include "inn/CharaField.hpp"
#include "inn/ClipUtil.hpp"
#include "inn/Shujinkou.hpp"
#include "inn/StartScene.hpp"
#include "store/SaveKeys.hpp"

#include <algorithm>
#include <cstdint>

namespace vako {

namespace {
bool validRoom(int roomNo) {
    return roomNo >= 0 && roomNo < StartScene::ROOM_MAX;
}
// Music codes of the controller.
constexpr int kNightMusic = 2;
constexpr int kCoupleMusic = 3;
} // namespace

void StartScene::kikuRoom(int roomNo) {
    if (!validRoom(roomNo)) return;
    const int serifNo = roomSerifNoArray[roomNo];
    // A room with no conversation tonight has nothing to hear: no listener left at a silent door.
    if (serifNo < 0 || serifNo >= SERIF_NUM_MAX) return;
    // The room panel has no dim to keep the ear out of reach: a finger on the field closes it,
    // and so does listening, or it would stand over the dialogue.
    closeReformPop();
    openSerifPop(roomNo, serifNo);
    if (auto* listener = ch_kiku; listener && chara_field) {
        const bool even = roomNo % 2 == 0;
        listener->x = chara_field->getRoomX(roomNo) + (even ? -225 : 225);
        listener->y = chara_field->getRoomY(roomNo) + chara_field->y;
        listener->gotoAndStop(even ? 2 : 1);
        listener->visible = true;
    }
    if (chFrontFlg == 0) {
        showObj(ch, false);
    } else {
        closeMenuPop();
        if (chara_field) chara_field->delFrontChara();
    }
}

void StartScene::openSerifPop(int roomNo, int serifNo) {
    if (!validRoom(roomNo)) return;
    if (serifNo < 0 || serifNo >= SERIF_NUM_MAX) return;
    // The dialogue reads the heard flag as it stood before this opening.
    const bool heard = roomSerifKidokuArray[roomNo] != 0;
    serif_pop.open(roomNo, serifNo);
    roomSerifKidokuArray[roomNo] = 1;
    saveInt(keys::roomSerifKidokuArray(roomNo), 1);
    if (chara_field) chara_field->delRoomKikuBtn(roomNo);
    // A couple scene heard again is only the guest asleep, with no blackout to bring the night
    // music back: it keeps the night music.
    if (serifNo >= GuestPro::SERIF_ICHA_START && !heard) parentMC->setMainSound(kCoupleMusic);
}

void StartScene::closeSerifPop() {
    serif_pop.close();
    if (ch_kiku) {
        ch_kiku->visible = false;
        ch_kiku->x = 5000;
    }
    if (chFrontFlg == 1) {
        if (chara_field) chara_field->setFrontChara();
        openMenuPop();
    } else {
        showObj(ch, true);
    }
}

void StartScene::addHoushu(int roomNo, int houshuType, int houshuSize) {
    if (!validRoom(roomNo)) return;
    if (houshuType == 0) {
        const std::int64_t amount =
            static_cast<std::int64_t>(GamePro::getRoomRate(roomTypeArray[roomNo])) * houshuSize / 20;
        const int pay = static_cast<int>(std::clamp<std::int64_t>(amount, 0, MONEY_MAX));
        addMoney(pay);
        saveMoneyData();
        if (chara_field)
            chara_field->setTenEff(chara_field->getRoomX(roomNo), chara_field->getRoomY(roomNo), pay);
    } else if (chara_field) {
        chara_field->setStarFukidashi(roomNo);
    }
    roomSerifKidokuArray[roomNo] = 1;
    saveInt(keys::roomSerifKidokuArray(roomNo), 1);
}

void StartScene::openBlackoutPop(int roomNo) {
    blackout_pop.open(roomNo);
}

void StartScene::closeBlackoutPop() {
    blackout_pop.close();
    parentMC->setMainSound(kNightMusic);
}

void StartScene::endIchaRoom(int roomNo) {
    if (!validRoom(roomNo)) return;
    if (chara_field) chara_field->endIchaRoom(roomNo);
}

void StartScene::dispCompPer(double compPer1, double compPer2) {
    popCompPer(compPer1, compPer2);
    playSound(vipCoinSound, soundTransform250);
}

} // namespace vako
