// The game scene: the screen on which the inn is played, holding the whole game state. Built by
// the controller each time the player enters the game; building loads the saved game (a new
// game where nothing is stored), lays the screen out and wires its children, and the scene
// then always begins at night. Children keep the scene as their parentMC and call the state
// operations below; the per-room arrays are shared with them by reference, never copied.
//
// Units: money in gold (0 ... 999999999), time in game minutes since midnight, ticks of the
// simulation (6 a game minute). Room numbers 0 to 35; see the array comments for their codes.
#pragma once

#include "app/SoundTransform.hpp"
#include "platform/display.hpp"
#include "platform/services.hpp"

#include <array>
#include <memory>
#include <set>
#include <string>

namespace vako {

class Main;
class MyFileObject;

// The field, the boards, the scene's own figures and the pop-ups. Each is a drawn child of the
// scene's layout, built as its class by the clip library and looked up by name in the
// constructor once its class exists (see StartScene.cpp).
class CharaField;
class PrmBoard;
class SerifBoard;
class Shujinkou;
class RoomFocusClip;
class NightShade;
class ExpansionButton;
class CompletionRateClip;
class ReformPop;
class Reform2Pop;
class Reform3Pop;
class ZouchikuPop;
class ZouchikugoPop;
class KoyouPop;
class FusokuPop;
class SerifPop;
class BlackoutPop;
class SDKakuninPop;
class StartDayPop;
class VipDayPop;
class SkipPop;
class EndDayPop;
class ResultPop;
class KinenPop;
class MenuPop;
class PausePop;
class HelpPop;
class KirokuPop;
class TutoPop1;
class TutoPop2;

class StartScene : public platform::MovieClip {
  public:
    /// Builds the scene for the controller `parentMC`: loads the game, lays out, wires the
    /// children and starts the night. `sceneNo` is not used.
    StartScene(int sceneNo, Main* parentMC);
    ~StartScene() override;

    // ---- Constants ----
    static constexpr int DAY_START_TIME = 420;
    static constexpr int DAY_END_TIME = 1140;
    static constexpr int DAY_TIME = DAY_END_TIME - DAY_START_TIME;
    static constexpr int DEFAULT_TIME = 300;
    static constexpr int CHECK_IN_TIME = 420;
    static constexpr int CHECK_OUT_TIME = 426;
    static constexpr int FRAME_CNT_MAX = 6;
    static constexpr int RAITEN_KANKAKU = 96;
    static constexpr int GUEST_MAX = 40;
    static constexpr int VIPDAY_KANKAKU = 7;
    static constexpr int CHARAFIELD_Y_MIN = 0;
    static constexpr int CHARAFIELD_Y_MAX = 3600;
    static constexpr int ROOM_Y_MAX = 200;
    static constexpr int CH_STD_Y = 530;
    static constexpr int LIST_NUM_MAX = 2;
    static constexpr int ROOM_MAX = 36;       // GamePro::ROOM_NUM_MAX
    static constexpr int STAFF_MAX = 8;       // GamePro::STAFF_MAX
    static constexpr int GUEST_TYPE_MAX = 24; // GuestPro::GUEST_TYPE_MAX
    static constexpr int SERIF_NUM_MAX = 150; // GuestPro::SERIF_NUM_MAX
    static constexpr int MONEY_MAX = 999999999;

    using RoomArray = std::array<int, ROOM_MAX>;
    using SerifArray = std::array<int, SERIF_NUM_MAX>;

