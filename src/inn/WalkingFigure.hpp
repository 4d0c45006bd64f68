// A figure that walks the field's graph: a guest or a staff member. It holds the walking
// state of the route step rule (RouteWalk.hpp) and stands where its clip stands, in whole
// pixels of the field. The figure itself chooses its next point, places the points and
// shows its facing.
#pragma once

#include "platform/display.hpp"

#include <cmath>

namespace vako {

class WalkingFigure : public platform::MovieClip {
  public:
    /// Facing: 0 up, 1 right, 2 down, 3 left.
    int mukiNo = 0;
    int nowPoint = 0;
    int nextPointNo = 0;
    int targetPointNo = 0;
    int targetX = 0;
    int targetY = 0;
    /// 0 standing on nowPoint, 1 walking the segment to nextPointNo.
    int targetFlg = 0;
    /// Whole steps left on the segment.
    int walkCnt = 0;

    [[nodiscard]] int walkX() const { return static_cast<int>(std::lround(x)); }
    [[nodiscard]] int walkY() const { return static_cast<int>(std::lround(y)); }
    void setWalkPos(int px, int py) {
        x = px;
        y = py;
    }
};

} // namespace vako
