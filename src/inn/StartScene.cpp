#include "inn/StartScene.hpp"

#include "common/AdSlot.hpp"
#include "inn/CharaField.hpp"
#include "inn/ClipUtil.hpp"
#include "inn/PrmBoard.hpp"
#include "inn/Shujinkou.hpp"
#include "inn/SmallClips.hpp"
#include "platform/clips.hpp"
#include "store/MyFileObject.hpp"
#include "store/SaveKeys.hpp"

#include <algorithm>
#include <cstdint>

namespace vako {

// The store's key lists and the field's pools are sized apart from the tables; they must agree.
static_assert(keys::kRoomSlots == StartScene::ROOM_MAX);
static_assert(keys::kConversations == StartScene::SERIF_NUM_MAX);
static_assert(CharaField::ROOM_SLOTS == StartScene::ROOM_MAX);
static_assert(CharaField::STAFF_SLOTS == StartScene::STAFF_MAX);
static_assert(CharaField::GUEST_SLOTS == StartScene::GUEST_MAX);

namespace {

void moveBy(platform::DisplayObjectContainer& scene, const char* name, double dy) {
    if (auto* obj = scene.getChildByName(name)) obj->y += dy;
}
} // namespace

StartScene::StartScene(int /*sceneNo*/, StartSceneHost* parent) : parentMC(parent) {
    name = kClipName;
    auto& lib = parentMC->clips();
    // The field, boards and pop-ups register their classes before the layout is built, so that
    // the library builds each drawn child as its class.
    registerInnClasses(lib);
    lib.registerClass<PrmBoard>("PrmBoard");
    registerPopClasses(lib);
    if (lib.has(kClipName)) lib.build(*this, kClipName);

    // 1. The controller's store, sounds, presets and display facts.
    so = parentMC->store();
    const DisplayArea area = parentMC->displayArea();
    displayWidth = area.displayWidth;
    displaynHeight = area.displaynHeight;
    stageWidth = area.stageWidth;
    stageHeight = area.stageHeight;
    stdX = area.stdX;
    stdY = area.stdY;
    static_cast<SceneSounds&>(*this) = parentMC->sceneSounds();

    // The drawn children. The boards and pop-ups are looked up here as their classes arrive.
    prm_board = findChild<PrmBoard>(this, "prm_board");
    chara_field = findChild<CharaField>(this, "chara_field");
    ch = findChild<Shujinkou>(this, "ch");
    _focus = findChild<RoomFocusClip>(this, "_focus");
    yami_mc = findChild<NightShade>(this, "yami_mc");
    zouchiku_btn = findChild<ExpansionButton>(this, "zouchiku_btn");
    loading = getChildByName("loading");
    pause_btn = findChild<platform::MovieClip>(this, "pause_btn");
    speed_btn = findChild<platform::MovieClip>(this, "speed_btn");
    sound_btn = findChild<platform::MovieClip>(this, "sound_btn");
    skip_btn = findChild<platform::MovieClip>(this, "skip_btn");
    ch_kiku = findChild<platform::MovieClip>(this, "ch_kiku");
    if (ch_kiku) ch_kiku->stop();
    if (sound_btn) sound_btn->stop();
    // A two-frame button built by the library is playing: rest it on "normal speed".
    if (speed_btn) speed_btn->gotoAndStop(1);
    if (loading) loading->visible = true;

    loadGame();
    layout();
    wireChildren();
}

StartScene::~StartScene() {
    stopTick();
}

// ---- Loading ----

int StartScene::loadValue(const std::string& key, int absent, bool writeBack) {
    if (isPresent(so->data, key)) return readInt(so->data, key, absent);
    if (writeBack) saveInt(key, absent);
    return absent;
}

template <std::size_t N>
void StartScene::loadArray(std::array<int, N>& array, std::string (*key)(int), int defaultBelow,
                           int defaultAbove) {
    for (int i = 0; i < static_cast<int>(N); ++i) {
        const std::string k = key(i);
        if (isPresent(so->data, k)) {
            array[i] = readInt(so->data, k);
        } else {
            array[i] = i < roomNum ? defaultBelow : defaultAbove;
            saveInt(k, array[i]);
        }
    }
}

void StartScene::loadGame() {
    money = loadValue(keys::money, 200, true);
    dayCnt = loadValue(keys::dayCnt, 1, false);
    roomNum = loadValue(keys::roomNum, 2, false);
    staffNum = loadValue(keys::staffNum, 1, false);
    totalGuest = loadValue(keys::totalGuest, 0, false);
    kinenNo = loadValue(keys::kinenNo, 0, false);
    // A record edited or damaged beyond the game's limits must not index past the arrays or
    // the field's pools, nor make a later sum or count overflow. (Negative values already
    // read as missing.)
    money = std::clamp(money, 0, MONEY_MAX);
    dayCnt = std::clamp(dayCnt, 1, DAY_CNT_MAX);
    roomNum = std::clamp(roomNum, 2, ROOM_MAX);
    staffNum = std::clamp(staffNum, 0, STAFF_MAX);
    totalGuest = std::clamp(totalGuest, 0, TOTAL_GUEST_MAX);
    kinenNo = std::clamp(kinenNo, 0, GamePro::KINEN_NUM_MAX);

    loadArray(roomTypeArray, keys::roomTypeArray, 2, 0);
    loadArray(roomGuestArray, keys::roomGuestArray, -1, -1);
    loadArray(roomStatArray, keys::roomStatArray, 0, 0);
    loadArray(roomGomiArray, keys::roomGomiArray, 0, 0);
    loadArray(roomBedArray, keys::roomBedArray, 0, 0);
    loadArray(roomSerifNoArray, keys::roomSerifNoArray, -1, -1);
    loadArray(roomSerifKidokuArray, keys::roomSerifKidokuArray, 0, 0);
    loadArray(serifCompArray, keys::serifCompArray, 0, 0);

    tutoFlg = std::clamp(loadValue(keys::tutoFlg, 0, false), 0, 3);

    // A code no room can hold reads as the slot's default; flags stay flags.
    for (int i = 0; i < ROOM_MAX; ++i) {
        auto code = [](int& v, int lo, int hi, int fallback) {
            if (v < lo || v > hi) v = fallback;
        };
        code(roomTypeArray[i], 0, GamePro::ROOM_TYPE_MAX - 1, i < roomNum ? 2 : 0);
        code(roomStatArray[i], 0, 3, 0);
        code(roomGuestArray[i], -1, GUEST_TYPE_MAX - 1, -1);
        code(roomSerifNoArray[i], -1, SERIF_NUM_MAX - 1, -1);
        roomGomiArray[i] = std::clamp(roomGomiArray[i], 0, 1);
        roomBedArray[i] = std::clamp(roomBedArray[i], 0, 1);
        roomSerifKidokuArray[i] = std::clamp(roomSerifKidokuArray[i], 0, 1);
    }
    for (int& comp : serifCompArray)
        if (comp != 0 && comp != 1 && comp != 10 && comp != 11) comp = 0;
    makeRoomsAgree();

    roomSoujiRequestArray.fill(0);
    roomFoodRequestArray.fill(0);
}

// The game builds rooms in order from slot 0, and saves the count before the types: rooms 0 to
// roomNum - 1 are built, the lots above are not. A type 0 below the count is a type whose save
// was cut short (or an edit), and reads as the new room it was; an unbuilt lot holds nothing.
// A corrected slot is written back, as the loader writes back its defaults (the single values
// are not: a count out of range reads the same way at every load).
void StartScene::makeRoomsAgree() {
    auto fix = [this](std::array<int, ROOM_MAX>& array, std::string (*key)(int), int i, int value) {
        if (array[i] == value) return;
        array[i] = value;
        saveInt(key(i), value);
    };
    for (int i = 0; i < ROOM_MAX; ++i) {
        if (i < roomNum) {
            if (roomTypeArray[i] < 1) fix(roomTypeArray, keys::roomTypeArray, i, 2);
        } else {
            fix(roomTypeArray, keys::roomTypeArray, i, 0);
            fix(roomStatArray, keys::roomStatArray, i, 0);
            fix(roomGuestArray, keys::roomGuestArray, i, -1);
            fix(roomGomiArray, keys::roomGomiArray, i, 0);
            fix(roomBedArray, keys::roomBedArray, i, 0);
            fix(roomSerifNoArray, keys::roomSerifNoArray, i, -1);
            fix(roomSerifKidokuArray, keys::roomSerifKidokuArray, i, 0);
        }
        // A guest and the room's occupancy come and go together.
        if (roomStatArray[i] != 0 && roomGuestArray[i] < 0) fix(roomStatArray, keys::roomStatArray, i, 0);
        if (roomStatArray[i] == 0 && roomGuestArray[i] >= 0) fix(roomGuestArray, keys::roomGuestArray, i, -1);
    }
}

// ---- Layout and wiring ----

void StartScene::layout() {
    // Top-anchored controls follow the real top edge of a taller screen, bottom-anchored ones
    // its bottom edge. The speech board stays by the desk it speaks for: at the foot of a tall
    // screen it would stand in the street, over the guests coming in.
    for (const char* top : {"prm_board", "speed_btn", "sound_btn", "pause_btn"})
        moveBy(*this, top, stdY);
    for (const char* bottom : {"skip_btn", "menu_pop", "compPer_mc"})
        moveBy(*this, bottom, -stdY);
    if (auto* figure = getChildByName("ch")) {
        figure->y = CH_STD_Y;
        figure->visible = false;
    }
    if (auto* field = getChildByName("chara_field")) field->y = CHARAFIELD_Y_MIN;
}

void StartScene::wireChildren() {
    // 1. The field: its actors, and the saved guests, garbage and used beds in the rooms. The
    // money figures rising at the desk go over its speech board, which stands over the field.
    if (chara_field && !tenEff_layer) {
        if (auto* board = getChildByName("serif_board")) {
            auto layer = std::make_shared<platform::DisplayObjectContainer>();
            layer->name = "tenEff_layer";
            layer->mouseEnabled = false;
            layer->mouseChildren = false;
            tenEff_layer = layer.get();
            addChildAt(layer, getChildIndex(board) + 1);
            chara_field->setEffectLayer(tenEff_layer);
        }
    }
    if (chara_field) chara_field->_start(this);
    followField();
    // 2. Every pop-up's owner.
    wirePops();
    // 3. The scroll limit.
    setScrollHeight(roomNum);
    // 4. The status board.
    timeCnt = DEFAULT_TIME;
    if (prm_board) {
        prm_board->_set(this, DAY_START_TIME, DAY_END_TIME, DEFAULT_TIME);
        prm_board->_displayMoney(money);
        prm_board->_displayDay(dayCnt);
        prm_board->_displayTime(timeCnt);
        prm_board->_displayRoomNum(roomNum);
    }
    // 5. The night.
    startNight();
    // 6. The first tutorial on a new game.
    if (tutoFlg == 0) openTutoPop1();
}

void StartScene::followField() {
    if (!tenEff_layer || !chara_field) return;
    tenEff_layer->x = chara_field->x;
    tenEff_layer->y = chara_field->y;
    tenEff_layer->visible = chara_field->visible;
}

void StartScene::setScrollHeight(int rooms) {
    // A tall screen needs less scrolling (stdY < 0), but never less than none: the front stays
    // in reach.
    nowFieldYMax = std::max(CHARAFIELD_Y_MIN, ROOM_Y_MAX * ((rooms + 1) / 2) + (stdY - 30));
    if (chara_field) chara_field->setSotoMc(rooms);
}

// ---- Start and removal ----

void StartScene::_start() {
    if (m_started) return;
    m_started = true;
    if (loading) loading->visible = false;
    startTick();
    // The buttons and the field's touch-down, touch-up and pointer leaving.
    wireActions();
    setSoundBtn();
    if (auto* footer = parentMC->getAd_fotter()) footer->_start();
    parentMC->setMainSound(2);
}

void StartScene::_remove() {
    stopTick();
    unwireActions();
    for (auto* slot : {parentMC->getAd_fotter(), parentMC->getAd_300_250(), parentMC->getAd_600_500()}) {
        if (slot) slot->_stop();
    }
    if (chara_field) chara_field->_remove();
    m_started = false;
}

void StartScene::startTick() {
    if (m_ticking) return;
    m_ticking = true;
    addEventListener(platform::EventType::ENTER_FRAME, this, [this](platform::Event&) { play_loop(); });
}

void StartScene::stopTick() {
    if (!m_ticking) return;
    m_ticking = false;
    removeEventListener(platform::EventType::ENTER_FRAME, this);
}

void StartScene::setSoundBtn() {
    if (sound_btn) sound_btn->gotoAndStop(parentMC->getSoundNg() == 0 ? 1 : 2);
}

void StartScene::_sound() {
    playSound(clickSound, clickSoundTransform);
    parentMC->flipSound();
    setSoundBtn();
}

// ---- State operations ----

void StartScene::saveInt(const std::string& key, int value) {
    so->data[key] = value;
    so->flush();
}

void StartScene::addMoney(int tsuika) {
    const std::int64_t sum = static_cast<std::int64_t>(money) + tsuika;
    money = static_cast<int>(std::clamp<std::int64_t>(sum, 0, MONEY_MAX));
    if (prm_board) prm_board->_displayMoney(money);
}

void StartScene::saveMoneyData() {
    saveInt(keys::money, money);
}

void StartScene::addDay(int tsuika) {
    dayCnt = static_cast<int>(std::clamp<std::int64_t>(std::int64_t(dayCnt) + tsuika, 1, DAY_CNT_MAX));
    saveInt(keys::dayCnt, dayCnt);
}

void StartScene::addStaff(int tsuika) {
    staffNum = std::clamp(staffNum + tsuika, 0, STAFF_MAX);
    saveInt(keys::staffNum, staffNum);
}

void StartScene::saveRoomNum() {
    saveInt(keys::roomNum, roomNum);
}

void StartScene::saveRoomType() {
    for (int i = 0; i < std::min(roomNum, ROOM_MAX); ++i)
        saveInt(keys::roomTypeArray(i), roomTypeArray[i]);
}

void StartScene::saveRoomGuest() {
    for (int i = 0; i < std::min(roomNum, ROOM_MAX); ++i) {
        so->data[keys::roomStatArray(i)] = roomStatArray[i];
        so->data[keys::roomGuestArray(i)] = roomGuestArray[i];
        so->flush();
    }
}

void StartScene::saveRoomGomi() {
    for (int i = 0; i < std::min(roomNum, ROOM_MAX); ++i)
        saveInt(keys::roomGomiArray(i), roomGomiArray[i]);
}

void StartScene::saveRoomBed() {
    for (int i = 0; i < std::min(roomNum, ROOM_MAX); ++i)
        saveInt(keys::roomBedArray(i), roomBedArray[i]);
}

std::vector<platform::DisplayObjectContainer*> StartScene::adFramePlaces() const {
    std::vector<platform::DisplayObjectContainer*> places{const_cast<StartScene*>(this)};
    // A frame may be drawn in the pop-up's art before its dialog class is bound.
    const std::pair<platform::DisplayObjectContainer*, const char*> pops[] = {
        {help_pop.drawn(), "help_pop"}, {reform_pop.drawn(), "reform_pop"}, {koyou_pop.drawn(), "koyou_pop"}};
    for (const auto& [drawn, name] : pops) {
        if (auto* pop = drawn ? drawn : findChild<platform::DisplayObjectContainer>(this, name))
            places.push_back(pop);
    }
    return places;
}

// ---- Front desk ----

void StartScene::showDeskLine(const std::string& line) {
    m_lastDeskLine = line;
    popDeskLine(line);
}

void StartScene::dispCheckInStr(int rate, int okFlg) {
    if (okFlg == 1) {
        showDeskLine("いらっしゃいませ。いっぱく" + std::to_string(rate) + "Gです。");
        manshitsuFlg = 0;
        return;
    }
    if (manshitsuFlg != 0) return;
    bool preparing = false;
    for (int i = 0; i < ROOM_MAX; ++i) {
        if (roomTypeArray[i] >= 2 && roomStatArray[i] == 0 &&
            (roomGomiArray[i] != 0 || roomBedArray[i] != 0)) {
            preparing = true;
            break;
        }
    }
    if (preparing) {
        showDeskLine("そうじちゅうです。しばらくおまちください。");
    } else {
        showDeskLine("まんしつです。");
        manshitsuFlg = 1;
    }
}

void StartScene::dispCheckOutStr(int roomNo) {
    if (roomNo < 0 || roomNo >= ROOM_MAX) return;
    showDeskLine("またおたちよりください。");
}

} // namespace vako
