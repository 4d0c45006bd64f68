// One of the inn's staff (at most 8). By day it waits at its standby spot (point 100, off the
// graph), asks the field for a job whenever it stands on a point without one, walks to the
// room, puts everything right in the tick it arrives and walks back. Speed 6 pixels a tick;
// it walks across to the corridor and along it on its own horizontal line (its spot's y).
#pragma once

#include "inn/WalkGraph.hpp"
#include "inn/WalkingFigure.hpp"
#include "platform/clips.hpp"

namespace vako {

class CharaField;

class Staff : public WalkingFigure {
  public:
    static constexpr int STD_POINT_NO = 100;
    static constexpr int SPEED = 6;
    static constexpr double PARK_X = -5000;

    explicit Staff(platform::ClipLibrary& lib);

    /// Wires the staff member to its field and number (before _start).
    void setField(CharaField* field, int number);
    void _start() {}
    void _remove() {}
    void _set(int spotX, int spotY);
    void _delete();
    void play_loop();
    [[nodiscard]] bool isActive() const { return stat == 1; }

    void setMuki(int n);
    void setMukiUp() { setMuki(0); }
    void setMukiRight() { setMuki(1); }
    void setMukiDown() { setMuki(2); }
    void setMukiLeft() { setMuki(3); }

    // Route step rule (RouteWalk.hpp), with the standby spot and the staff's own corridor line.
    [[nodiscard]] int chooseNextPoint() const;
    [[nodiscard]] FieldPoint walkPointPos(int pointNo) const;
    void setWalk(int target);
    void setGoToRoom(int room);

    CharaField* parentMC = nullptr;
    int myNumber = 0;
    /// 0 off the field, 1 working.
    int stat = 0;
    int stdX = 0;
    int stdY = 0;
    /// 2 while walking back to the standby spot after a job, else 0.
    int moveStat = 0;
    int targetRoomNo = -1;

  private:
    void goBack();
};

} // namespace vako
