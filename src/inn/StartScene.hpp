// The game scene: the screen on which the inn is played, holding the whole game state. Built by
// the controller each time the player enters the game; building loads the saved game (a new
// game where nothing is stored), lays the screen out and wires its children, and the scene
// then always begins at night. Children keep the scene as their parentMC and call the state
// operations below; the per-room arrays are shared with them by reference, never copied.
//
// Units: money in gold (0 ... 999999999), time in game minutes since midnight, ticks of the
// simulation (6 a game minute). Room numbers 0 to 35; see the array comments for their codes.
#pragma once

#include "common/SoundTransform.hpp"
#include "data/GamePro.hpp"
#include "data/GuestPro.hpp"
#include "inn/PopSlot.hpp"
#include "inn/StartSceneHost.hpp"
#include "platform/display.hpp"
#include "platform/services.hpp"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace vako {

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

class StartScene : public platform::MovieClip, public SceneSounds {
  public:
    /// The scene's clip definition.
    static constexpr const char* kClipName = "StartScene";
    /// Builds the scene for the controller `parentMC`: loads the game, lays out, wires the
    /// children and starts the night. `sceneNo` is not used.
    StartScene(int sceneNo, StartSceneHost* parentMC);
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
    /// The corridor innkeeper's feet below the top floor's middle, the highest it walks.
    static constexpr int CH_TOP_FLOOR_DY = 40;
    static constexpr int LIST_NUM_MAX = 2;
    static constexpr int ROOM_MAX = GamePro::ROOM_NUM_MAX;
    static constexpr int STAFF_MAX = GamePro::STAFF_MAX;
    static constexpr int GUEST_TYPE_MAX = GuestPro::GUEST_TYPE_MAX;
    static constexpr int SERIF_NUM_MAX = GuestPro::SERIF_NUM_MAX;
    static constexpr int MONEY_MAX = 999999999;
    /// The largest day number and guest total kept: a damaged record cannot push either to
    /// where the week's arithmetic or a day's additions would overflow.
    static constexpr int DAY_CNT_MAX = 99999; // 273 years of a day a day; still fits the board
    static constexpr int TOTAL_GUEST_MAX = 999999999;
    /// A room whose centre stands above this screen y has its panel moved down by LOW_DY, to
    /// the bottom of the screen, just above the footer advert and below the front rooms' tap
    /// points; lower rooms have it at the top.
    static constexpr int REFORM_POP_LOW_Y = 620;
    static constexpr int REFORM_POP_LOW_DY = 332;

    using RoomArray = std::array<int, ROOM_MAX>;
    using SerifArray = std::array<int, SERIF_NUM_MAX>;

    // ---- Saved game state ----
    int money = 200;
    /// The day being played; from a day's end on, the next day.
    int dayCnt = 1;
    /// The day that ended last (not saved): what the day-end banner and the result show.
    int dayPlayed = 1;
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
    /// 1 while the day's clock runs (7:00 to 19:00), else 0.
    int dayFlg = 0;
    /// 1 from nightfall until the day is started, else 0.
    int nightFlg = 1;
    /// 1 while a day is being played (until its end is saved), else 0.
    int gameFlg = 0;
    int timeCnt = DEFAULT_TIME;
    int frameCnt = 0;
    int checkIn = 0;
    int checkOut = 0;
    int todayStayIncome = 0;
    int todayServiceIncome = 0;
    /// Position of the coming or running day in the week; 0 a VIP day. Set at night start.
    int vipDayCnt = 0;
    /// 0 normal speed, 1 three ticks a frame.
    int speedMode = 0;
    /// 1 once "full" was said at the desk, until a guest gets a room again.
    int manshitsuFlg = 0;
    /// 0 no finger on the field, 1 just pressed, 2 dragging.
    int tapFlg = 0;
    int preMouseY = 0;
    int preCharaFieldY = 0;
    int nowFieldYMax = 0;
    /// 1 while the field shows the desk (scrolled to the top), else 0.
    int chFrontFlg = 0;
    /// The room whose panel is open, -1 none.
    int refoPopRoomNo = -1;
    bool menuUnderRoomPop = false; // the night menu stood aside for the room panel

