/*
 * Runs one pooled guest as a set of flags and counters that play_loop advances by a tick at a
 * time. A stay opens with raiten at the entrance, after _set has dressed the guest, or with _load,
 * which calls _set itself and starts in bed; _delete clears the state for the next use. Point 0 is
 * the entrance and point 1 the desk; checkInFlg, roomInFlg, freeMode and checkOutFlg decide what
 * reaching a point means. Money, rooms and requests are held by the field, so setField must come
 * before any of these calls.
 */
#include "inn/Guest.hpp"

#include "common/MyUtil.hpp"
#include "data/GamePro.hpp"
#include "inn/CharaField.hpp"
#include "inn/ClipUtil.hpp"
#include "inn/RouteWalk.hpp"

#include <cmath>

namespace vako {

using platform::DisplayObjectContainer;
using platform::MovieClip;

Guest::Guest(platform::ClipLibrary& lib) {
    lib.build(*this, "Guest");
    stop();
    mouseEnabled = false;
    findParts();
    visible = false;
    showObj(kiku_btn, false);
    x = PARK_X;
}

// Looks up the parts of the type frame now shown, so it runs after the clip is built and again
// whenever that frame changes. A part the frame lacks becomes nullptr, which the helpers used on
// it accept.
void Guest::findParts() {
    m_shownFrame = currentFrame();
    _in = findChild<MovieClip>(this, "_in");
    souji_fukidashi = findChild<DisplayObjectContainer>(this, "souji_fukidashi");
    food_fukidashi = findChild<DisplayObjectContainer>(this, "food_fukidashi");
    fuman_fukidashi = findChild<MovieClip>(this, "fuman_fukidashi");
    hoshi_fukidashi = findChild<MovieClip>(this, "hoshi_fukidashi");
    food = findChild<MovieClip>(this, "food");
    kiku_btn = getChildByName("kiku_btn");
    // Only the eavesdrop button takes the pointer.
    for (const auto& c : children())
        if (c.get() != kiku_btn) setMouseOff(*c);
    if (_in) {
        _in->stop();
        // Frames count from 1 and directions from 0, so direction 2 (down) is frame 3.
        stopAt(_in, mukiNo + 1);
    }
    showObj(souji_fukidashi, false);
    showObj(food_fukidashi, false);
    m_soujiGauge = findGauge(souji_fukidashi);
    m_foodGauge = findGauge(food_fukidashi);
    for (MovieClip* once : {fuman_fukidashi, hoshi_fukidashi, food})
        if (once) setupOneShot(*once);
}

void Guest::setField(CharaField* field, int number) {
    parentMC = field;
    myNumber = number;
}

void Guest::_start() {
    m_listening = true;
    if (!kiku_btn) return;
    // The listener is registered under this guest, which is how _remove finds it again. roomNo is
    // read at the click, so the same listener serves whatever room the guest has by then.
    kiku_btn->addEventListener(platform::EventType::MOUSE_DOWN, this, [this](platform::Event&) {
        if (parentMC) parentMC->kikuRoom(roomNo);
    });
}

void Guest::_remove() {
    m_listening = false;
    if (kiku_btn) kiku_btn->removeEventListener(platform::EventType::MOUSE_DOWN, this);
}

void Guest::_set(int type) {
    charaType = type;
    stopAt(this, charaType + 1);
    // Compares frames, not types: stopAt clamps, so two types beyond the last frame show the same
    // parts and need no new lookup.
    if (currentFrame() != m_shownFrame) {
        // Another type's frame may hold other parts.
        bool listening = m_listening;
        // Must precede findParts, which overwrites kiku_btn; afterwards the old button could no
        // longer be reached to drop its listener. _remove also clears m_listening, hence the copy
        // taken first.
        _remove();
        findParts();
        if (listening) _start();
        // A pooled guest comes back as any type: only the look it wears now is kept.
        releaseUnwornVariants();
    }
    stat = 1;
    visible = true;
    showObj(_in, true);
}

// Places the guest at the entrance and sends it to the desk. The check-in flags and counters are
// not reset here; they rely on _delete having zeroed them.
void Guest::raiten() {
    nowPoint = targetPointNo = nextPointNo = 0;
    targetFlg = 0;
    walkCnt = 0;
    FieldPoint p = walkPointPos(0);
    setWalkPos(p.x, p.y);
    setWalk(1);
    // No new request is opened in the last 60 units of the day's clock.
    reqEndTime = parentMC->DAY_END_TIME - 60;
}

// Puts a guest straight into its room, with the desk business marked as done. roomInFlg is left at
// 0, so the next play_loop reports roomIn to the field.
void Guest::_load(int type, int room) {
    _set(type);
    roomNo = room;
    myRoomPoint = parentMC->getRoomPointNo(roomNo);
    checkInFlg = 1;
    checkOutFlg = 0;
    nowPoint = targetPointNo = nextPointNo = myRoomPoint;
    targetFlg = 0;
    walkCnt = 0;
    freeStat = 1;
    freeMode = 1;
    freeStatCnt = 0;
    startSleepBed();
}

void Guest::play_loop() {
    // 1. Walk, unless someone stands in the way. A guest with nowhere to go has no step to
    // take, so it needs no collision check either.
    const bool wantsToWalk = targetFlg == 1 || nowPoint != targetPointNo;
    // A blocked guest keeps its target and tries again next tick.
    if (wantsToWalk && !parentMC->isHitGuest(myNumber, mukiNo)) routeStep(*this);

    // 2. Gone out through the entrance.
    if (nowPoint == 0 && checkOutFlg == 1) {
        _delete();
        return;
    }

    // 3. Business at the desk.
    if (nowPoint == 1) {
        if (roomInFlg == 0 && checkInFlg == 0) {
            // The room is asked for once, on the first tick at the desk, and the answer is held
            // while the count runs. With a maximum of 24 the guest moves on at its 25th tick
            // there.
            if (checkInCnt == 0) roomNo = parentMC->checkIn(charaType);
            if (checkInCnt >= CHECK_IN_CNT_MAX) {
                myRoomPoint = parentMC->getRoomPointNo(roomNo);
                if (roomNo >= 0) {
                    setWalk(myRoomPoint);
                    parentMC->addRoomRate(roomNo);
                } else {
                    setWalk(0);
                    checkOutFlg = 1;
                }
                // Set for a guest turned away as well, so that this branch cannot run again while
                // it still stands at point 1.
                checkInFlg = 1;
            }
            ++checkInCnt;
        } else if (roomInFlg == 1 && checkOutFlg == 0) {
            parentMC->startCheckOut();
            setMukiUp();
            ++checkOutCnt;
            // The count is raised before the test, so check-out completes on the sixth tick.
            if (checkOutCnt >= CHECK_OUT_CNT_MAX) {
                checkOutFlg = 1;
                checkOutCnt = 0;
                parentMC->checkOut(roomNo);
                setWalk(0);
            }
        }
    }

    // 4. In the room.
    if (checkInFlg == 1 && nowPoint == myRoomPoint && roomNo >= 0) {
        // Runs once per stay. It also catches guests placed at the room point by startSleepBed
        // without having walked there.
        if (roomInFlg == 0) {
            parentMC->roomIn(roomNo);
            roomInFlg = 1;
            freeMode = 1;
        }
        if (freeMode == 1) {
            requestStep();
            if (freeMode == 1) freeStep();
        }
    }
}

// Opens at most one request at a time, by a draw of 1 in 1000 per tick, then ages it by one per
// tick. Only opening is barred after reqEndTime; a request already open goes on ageing.
void Guest::requestStep() {
    if (parentMC->getDayFlg() != 1) return;
    if (reqFlg == 0) {
        if (parentMC->getTime() >= reqEndTime) return;
        if (MyUtil::xGetRandom(1, 1000) != 1) return;
        reqFlg = 1;
        if (MyUtil::xGetRandom(1, 2) == 1) {
            parentMC->setRoomGomi(roomNo);
            parentMC->setSoujiRequest(roomNo);
            soujiCnt = 1;
            setGauge(m_soujiGauge, soujiCnt);
            showObj(souji_fukidashi, true);
        } else {
            parentMC->setFoodRequest(roomNo);
            foodCnt = 1;
            setGauge(m_foodGauge, foodCnt);
            showObj(food_fukidashi, true);
        }
        return;
    }
    if (soujiCnt > 0) {
        ++soujiCnt;
        setGauge(m_soujiGauge, soujiCnt);
        if (soujiCnt >= SOUJI_CNT_MAX) {
            // Clears reqFlg too, so a guest whose wait ran out may ask again later.
            deleteSoujiRequest(); // the garbage stays
            playFromSecond(fuman_fukidashi);
        }
    } else if (foodCnt > 0) {
        ++foodCnt;
        setGauge(m_foodGauge, foodCnt);
        if (foodCnt >= FOOD_CNT_MAX) {
            deleteFoodRequest();
            playFromSecond(fuman_fukidashi);
        }
    }
}

Guest::Gauge Guest::findGauge(DisplayObjectContainer* balloon) {
    Gauge gauge;
    gauge.obj = findChild<platform::DisplayObject>(balloon, "gauge");
    if (gauge.obj) gauge.fullHeight = gauge.obj->contentBounds().height;
    return gauge;
}

void Guest::setGauge(const Gauge& gauge, int count) {
    if (!gauge.obj || gauge.fullHeight <= 0) return;
    // The bar grows with the wait: at count 300 the height is 55 x 300 / 600 = 27.5, and a bar 110
    // high unscaled gets scaleY 0.25. Food counts pass through here as well, so FOOD_CNT_MAX has
    // to equal SOUJI_CNT_MAX.
    double h = static_cast<double>(GAUGE_HEIGHT_MAX) * count / SOUJI_CNT_MAX;
    gauge.obj->scaleY = h / gauge.fullHeight;
}

// True on one call in 121: 120 calls raise the counter from 0 to 120, and the next resets it.
// Resting and wandering share the counter.
bool Guest::freeStatDraw() {
    if (freeStatCnt >= FREE_STAT_CNT_MAX) {
        freeStatCnt = 0;
        return true;
    }
    ++freeStatCnt;
    return false;
}

void Guest::freeStep() {
    if (stayFlg == 0) {
        if (parentMC->getDayFlg() != 1) return;
        if (freeStat == 0) {
            freeStat = 2;
            return;
        }
        // On the arrival day rests are long and wanders short; the departure morning below swaps
        // the odds.
        restAndWander(200, 72);
        return;
    }
    // roomOutTime 0 means that no departure has been drawn.
    if (roomOutTime > 0 && parentMC->getTime() > roomOutTime) {
        leaveRoom();
        return;
    }
    if (freeStat == 0) {
        startSleepBed();
        return;
    }
    restAndWander(72, 200);
}

// Resting (freeStat 1) and wandering (2) by turns: at each draw a rest ends with odds of 1 in
// `restOdds`, a wander with odds of 1 in `wanderOdds`.
void Guest::restAndWander(int restOdds, int wanderOdds) {
    switch (freeStat) {
    case 1:
        if (freeStatDraw() && MyUtil::xGetRandom(1, restOdds) == 1) {
            // Getting up faces down, from the bed or from where a wander stopped.
            if (bedFlg == 1) {
                endSleepBed();
            } else {
                setMukiDown();
            }
            freeStat = 2;
        }
        break;
    case 2:
        freeWalk();
        if (freeStatDraw() && MyUtil::xGetRandom(1, wanderOdds) == 1) freeStat = 1;
        break;
    default:
        break;
    }
}

// Takes one step of the current wander, or, with none left, starts a new one with odds of 1 in 24.
// A step past a limit is dropped but still counted, so a guest facing a wall stands there until
// the count runs out.
void Guest::freeWalk() {
    if (freeWalkCnt > 0) {
        --freeWalkCnt;
        const double rx = parentMC->getRoomX(roomNo);
        const double ry = parentMC->getRoomY(roomNo);
        const double left = parentMC->stdX;
        const double right = parentMC->stdX + parentMC->displayWidth;
        const double half = ATARI_WIDTH / 2.0;
        double nx = x;
        double ny = y;
        bool ok = false;
        switch (mukiNo) {
        case 0:
            ny -= SPEED;
            // The limits keep the figure's box within the room: upwards y stays above ry - 25,
            // downwards below ry + 62.5, and sideways x stays within 147.5 of rx. Left and right
            // also respect the displayed field's edges.
            ok = ny > ry - 100 + ATARI_HEIGHT;
            break;
        case 2:
            ny += SPEED;
            ok = ny < ry + 100 - ATARI_HEIGHT / 2.0;
            break;
        case 1:
            nx += SPEED;
            ok = nx < rx + 185 - half && nx < right - half;
            break;
        default:
            nx -= SPEED;
            ok = nx > rx - 185 + half && nx > left + half;
            break;
        }
        if (ok) {
            x = nx;
            y = ny;
        }
        return;
    }
    if (MyUtil::xGetRandom(1, 24) == 1) setFreeWalk();
}

void Guest::setFreeWalk() {
    int muki = MyUtil::xGetRandom(0, 3);
    // Whole-number division: 75 / 4 gives 18 steps, or 72 pixels.
    freeWalkCnt = ATARI_WIDTH / SPEED;
    setMuki(muki);
}

// Moves the guest to its room point from wherever it is and drops any walk under way, so nightfall
// can use it on a guest still on the path. The guest's own figure is hidden while startRoomChara
// is in force; endSleepBed or _delete must end that.
void Guest::startSleepBed() {
    if (roomNo < 0) return;
    freeStat = 1;
    myRoomPoint = parentMC->getRoomPointNo(roomNo);
    nowPoint = targetPointNo = nextPointNo = myRoomPoint;
    targetFlg = 0;
    walkCnt = 0;
    FieldPoint p = walkPointPos(myRoomPoint);
    setWalkPos(p.x, p.y);
    showObj(_in, false);
    parentMC->startRoomChara(roomNo, charaType);
    bedFlg = 1;
}

void Guest::endSleepBed() {
    showObj(_in, true);
    parentMC->endRoomChara(roomNo);
    setMukiDown();
    bedFlg = 0;
}

void Guest::leaveRoom() {
    freeStat = 0;
    if (bedFlg == 1) endSleepBed();
    setWalk(1);
    // Stops the in-room behaviour while roomInFlg stays 1; that pair is what settleForNight reads
    // as having left, and roomInFlg makes the desk treat the guest as checking out.
    freeMode = 0;
    deleteSoujiRequest();
    deleteFoodRequest();
    parentMC->roomOut(roomNo);
}

bool Guest::settleForNight() {
    if (roomNo < 0) return true; // turned away, or not yet given a room
    if (checkInFlg == 0) {
        // Still counting its ticks at the desk: nobody would ever send it on.
        myRoomPoint = parentMC->getRoomPointNo(roomNo);
        // Completes what the desk would have done on its last tick. With checkInFlg set, play_loop
        // will accept the guest in its room once startNight has put it there.
        parentMC->addRoomRate(roomNo);
        checkInFlg = 1;
        return false;
    }
    if (roomInFlg == 1 && freeMode == 0) {
        // Left its room this morning: put to bed it would never leave again, and its room
        // would stay in the leaving state.
        if (checkOutFlg == 0) {
            checkOutFlg = 1; // no longer the room's guest, as at the desk
            checkOutCnt = 0;
            parentMC->checkOut(roomNo);
        }
        return true;
    }
    return false;
}

void Guest::startNight(int kidokuFlg) {
    startSleepBed();
    showObj(kiku_btn, kidokuFlg == 0);
}

void Guest::endNight() {
    showObj(kiku_btn, false);
}

void Guest::startDay() {
    stayFlg = 1;
    int now = parentMC->getTime();
    // The departure falls after now and before CHECK_OUT_TIME; new requests stop 60 units ahead of
    // it.
    roomOutTime = MyUtil::xGetRandom(now + 1, parentMC->CHECK_OUT_TIME - 1);
    reqEndTime = roomOutTime - 60;
}

void Guest::endDay() {
    deleteSoujiRequest();
    deleteFoodRequest();
}

void Guest::_delete() {
    // Needs roomNo, so it comes before the reset to -1. Open requests are not withdrawn from the
    // field here; leaveRoom and endDay do that.
    if (bedFlg == 1 && roomNo >= 0) parentMC->endRoomChara(roomNo);
    showObj(_in, true);
    showObj(kiku_btn, false);
    showObj(souji_fukidashi, false);
    showObj(food_fukidashi, false);
    visible = false;
    stat = 0;
    setMuki(0);
    roomNo = -1;
    roomInFlg = 0;
    stayFlg = 0;
    freeStat = 0;
    freeMode = 0;
    freeStatCnt = 0;
    checkOutFlg = 0;
    checkInFlg = 0;
    checkOutCnt = 0;
    checkInCnt = 0;
    reqFlg = 0;
    soujiCnt = 0;
    foodCnt = 0;
    freeWalkCnt = 0;
    roomOutTime = 0;
    bedFlg = 0;
}

void Guest::giveFood() {
    // Paid first, because deleteFoodRequest sets the count back to 0 and the pay depends on it.
    parentMC->payRoomService(roomNo, servicePay(foodCnt));
    playFromSecond(food);
    deleteFoodRequest();
    playStar();
}

void Guest::giveClean() {
    parentMC->payRoomService(roomNo, servicePay(soujiCnt));
    deleteSoujiRequest();
    playStar();
}

void Guest::playStar() {
    playFromSecond(hoshi_fukidashi);
    parentMC->playStarSound();
}

int Guest::servicePay(int count) const {
    int base = GamePro::getRoomRate(parentMC->getRoomType(roomNo)) / 5;
    // base x (600 - count) / 600, truncated; whole-number arithmetic keeps the truncation exact.
    int pay = base * (SOUJI_CNT_MAX - count) / SOUJI_CNT_MAX;
    if (pay < 1) pay = 1;
    if (charaType == VIP_TYPE) pay *= 10;
    return pay;
}

// Safe to call with no request open, as leaveRoom and endDay do for both kinds. reqFlg is shared
// by the two kinds, which works because only one can be open.
void Guest::deleteSoujiRequest() {
    parentMC->deleteSoujiRequest(roomNo);
    showObj(souji_fukidashi, false);
    soujiCnt = 0;
    reqFlg = 0;
}

void Guest::deleteFoodRequest() {
    parentMC->deleteFoodRequest(roomNo);
    showObj(food_fukidashi, false);
    foodCnt = 0;
    reqFlg = 0;
}

void Guest::delKikuBtn() {
    showObj(kiku_btn, false);
}

void Guest::setMuki(int n) {
    mukiNo = n;
    stopAt(_in, n + 1);
}

int Guest::chooseNextPoint() const {
    return nextPointTowards(parentMC->graph(), nowPoint, targetPointNo);
}

FieldPoint Guest::walkPointPos(int pointNo) const {
    return parentMC->graph().pointPos(pointNo);
}

void Guest::setWalk(int target) {
    // The last argument tells the route rule whether nowPoint is a valid index into the graph's
    // points.
    routeSetWalk(*this, target, nowPoint >= 0 && nowPoint < WalkGraph::POINT_NUM_MAX);
}

} // namespace vako