    // ---- Saved game state ----
    int money = 200;
    /// The day being played; from a day's end on, the next day.
    int dayCnt = 1;
    /// Rooms built, 2 to 36: rooms 0 to roomNum - 1 exist.
    int roomNum = 2;
    int staffNum = 1;
    int totalGuest = 0;
    int kinenNo = 0;
    /// 0 nothing shown, 1 first tutorial closed, 2 first day ended, 3 both done.
    int tutoFlg = 0;
    /// Room type: 0 not built, 1 built without a bed, 2 to 21 guest rooms.
    RoomArray roomTypeArray{};
    /// Occupancy: 0 vacant, 1 checked in and on the way, 2 staying, 3 leaving.
    RoomArray roomStatArray{};
    /// Guest type in the room, -1 none (23 is the VIP guest).
    RoomArray roomGuestArray{};
    /// 1 garbage lies in the room.
    RoomArray roomGomiArray{};
    /// 1 the bed was slept in and must be made.
    RoomArray roomBedArray{};
    /// Tonight's conversation of the room, -1 none.
    RoomArray roomSerifNoArray{};
    /// 1 once tonight's conversation has been opened or its reward paid.
    RoomArray roomSerifKidokuArray{};
    /// Completion record per conversation: 0 nothing, 1 heard (no reply), 10 yes reply, 11 both.
    SerifArray serifCompArray{};

    // ---- Running state, not saved ----
    RoomArray roomSoujiRequestArray{};
    RoomArray roomFoodRequestArray{};
    int dayFlg = 0;
    int nightFlg = 1;
    int gameFlg = 0;
    int timeCnt = DEFAULT_TIME;
    int frameCnt = 0;
    int checkIn = 0;
    int checkOut = 0;
    int todayStayIncome = 0;
    int todayServiceIncome = 0;
    /// Position of the coming or running day in the week; 0 a VIP day. Set at night start.
    int vipDayCnt = 0;
    int speedMode = 0;
    int manshitsuFlg = 0;
    int tapFlg = 0;
    int preMouseY = 0;
    int preCharaFieldY = 0;
    int nowFieldYMax = 0;
    int chFrontFlg = 0;
    int refoPopRoomNo = -1;

    // ---- From the controller ----
    Main* parentMC = nullptr;
    std::shared_ptr<MyFileObject> so;
    int displayWidth = 640;
    int displaynHeight = 960;
    int stageWidth = 640;
    int stageHeight = 960;
    int stdX = 0;
    int stdY = 0;
    std::shared_ptr<platform::Sound> clickSound, coinSound, zouchikuSound, reformSound, startDaySound,
        endDaySound, hanasuSound, kiraSound, pauseSound, restartSound, starSound, bellSound, speedUpSound,
        speedDownSound, buySound, vipDaySound, vipCoinSound, stepSound, kinenSound;
    const SoundTransform* soundTransform0 = nullptr;
    const SoundTransform* soundTransform50 = nullptr;
    const SoundTransform* soundTransform70 = nullptr;
    const SoundTransform* soundTransform100 = nullptr;
    const SoundTransform* soundTransform150 = nullptr;
    const SoundTransform* soundTransform250 = nullptr;
    const SoundTransform* clickSoundTransform = nullptr;

    // ---- Drawn children (null until their class exists and the layout holds them) ----
    CharaField* chara_field = nullptr;
    PrmBoard* prm_board = nullptr;
    SerifBoard* serif_board = nullptr;
    Shujinkou* ch = nullptr;
    platform::MovieClip* ch_kiku = nullptr;
    RoomFocusClip* _focus = nullptr;
    NightShade* yami_mc = nullptr;
    ExpansionButton* zouchiku_btn = nullptr;
    CompletionRateClip* compPer_mc = nullptr;
    platform::DisplayObject* loading = nullptr;
    platform::MovieClip* pause_btn = nullptr;
    platform::MovieClip* speed_btn = nullptr;
    platform::MovieClip* sound_btn = nullptr;
    platform::MovieClip* skip_btn = nullptr;

    ReformPop* reform_pop = nullptr;
    Reform2Pop* reform2_pop = nullptr;
    Reform3Pop* reform3_pop = nullptr;
    ZouchikuPop* zouchiku_pop = nullptr;
    ZouchikugoPop* zouchikugo_pop = nullptr;
    KoyouPop* koyou_pop = nullptr;
    FusokuPop* fusoku_pop = nullptr;
    SerifPop* serif_pop = nullptr;
    BlackoutPop* blackout_pop = nullptr;
    SDKakuninPop* startDayKakunin_pop = nullptr;
    StartDayPop* startDay_pop = nullptr;
    VipDayPop* vipDay_pop = nullptr;
    SkipPop* skip_pop = nullptr;
    EndDayPop* endDay_pop = nullptr;
    ResultPop* result_pop = nullptr;
    KinenPop* kinen_pop = nullptr;
    MenuPop* menu_pop = nullptr;
    PausePop* pause_pop = nullptr;
    HelpPop* help_pop = nullptr;
    KirokuPop* kiroku_pop = nullptr;
    TutoPop1* tuto_pop1 = nullptr;
    TutoPop2* tuto_pop2 = nullptr;

