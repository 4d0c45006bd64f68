// One traveller of the field's pool of 40: arrives at the entrance, is given a room at the
// desk (or turned away), pays, walks to its room, wanders, rests and asks for service, sleeps,
// leaves the next morning, checks out and vanishes at the entrance. Speed 4 pixels a tick.
// The field turns its calls into game-state changes; the guest only keeps its own phase.
#pragma once

#include "data/GuestPro.hpp"

#include "inn/WalkGraph.hpp"
#include "inn/WalkingFigure.hpp"
#include "platform/clips.hpp"

namespace vako {

class CharaField;

class Guest : public WalkingFigure {
  public:
    static constexpr int CHECK_IN_CNT_MAX = 24;
    static constexpr int CHECK_OUT_CNT_MAX = 6;
    static constexpr int FREE_STAT_CNT_MAX = 120;
    static constexpr int SOUJI_CNT_MAX = 600;
    static constexpr int FOOD_CNT_MAX = 600;
    static constexpr int GAUGE_HEIGHT_MAX = 55;
    static constexpr int ATARI_WIDTH = 75;
    static constexpr int ATARI_HEIGHT = 75;
    static constexpr int SPEED = 4;
    static constexpr int VIP_TYPE = GuestPro::VIP_TYPE;
    static constexpr double PARK_X = -5000;

    explicit Guest(platform::ClipLibrary& lib);

    /// Wires the guest to its field and pool number (before _start).
    void setField(CharaField* field, int number);
    void _start();
    void _remove();
    void _set(int type);
    void raiten();
    void _load(int type, int room);
    void play_loop();
    [[nodiscard]] bool isActive() const { return stat != 0; }
    [[nodiscard]] bool isCheckIn() const { return roomNo >= 0; }
    /// Finishes what nightfall finds the guest doing at the desk or on the way out: an
    /// arrival business with a room given is completed (the rate is paid) and a check-out
    /// under way is done. True when the guest has no night to spend here and goes home.
    bool settleForNight();
    void startNight(int kidokuFlg);
    void endNight();
    void startDay();
    void endDay();
    void _delete();
    void giveFood();
    void giveClean();
    void delKikuBtn();
    [[nodiscard]] int getMuki() const { return mukiNo; }

    void setMuki(int n);
    void setMukiUp() { setMuki(0); }
    void setMukiRight() { setMuki(1); }
    void setMukiDown() { setMuki(2); }
    void setMukiLeft() { setMuki(3); }

    /// Withdraws the open request of that kind (or none): flag cleared, door closed, balloon
    /// hidden, count back to 0.
    void deleteSoujiRequest();
    void deleteFoodRequest();
    /// What a staff member's service pays now: a fifth of the rate, shrinking with the wait.
    [[nodiscard]] int servicePay(int count) const;

    // Route step rule (RouteWalk.hpp).
    [[nodiscard]] int chooseNextPoint() const;
    [[nodiscard]] FieldPoint walkPointPos(int pointNo) const;
    void setWalk(int target);

    CharaField* parentMC = nullptr;
    int myNumber = 0;
    /// 0 free (hidden, not ticked), 1 active.
    int stat = 0;
    int charaType = 0;
    int roomNo = -1;
    int myRoomPoint = 0;
    /// 0 until the arrival business at the desk is done, then 1.
    int checkInFlg = 0;
    int checkInCnt = 0;
    /// 1 once the guest is on its way out (turned away, or done with check-out), else 0.
    int checkOutFlg = 0;
    int checkOutCnt = 0;
    /// 1 once the guest has entered its room, else 0.
    int roomInFlg = 0;
    /// 1 while the in-room behaviour runs (entering the room until leaving it), else 0.
    int freeMode = 0;
    /// In-room state: 0 undecided, 1 resting, 2 wandering.
    int freeStat = 0;
    int freeStatCnt = 0;
    int freeWalkCnt = 0;
    /// 0 on the day of arrival, 1 on the morning of departure.
    int stayFlg = 0;
    int roomOutTime = 0;
    int reqEndTime = 0;
    /// 1 while a request is open, else 0.
    int reqFlg = 0;
    int soujiCnt = 0;
    int foodCnt = 0;
    /// 1 while the guest lies in bed (it rests standing after a wander).
    int bedFlg = 0;

    platform::MovieClip* _in = nullptr;
    platform::DisplayObjectContainer* souji_fukidashi = nullptr;
    platform::DisplayObjectContainer* food_fukidashi = nullptr;
    platform::MovieClip* fuman_fukidashi = nullptr;
    platform::MovieClip* hoshi_fukidashi = nullptr;
    platform::MovieClip* food = nullptr;
    platform::DisplayObject* kiku_btn = nullptr;

  private:
    void findParts();
    void requestStep();
    void freeStep();
    void restAndWander(int restOdds, int wanderOdds);
    bool freeStatDraw();
    void freeWalk();
    void setFreeWalk();
    void startSleepBed();
    void endSleepBed();
    void leaveRoom();
    struct Gauge {
        platform::DisplayObject* obj = nullptr;
        double fullHeight = 0; // unscaled height of the bar
    };
    static Gauge findGauge(platform::DisplayObjectContainer* balloon);
    void setGauge(const Gauge& gauge, int count);
    void playStar();

    int m_shownFrame = 0; // the type frame whose parts are looked up
    bool m_listening = false;
    Gauge m_soujiGauge;
    Gauge m_foodGauge;
};

} // namespace vako