    // ---- From the controller ----
    StartSceneHost* parentMC = nullptr;
    std::shared_ptr<MyFileObject> so;
    int displayWidth = 640;
    int displaynHeight = 960;
    int stageWidth = 640;
    int stageHeight = 960;
    int stdX = 0;
    int stdY = 0;
    // The sounds and presets (clickSound, ..., soundTransform100, ...): the SceneSounds base.

    // ---- Drawn children (null until their class exists and the layout holds them) ----
    // The pop-ups are slots (PopSlot.hpp): open(...), close(), shown(), and -> for the dialog.
    // Open arguments: startDayKakunin_pop the VIP countdown; startDay_pop and endDay_pop the
    // day; result_pop day, check-ins, stay income, service income; kinen_pop the anniversary;
    // reform_pop room, type, guest type; reform2_pop room, type; reform3_pop room, type, the
    // chosen type; zouchiku_pop the slot; zouchikugo_pop the room count; koyou_pop the staff;
    // fusoku_pop the day (unused).
    CharaField* chara_field = nullptr;
    PrmBoard* prm_board = nullptr;
    SerifBoard* serif_board = nullptr;
    /// The field's money figures, drawn over the desk's speech board; moved with the field.
    platform::DisplayObjectContainer* tenEff_layer = nullptr;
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

    PopSlot<ReformPop, int, int, int> reform_pop;
    PopSlot<Reform2Pop, int, int> reform2_pop;
    PopSlot<Reform3Pop, int, int, int> reform3_pop;
    PopSlot<ZouchikuPop, int> zouchiku_pop;
    PopSlot<ZouchikugoPop, int> zouchikugo_pop;
    PopSlot<KoyouPop, int> koyou_pop;
    PopSlot<FusokuPop, int> fusoku_pop;
    PopSlot<SerifPop, int, int> serif_pop;
    PopSlot<BlackoutPop, int> blackout_pop;
    PopSlot<SDKakuninPop, int> startDayKakunin_pop;
    PopSlot<StartDayPop, int> startDay_pop;
    PopSlot<VipDayPop> vipDay_pop;
    PopSlot<SkipPop> skip_pop;
    PopSlot<EndDayPop, int> endDay_pop;
    PopSlot<ResultPop, int, int, int, int> result_pop;
    PopSlot<KinenPop, int> kinen_pop;
    PopSlot<MenuPop> menu_pop;
    PopSlot<PausePop> pause_pop;
    PopSlot<HelpPop> help_pop;
    PopSlot<KirokuPop> kiroku_pop;
    PopSlot<TutoPop1> tuto_pop1;
    PopSlot<TutoPop2> tuto_pop2;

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
    /// The scene's per-frame work: dragging, the front, then one tick (three in speed mode).
    void play_loop();
    /// The day's clock for one tick: a game minute every FRAME_CNT_MAX ticks while the day
    /// runs, ending the day at DAY_END_TIME.
    void clockTick();
    void startNight();
    void endNight();
    void startDay();
    void endDay();
    /// The controller suspends the application: a running day opens the pause.
    void _onDeactivate();
    /// The phone's back key (Esc): closes the topmost dialog that has a close button or no
    /// button at all, as a tap on it would; with none open, opens the pause while the day runs.
    void backKey();
    /// Space: opens the pause while the day runs, closes it while it is open.
    void pauseKey();
    /// The mouse wheel at canvas (x, y): scrolls the inn by `dy` as a drag would, where a
    /// finger there would drag it.
    void wheel(double x, double y, double dy);