    // ---- Life cycle ----
    /// Starts the scene once the controller's settle check has passed.
    void _start();
    /// Tears the scene down before a scene switch. Saves nothing.
    void _remove();
    /// Whether the per-frame tick runs (between _start and _remove, unless stopped).
    [[nodiscard]] bool ticking() const { return m_ticking; }

    // ---- State operations ----
    /// Adds a positive or negative amount, kept within 0 ... MONEY_MAX; shows it. Not saved.
    void addMoney(int tsuika);
    [[nodiscard]] bool checkBuy(int price) const { return money >= price; }
    void saveMoneyData();
    void addDay(int tsuika);
    /// Adds staff, kept within 0 ... STAFF_MAX; saved at once.
    void addStaff(int tsuika);
    void addCheckIn(int tsuika) { checkIn += tsuika; }
    void addCheckOut(int tsuika) { checkOut += tsuika; }
    void addTodayStayIncome(int tsuika) { todayStayIncome += tsuika; }
    void addTodayServiceIncome(int tsuika) { todayServiceIncome += tsuika; }
    void saveRoomNum();
    /// Each writes slots 0 to roomNum - 1, flushing after each room.
    void saveRoomType();
    /// Occupancy and guest together.
    void saveRoomGuest();
    void saveRoomGomi();
    void saveRoomBed();

    // ---- Front desk lines (on the speech board) ----
    void dispCheckInStr(int rate, int okFlg);
    void dispCheckOutStr(int roomNo);

    /// The controller's play time, for the records pop-up.
    void dispPlayTime(double playTime);

    // ---- Day cycle and clock ----
    /// The scene's per-frame work.
    void play_loop();
    void startNight();
    void endNight();
    void startDay();
    void endDay();
    /// The controller suspends the application: a running day opens the pause.
    void _onDeactivate();

    // ---- Owner actions called by the field ----
    /// A short tap on room slot roomNo: the room panel, or the expansion dialog for the first
    /// unbuilt slot.
    void openRoomPop(int roomNo);
    /// A tap on a guest's eavesdrop button: the dialogue of the room's conversation, with the
    /// innkeeper listening at the door.
    void kikuRoom(int roomNo);

    // ---- Eavesdropping (called by the dialogue and the blackout) ----
    void openSerifPop(int roomNo, int serifNo);
    void closeSerifPop();
    /// Pays an earned reward: money (the room's rate x size / 20, saved at once) or the star.
    void addHoushu(int roomNo, int houshuType, int houshuSize);
    void openBlackoutPop(int roomNo);
    /// Also brings the night music back.
    void closeBlackoutPop();
    /// The room shows its guest asleep alone again.
    void endIchaRoom(int roomNo);
    /// The completion banner with the rates before and after, in percent.
    void dispCompPer(double compPer1, double compPer2);

    // ---- Owner actions: buttons and field touches (wired in _start) ----
    void _speed();
    void _pause_btn();
    void _skip_btn();
    void _mDownCharaField();
    void _mUpCharaField();
    void _rollOutCharaField();
    /// The skip confirmation's yes: the clock to the day's end; rooms on the way count as taken.
    void skip();

    // ---- Display operations ----
    /// The scroll limit for roomNum rooms; the field redraws its scenery for them.
    void setScrollHeight(int roomNum);
    /// The expansion marker beside the next slot to build (hidden with every slot built).
    void dispZouchikuMark();
    void setRoomFocus(int roomNo);
    void delRoomFocus(int roomNo);
    /// The field back to the desk, without touching chFrontFlg (the next frame completes it).
    void setFront();

