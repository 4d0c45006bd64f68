/*
 * Runs one staff member as a small state machine, one play_loop per tick: ask the field for a
 * room, take a route step, then act on the point reached. targetRoomNo holds the job and is -1
 * without one; the route fields are shared with routeStep, which calls back chooseNextPoint and
 * walkPointPos. setField has to come before play_loop, which uses parentMC unchecked.
 */
#include "inn/Staff.hpp"

#include "inn/CharaField.hpp"
#include "inn/ClipUtil.hpp"
#include "inn/RouteWalk.hpp"

#include <cmath>

namespace vako {

Staff::Staff(platform::ClipLibrary& lib) {
    lib.build(*this, "Staff");
    stop();
    setMouseOff(*this);
    visible = false;
    x = PARK_X;
    // Off duty on the standby spot.
    nowPoint = nextPointNo = targetPointNo = STD_POINT_NO;
}

void Staff::setField(CharaField* field, int number) {
    parentMC = field;
    myNumber = number;
}

// Leaves the route fields alone: it counts on the constructor or _delete having put them back to
// the standby point.
void Staff::_set(int spotX, int spotY) {
    visible = true;
    stat = 1;
    moveStat = 0;
    stdX = spotX;
    stdY = spotY;
    x = stdX;
    y = stdY;
    setMukiLeft();
}

void Staff::_delete() {
    visible = false;
    stat = 0;
    moveStat = 0;
    x = PARK_X;
    nowPoint = nextPointNo = targetPointNo = STD_POINT_NO;
    targetX = targetY = 0;
    targetFlg = 0;
    walkCnt = 0;
    targetRoomNo = -1;
}

void Staff::play_loop() {
    // 1. Standing on a point without a job: ask for one.
    if (nowPoint == nextPointNo && targetRoomNo == -1) {
        // A negative answer means no job. A member on its way home asks again at each point it
        // reaches, so it can turn to a new room before it is back.
        int room = parentMC->getTantouRoom(myNumber);
        if (room >= 0) {
            targetRoomNo = room;
            setGoToRoom(room);
        }
    }

    // 2. Walk.
    routeStep(*this);

    // 3. What it finds where it stands.
    if (nowPoint == STD_POINT_NO) {
        // Tested before the >= 3 branch, which the standby number 100 would also pass.
        if (moveStat == 2) {
            moveStat = 0;
            setMukiLeft();
        }
    } else if (nowPoint >= 3) {
        if (targetRoomNo >= 0 && nowPoint == targetPointNo) {
            // Everything the room needs, at once.
            if (parentMC->isGomiRoom(targetRoomNo)) parentMC->deleteRoomGomi(targetRoomNo);
            if (parentMC->isBedUsed(targetRoomNo)) parentMC->setRoomBedMake(targetRoomNo);
            if (parentMC->isFoodRequest(targetRoomNo)) parentMC->setRoomFood(targetRoomNo);
            // walkCnt is 0 only on a point, so a job that has gone away is dropped there and not
            // in the middle of a segment.
            goBack();
        } else if (walkCnt == 0 && !parentMC->isTroubleRoom(targetRoomNo)) {
            goBack();
        }
    }
}

void Staff::goBack() {
    targetRoomNo = -1;
    parentMC->releaseTantouRoom(myNumber);
    moveStat = 2;
    setWalk(STD_POINT_NO);
}

void Staff::setGoToRoom(int room) {
    setWalk(parentMC->getRoomPointNo(room));
}

void Staff::setMuki(int n) {
    mukiNo = n;
    stopAt(this, n + 1);
}

// The standby spot is not on the graph, so its links are made here: it joins point 2 only. Left to
// nextPointTowards, target 100 would count as a higher number and lead away from the desk.
int Staff::chooseNextPoint() const {
    if (nowPoint == STD_POINT_NO) return 2;
    if (targetPointNo == STD_POINT_NO) {
        if (nowPoint == 2) return STD_POINT_NO;
        return parentMC->graph().getNextPointMin(nowPoint);
    }
    return nextPointTowards(parentMC->graph(), nowPoint, targetPointNo);
}

FieldPoint Staff::walkPointPos(int pointNo) const {
    if (pointNo == STD_POINT_NO) return {stdX, stdY};
    // Point 2 is taken at the spot's own y, which makes the way between them purely horizontal. A
    // distance of 100 is 16 steps of 6, and the last one also covers the remaining 4.
    if (pointNo == 2) return {parentMC->graph().pointPos(2).x, stdY};
    return parentMC->graph().pointPos(pointNo);
}

void Staff::setWalk(int target) {
    // On the standby spot it stays where it is.
    routeSetWalk(*this, target, nowPoint != STD_POINT_NO);
}

} // namespace vako