    // ---- Owner actions called by the field ----
    /// A short tap on room slot roomNo: the room panel, or the expansion dialog for the first
    /// unbuilt slot.
    void openRoomPop(int roomNo);
    /// A tap on a guest's eavesdrop button: the dialogue of the room's conversation, with the
    /// innkeeper listening at the door.
    void kikuRoom(int roomNo);

    // ---- Growing the inn: the room panel, renovation, expansion, hiring ----
    void openReformPop(int roomNo);
    /// The renovation list for the room, with the room's current type.
    void openReform2Pop(int roomNo);
    void openReform3Pop(int roomNo, int nowRoomTypeNo, int selectRoomTypeNo);
    /// Sets the room's type and charges the renovation price; saved at once only at night.
    void reformRoom(int roomNo, int typeNo);
    void openZouchikuPop(int roomNo);
    /// Builds the next slot and charges roomMoney; saved at once only at night.
    void zouchiku(int roomMoney);
    /// One more room: the next slot becomes type 2.
    void addRoom();
    /// The notice with the new room count.
    void openZouchikugoPop();
    /// The hiring dialog with the staff count, from the night menu.
    void openKoyouPop();
    void closeKoyouPop();
    void openFusokuPop();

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
    /// Keeps the money figures' layer where the field is (after the field moves).
    void followField();
    /// The expansion marker beside the next slot to build (hidden with every slot built).
    void dispZouchikuMark();
    void placeCorridorFigure();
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
    /// The night menu's list: 0 the help, 1 the recommended apps (each with the click sound).
    void clickMenuList(int listNo);
    void openHelpPop();
    void closeHelpPop();
    void openKirokuPop();
    void closeKirokuPop();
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

    /// Where the controller looks for the drawn advert frames: the scene itself and its help,
    /// room and hiring pop-ups.
    [[nodiscard]] std::vector<platform::DisplayObjectContainer*> adFramePlaces() const;

    /// The last front-desk line shown (what the speech board was asked to show).
    [[nodiscard]] const std::string& lastDeskLine() const { return m_lastDeskLine; }

  private:
    // One tick: the clock, the field, the boards, the dialogs. Then dragging and the front.
    void simTick();
    /// Starts the tick unless the pause or the skip confirmation still holds it.
    void resumeTick();
    void dragStep();
    void scrollFieldBy(int d);
    /// A finger's tap at the middle of `obj`'s hit area, through the stage.
    void tapOn(const platform::DisplayObject& obj);
    void frontStep();
    void saveDay();

  public:
    /// Plays a sound once with a preset (nothing for a missing sound or preset).
    void playSound(const std::shared_ptr<platform::Sound>& sound, const SoundTransform* transform);

  private:
    void wireActions();
    void unwireActions();

    /// Registers the dialog classes with the clip library (before the layout is built).
    static void registerPopClasses(platform::ClipLibrary& lib);
    /// Binds each pop-up slot to its drawn dialog and wires the dialog to the scene.
    void wirePops();
    /// The per-tick work of the speech board and the dialogs that animate with the game.
    void popTick();
    /// The open room panel's status line from the state of room roomNo.
    void popRoomInfo(int roomNo);
    /// A front-desk line onto the speech board.
    void popDeskLine(const std::string& line);
    /// The speech board emptied and hidden.
    void popDeskClear();
    /// The completion banner's text and its play.
    void popCompPer(double compPer1, double compPer2);

    void loadGame();
    void makeRoomsAgree();
    int loadValue(const std::string& key, int absent, bool writeBack);
    template <std::size_t N>
    void loadArray(std::array<int, N>& array, std::string (*key)(int), int defaultBelow, int defaultAbove);
    void layout();
    void wireChildren();
    void setSoundBtn();
    void showDeskLine(const std::string& line);
    void saveInt(const std::string& key, int value);
    void _sound();

    bool m_ticking = false;
    bool m_started = false;
    std::string m_lastDeskLine;
};

} // namespace vako