    // ---- Pop-up steps of the day cycle ----
    void openStartDayPop();
    void closeStartDayPop();
    void openVipDayPop();
    void closeVipDayPop();
    void openEndDayPop();
    void closeEndDayPop();
    void openResultPop();
    void closeResultPop();
    void openKinenPop(int kinenNo);
    void closeKinenPop();
    void openTutoPop1();
    void closeTutoPop1();
    void openTutoPop2();
    void closeTutoPop2();
    void openStartKakuninPop();
    void closeStartKakuninPop();
    void openPausePop();
    void closePausePop();
    void openSkipPop();
    void closeSkipPop();
    void openMenuPop();
    void closeMenuPop();
    // Closed by the day's end; opened by the dialogs' own flows.
    void closeReformPop();
    void closeReform2Pop();
    void closeReform3Pop();
    void closeZouchikuPop();
    void closeZouchikugoPop();
    void closeFusokuPop();

    /// Per-frame tick on/off (the pause and skip confirmation stop it). Starting a running
    /// tick does not duplicate it.
    void startTick();
    void stopTick();

    /// Whether the pop-up of that slot ("pause_pop", "tuto_pop1", ...) stands open: opened by
    /// its open operation and not closed since, whether or not its dialog is drawn yet.
    [[nodiscard]] bool popShown(const std::string& slot) const { return m_shownPops.count(slot) != 0; }

    /// The last front-desk line shown (what the speech board was asked to show).
    [[nodiscard]] const std::string& lastDeskLine() const { return m_lastDeskLine; }

  private:
    // The day cycle's per-tick work and the scene's side of dragging and the front.
    void simTick();
    /// Starts the tick unless the pause or the skip confirmation still holds it.
    void resumeTick();
    void dragStep();
    void frontStep();
    void saveDay();
    void playSound(const std::shared_ptr<platform::Sound>& sound, const SoundTransform* transform);
    void wireActions();
    void unwireActions();

    // Showing and hiding each pop-up (StartScenePops.cpp, the one place that knows the dialog
    // classes): the scene's own duties are done by the open and close operations above, these
    // only show or hide the pop-up, and do nothing while its slot is null.
    void popOpen(SDKakuninPop* pop, int vipDays);
    void popOpen(StartDayPop* pop, int day);
    void popOpen(VipDayPop* pop);
    void popOpen(SkipPop* pop);
    void popOpen(EndDayPop* pop, int day);
    void popOpen(ResultPop* pop, int day, int checkIns, int stayIncome, int serviceIncome);
    void popOpen(KinenPop* pop, int kinen);
    void popOpen(MenuPop* pop);
    void popOpen(PausePop* pop);
    void popOpen(TutoPop1* pop);
    void popOpen(TutoPop2* pop);
    void popClose(SDKakuninPop* pop);
    void popClose(StartDayPop* pop);
    void popClose(VipDayPop* pop);
    void popClose(SkipPop* pop);
    void popClose(EndDayPop* pop);
    void popClose(ResultPop* pop);
    void popClose(KinenPop* pop);
    void popClose(MenuPop* pop);
    void popClose(PausePop* pop);
    void popClose(TutoPop1* pop);
    void popClose(TutoPop2* pop);
    void popClose(ReformPop* pop);
    void popClose(Reform2Pop* pop);
    void popClose(Reform3Pop* pop);
    void popClose(ZouchikuPop* pop);
    void popClose(ZouchikugoPop* pop);
    void popClose(FusokuPop* pop);
    /// The per-tick work of the speech board and the dialogs that animate with the game.
    void popTick();
    /// The open room panel's status line from the state of room roomNo.
    void popRoomInfo(int roomNo);

    void loadGame();
    int loadValue(const std::string& key, int absent, bool writeBack);
    template <std::size_t N>
    void loadArray(std::array<int, N>& array, std::string (*key)(int), int defaultBelow, int defaultAbove);
    void layout();
    void wireChildren();
    void setSoundBtn();
    void showDeskLine(const std::string& line);
    void saveInt(const std::string& key, int value);
    void _sound();

    void markShown(const char* slot, bool shown);
    std::set<std::string> m_shownPops;
    bool m_ticking = false;
    bool m_started = false;
    std::string m_lastDeskLine;
};

} // namespace vako
