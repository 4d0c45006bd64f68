// The route step rule shared by guests and staff: one tick of walking along the graph.
// A walker stands on `nowPoint` (targetFlg 0) or walks the segment to `nextPointNo`
// (targetFlg 1) in whole steps of SPEED pixels, horizontal difference first; the last step
// puts it exactly on the point, so a remainder shorter than a step is never walked.
//
// W provides the walking fields by the names below and:
//   int chooseNextPoint() const;        the next point towards targetPointNo
//   FieldPoint walkPointPos(int) const; where the walker puts a point
//   int walkX() const, walkY() const; void setWalkPos(int x, int y);
//   void setMuki(int);                  facing 0 up, 1 right, 2 down, 3 left
#pragma once

#include "inn/WalkGraph.hpp"

namespace vako {

/// Facing numbers: a figure shows frame facing + 1.
inline constexpr int MUKI_UP = 0;
inline constexpr int MUKI_RIGHT = 1;
inline constexpr int MUKI_DOWN = 2;
inline constexpr int MUKI_LEFT = 3;

/// The next point by the graph's numbering: the target when it is a neighbour, else down the
/// numbers towards a lower target and up them towards a higher one.
inline int nextPointTowards(const WalkGraph& graph, int nowPoint, int targetPointNo) {
    if (graph.isNextPoint(nowPoint, targetPointNo)) return targetPointNo;
    if (targetPointNo < nowPoint) return graph.getNextPointMin(nowPoint);
    return graph.getNextPointMax(nowPoint);
}

template <class W> void routeStep(W& w) {
    if (w.targetFlg == 0) {
        if (w.nowPoint == w.targetPointNo) return;
        w.nextPointNo = w.chooseNextPoint();
        FieldPoint next = w.walkPointPos(w.nextPointNo);
        w.targetX = next.x;
        w.targetY = next.y;
        int dx = next.x - w.walkX();
        int dy = next.y - w.walkY();
        int muki = w.mukiNo;
        if (dx > 0) {
            muki = MUKI_RIGHT;
            w.walkCnt = dx / w.SPEED;
        } else if (dx < 0) {
            muki = MUKI_LEFT;
            w.walkCnt = -dx / w.SPEED;
        } else if (dy > 0) {
            muki = MUKI_DOWN;
            w.walkCnt = dy / w.SPEED;
        } else if (dy < 0) {
            muki = MUKI_UP;
            w.walkCnt = -dy / w.SPEED;
        }
        w.setMuki(muki);
        w.targetFlg = 1;
    }
    if (w.targetFlg == 1) {
        if (w.walkCnt > 0) {
            int x = w.walkX();
            int y = w.walkY();
            switch (w.mukiNo) {
            case MUKI_UP:
                y -= w.SPEED;
                break;
            case MUKI_RIGHT:
                x += w.SPEED;
                break;
            case MUKI_DOWN:
                y += w.SPEED;
                break;
            default:
                x -= w.SPEED;
                break;
            }
            w.setWalkPos(x, y);
            --w.walkCnt;
        }
        if (w.walkCnt == 0) {
            w.setWalkPos(w.targetX, w.targetY);
            w.nowPoint = w.nextPointNo;
            w.targetFlg = 0;
        }
    }
}

/// Retargeting: back exactly onto the point last reached, then set out afresh next tick.
template <class W> void routeSetWalk(W& w, int targetPointNo, bool snapToNowPoint) {
    if (snapToNowPoint) {
        FieldPoint p = w.walkPointPos(w.nowPoint);
        w.setWalkPos(p.x, p.y);
    }
    w.targetPointNo = targetPointNo;
    w.targetFlg = 0;
    w.walkCnt = 0;
}

} // namespace vako
