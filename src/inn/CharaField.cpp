#include "inn/CharaField.hpp"

#include "common/MyUtil.hpp"
#include "data/GamePro.hpp"
#include "inn/ClipUtil.hpp"
#include "inn/Guest.hpp"
#include "inn/PointEffect.hpp"
#include "inn/Room.hpp"
#include "inn/Staff.hpp"
#include "inn/StartScene.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace vako {

using platform::DisplayObject;
using platform::DisplayObjectContainer;
using platform::MovieClip;

namespace {
// Rounds to the nearest whole number, because the walk graph and staff spots work in whole field
// coordinates. A missing anchor gives a default FieldPoint, so a layout without it can still be
// wired.
FieldPoint posOf(const DisplayObject* obj) {
    if (!obj) return {};
    return {static_cast<int>(std::lround(obj->x)), static_cast<int>(std::lround(obj->y))};
}

} // namespace

CharaField::CharaField(platform::ClipLibrary& lib) : m_lib(&lib) {
    lib.build(*this, "CharaField");
    stop();
    enter_point = getChildByName("enter_point");
    front_point = getChildByName("front_point");
    rouka_point = getChildByName("rouka_point");
    front = findChild<DisplayObjectContainer>(this, "front");
    soto_mc = findChild<DisplayObjectContainer>(this, "soto_mc");
    if (soto_mc) setMouseOff(*soto_mc); // scenery: taps reach the slots and the field beneath
    yoru_mc = findChild<DisplayObjectContainer>(this, "yoru_mc");
    if (yoru_mc) setMouseOff(*yoru_mc);
    dusk_mc = findChild<MovieClip>(this, "dusk_mc");
    if (dusk_mc) {
        setMouseOff(*dusk_mc);
        dusk_mc->visible = false;
        dusk_mc->stop();
    }
    for (int i = 0; i < STAFF_SLOTS; ++i)
        staffPoints[i] = getChildByName("staff_point" + std::to_string(i));

    std::array<FieldPoint, ROOM_SLOTS> roomPos{};
    for (int i = 0; i < ROOM_SLOTS; ++i) {
        std::string name = "room" + std::to_string(i);
        DisplayObject* slot = getChildByName(name);
        auto* view = dynamic_cast<Room*>(slot);
        if (slot && !view) {
            // The layout names the slot's clip; make sure it is a room view whatever was built.
            auto made = std::make_shared<Room>(lib);
            made->name = name;
            made->x = slot->x;
            made->y = slot->y;
            made->scaleX = slot->scaleX;
            made->scaleY = slot->scaleY;
            int index = getChildIndex(slot);
            removeChild(slot);
            addChildAt(made, index);
            view = made.get();
        }
        m_rooms[i] = view;
        roomPos[i] = posOf(view);
    }
    for (Room* r : m_rooms)
        if (r) r->stop();
    // What is drawn again over whoever stands behind it (furniture, garbage, a raised bed) lies
    // in a layer above the walkers, in a holder standing where its room stands. The rank plate
    // stays on its room's back wall, under everyone who walks past it.
    m_coverLayer = std::make_shared<DisplayObjectContainer>();
    m_coverLayer->name = "covers";
    for (int i = 0; i < ROOM_SLOTS; ++i) {
        Room* r = m_rooms[i];
        if (!r) continue;
        auto holder = std::make_shared<DisplayObjectContainer>();
        holder->x = r->x;
        holder->y = r->y;
        if (lib.has("RoomFront")) {
            // at the room's origin, below the bed cover as the backdrop lies below the bed
            auto furniture = std::make_shared<MovieClip>();
            lib.build(*furniture, "RoomFront");
            m_furnitureCovers[i] = furniture.get();
            holder->addChild(furniture);
            syncFurniture(i);
        }
        if (r->gomi_mc && lib.has("GarbageFront")) {
            // the garbage lies in front of any furniture: drawn again over a piece drawn again
            auto garbage = std::make_shared<MovieClip>();
            lib.build(*garbage, "GarbageFront");
            garbage->x = r->gomi_mc->x;
            garbage->y = r->gomi_mc->y;
            garbage->scaleX = r->gomi_mc->scaleX;
            garbage->scaleY = r->gomi_mc->scaleY;
            garbage->visible = false;
            m_garbageCovers[i] = garbage.get();
            holder->addChild(garbage);
        }
        if (r->futon_mc && lib.has("Futon")) {
            auto cover = std::make_shared<MovieClip>();
            lib.build(*cover, "Futon");
            cover->x = r->futon_mc->x;
            cover->y = r->futon_mc->y;
            cover->visible = false;
            stopAt(cover.get(), 1);
            m_bedCovers[i] = cover.get();
            holder->addChild(cover);
        }
        m_coverHolders[i] = holder.get();
        m_coverLayer->addChild(holder);
    }
    setMouseOff(*m_coverLayer);
    addChild(m_coverLayer);
    m_graph.build(posOf(enter_point), posOf(front_point), posOf(rouka_point), roomPos);
}

CharaField::~CharaField() = default;

void CharaField::_start(StartScene* scene) {
    parentMC = scene;
    ROOM_MAX = scene->ROOM_MAX;
    STAFF_MAX = scene->STAFF_MAX;
    GUEST_MAX = scene->GUEST_MAX;
    GUEST_TYPE_MAX = scene->GUEST_TYPE_MAX;
    CHECK_IN_TIME = scene->CHECK_IN_TIME;
    CHECK_OUT_TIME = scene->CHECK_OUT_TIME;
    DAY_END_TIME = scene->DAY_END_TIME;
    stdX = scene->stdX;
    displayWidth = scene->displayWidth;

    if (!m_started) {
        // The pools are made once and reused for the life of the field.
        for (int i = 0; i < STAFF_SLOTS; ++i) {
            auto s = std::make_shared<Staff>(*m_lib);
            s->setField(this, i);
            dressLook(*s, i); // eight staff, eight looks
            addChild(s);
            staffArray[i] = s.get();
        }
        for (int i = 0; i < GUEST_SLOTS; ++i) {
            auto g = std::make_shared<Guest>(*m_lib);
            g->setField(this, i);
            addChild(g);
            guestArray[i] = g.get();
        }
        placeCovers(false);
        for (int i = 0; i < TEN_EFF_SLOTS; ++i) {
            auto e = std::make_shared<PointEffect>(*m_lib);
            (m_effectLayer ? *m_effectLayer : static_cast<DisplayObjectContainer&>(*this)).addChild(e);
            tenEffArray[i] = e.get();
        }
        m_started = true;
    }
    for (Staff* s : staffArray) {
        s->_delete();
        s->_start();
    }
    staffTantouRoom.fill(-1);
    for (Guest* g : guestArray)
        g->_start();

    for (int i = 0; i < ROOM_SLOTS; ++i)
        if (m_rooms[i]) m_rooms[i]->_set(this, i);
    reloadRoomType();

    // Back to the saved state: sleeping guests, garbage, used beds.
    for (int i = 0; i < ROOM_SLOTS; ++i) {
        int type = parentMC->roomGuestArray[i];
        if (type < 0) continue;
        if (m_rooms[i]) m_rooms[i]->closeDoor();
        for (Guest* g : guestArray) {
            if (!g->isActive()) {
                g->_load(type, i);
                break;
            }
        }
    }
    for (int i = 0; i < ROOM_SLOTS; ++i)
        if (parentMC->roomGomiArray[i] >= 1) setRoomGomi(i);
    for (int i = 0; i < ROOM_SLOTS; ++i)
        if (parentMC->roomBedArray[i] >= 1) setRoomBedUsed(i);

    for (int i = 0; i < ROOM_SLOTS; ++i) {
        if (!m_rooms[i]) continue;
        m_rooms[i]->addEventListener(platform::EventType::MOUSE_DOWN, this,
                                     [this, i](platform::Event&) { _mDownRoom(i); });
    }
    addEventListener(platform::EventType::MOUSE_UP, this, [this](platform::Event&) { _mUp(); });
}

void CharaField::_remove() {
    for (Room* r : m_rooms)
        if (r) r->removeEventListener(platform::EventType::MOUSE_DOWN, this);
    removeEventListener(platform::EventType::MOUSE_UP, this);
    // The pool entries are null until the first _start, so removing a field that was never started
    // skips them.
    for (Guest* g : guestArray)
        if (g) g->_remove();
}

void CharaField::play_loop() {
    // Each walker steps while its tick moved it and stands while it did not.
    auto tick = [](auto* walker) {
        // The position is noted before the walker's own tick and compared exactly afterwards, so
        // even a fraction of a pixel counts as a step.
        const double x0 = walker->x, y0 = walker->y;
        walker->play_loop();
        walkPose(walker, walker->x != x0 || walker->y != y0);
    };
    for (Staff* s : staffArray)
        if (s->isActive()) tick(s);
    for (Guest* g : guestArray)
        if (g->isActive()) tick(g);
    // Both covers read where feet stand, so they run after staff and guests have moved; run
    // earlier, they would lag one tick behind.
    coverBeds();
    coverFurniture();

    // While a guest is checking out, raitenCnt is neither tested nor advanced, so an arrival that
    // was due is put off rather than lost.
    if (parentMC->dayFlg == 1 && parentMC->timeCnt >= CHECK_IN_TIME && checkOutFlg == 0) {
        // An arrival resets the count to 0 and the same tick raises it to 1, so the next one comes
        // exactly raitenKankaku ticks later: with 720, an arrival on tick 1000 is followed by one
        // on tick 1720, if nothing pauses the count.
        if (raitenCnt >= raitenKankaku) {
            for (Guest* g : guestArray) {
                if (g->isActive()) continue;
                FieldPoint p = m_graph.pointPos(0);
                g->x = p.x;
                g->y = p.y;
                // On a day when vipDayCnt is 0, every arrival is of the last type. On other days
                // the draw's upper bound stops one short of it, so that type does not turn up by
                // chance.
                int type =
                    parentMC->vipDayCnt == 0 ? GUEST_TYPE_MAX - 1 : MyUtil::xGetRandom(0, GUEST_TYPE_MAX - 2);
                g->_set(type);
                g->raiten();
                break;
            }
            // Reset even when all 40 guests were active and nobody could be sent in; that arrival
            // is dropped and a full interval starts over.
            raitenCnt = 0;
        }
        ++raitenCnt;
    }
}

// --- check-in, rates and room states ----------------------------------------------------

int CharaField::checkIn(int charaType) {
    // Outside the day phase the guest is refused silently; a refusal for want of a room further
    // down also shows a notice.
    if (parentMC->dayFlg != 1) return -1;
    int rooms = roomNum < ROOM_SLOTS ? roomNum : ROOM_SLOTS;
    for (int i = 0; i < rooms; ++i) {
        // The lowest-numbered fit room wins. Vacancy alone is not enough: the type must be at
        // least 2, and the garbage and the used bed of the last stay must both have been dealt
        // with.
        if (parentMC->roomTypeArray[i] >= 2 && parentMC->roomGomiArray[i] == 0 &&
            parentMC->roomBedArray[i] == 0 && parentMC->roomStatArray[i] == 0) {
            // Taken at once, while the guest is still at the desk, so the next guest to ask cannot
            // be given the same room.
            parentMC->roomStatArray[i] = 1;
            parentMC->roomGuestArray[i] = charaType;
            parentMC->addCheckIn(1);
            // This rate is only shown in the notice; the money is added by addRoomRate. Both
            // multiply by ten for VIP_TYPE, so a base rate of 300 reads 3000 here and must be paid
            // as 3000 there.
            int rate = GamePro::getRoomRate(parentMC->roomTypeArray[i]);
            if (charaType == VIP_TYPE) rate *= 10;
            parentMC->dispCheckInStr(rate, 1);
            return i;
        }
    }
    parentMC->dispCheckInStr(0, 0);
    return -1;
}

void CharaField::addRoomRate(int roomNo) {
    if (!validRoom(roomNo)) return;
    int rate = GamePro::getRoomRate(parentMC->roomTypeArray[roomNo]);
    // Reads the guest type from the room's entry, so the rate has to be collected before checkOut
    // sets that entry to -1; afterwards a VIP would pay the plain rate.
    if (parentMC->roomGuestArray[roomNo] == VIP_TYPE) {
        rate *= 10;
        playSe(Se::VipCoin);
    }
    parentMC->addMoney(rate);
    parentMC->addTodayStayIncome(rate);
    FieldPoint desk = posOf(front);
    // The random shift of up to 50 either way spreads the figures of guests who pay at the desk
    // one after another.
    setTenEff(desk.x + MyUtil::xGetRandom(-50, 50), desk.y - 50, rate);
}

void CharaField::checkOut(int roomNo) {
    // Cleared before the room number is checked, so arrivals start again even when the number is
    // out of range.
    checkOutFlg = 0;
    if (!validRoom(roomNo)) return;
    parentMC->dispCheckOutStr(roomNo);
    // The leaving guest has already marked itself out. Should the room have been given to
    // someone else meanwhile (a skip sets a leaving room vacant at once), it is theirs now.
    if (getRoomGuestIndex(roomNo) < 0) {
        parentMC->roomStatArray[roomNo] = 0;
        parentMC->roomGuestArray[roomNo] = -1;
    }
    parentMC->addCheckOut(1);
}

void CharaField::roomIn(int roomNo) {
    if (!validRoom(roomNo)) return;
    parentMC->roomStatArray[roomNo] = 2;
    if (m_rooms[roomNo]) m_rooms[roomNo]->closeDoor();
}

void CharaField::roomOut(int roomNo) {
    if (!validRoom(roomNo)) return;
    // Status 3 keeps checkIn from giving the room away while its guest walks to the desk. Once
    // checkOut has set it to 0, the garbage and the used bed set below still hold the room back
    // until staff have cleared both.
    parentMC->roomStatArray[roomNo] = 3;
    setRoomBedUsed(roomNo);
    setRoomGomi(roomNo);
    if (m_rooms[roomNo]) m_rooms[roomNo]->openDoor();
}

// --- garbage, beds, requests, service ---------------------------------------------------

void CharaField::setRoomGomi(int roomNo) {
    if (!validRoom(roomNo)) return;
    if (m_rooms[roomNo]) m_rooms[roomNo]->setRoomGomi();
    // The scene's entry is what staff and checkIn read, so it is set even when the room has no
    // view.
    parentMC->roomGomiArray[roomNo] = 1;
}

void CharaField::deleteRoomGomi(int roomNo) {
    if (!validRoom(roomNo)) return;
    if (m_rooms[roomNo]) m_rooms[roomNo]->deleteRoomGomi();
    parentMC->roomGomiArray[roomNo] = 0;
    playSe(Se::Kira);
    // Cleaning that was asked for is paid; garbage left by an expired request is not.
    int g = getRoomGuestIndex(roomNo);
    // The payment depends on the request entry still being 1, so the request must not be cleared
    // before the garbage is removed. It is not cleared here either.
    if (g >= 0 && parentMC->roomSoujiRequestArray[roomNo] == 1) guestArray[g]->giveClean();
}

void CharaField::setRoomBedUsed(int roomNo) {
    if (!validRoom(roomNo)) return;
    if (m_rooms[roomNo]) m_rooms[roomNo]->bedUsed();
    parentMC->roomBedArray[roomNo] = 1;
}

void CharaField::setRoomBedMake(int roomNo) {
    if (!validRoom(roomNo)) return;
    if (m_rooms[roomNo]) m_rooms[roomNo]->bedMake();
    parentMC->roomBedArray[roomNo] = 0;
    playSe(Se::Kira);
}

void CharaField::setSoujiRequest(int roomNo) {
    if (!validRoom(roomNo)) return;
    playSe(Se::Bell);
    parentMC->roomSoujiRequestArray[roomNo] = 1;
    if (m_rooms[roomNo]) m_rooms[roomNo]->openDoor();
}

void CharaField::deleteSoujiRequest(int roomNo) {
    if (!validRoom(roomNo)) return;
    parentMC->roomSoujiRequestArray[roomNo] = 0;
    if (m_rooms[roomNo]) m_rooms[roomNo]->closeDoor();
}

void CharaField::setFoodRequest(int roomNo) {
    if (!validRoom(roomNo)) return;
    playSe(Se::Bell);
    parentMC->roomFoodRequestArray[roomNo] = 1;
    if (m_rooms[roomNo]) m_rooms[roomNo]->openDoor();
}

void CharaField::deleteFoodRequest(int roomNo) {
    if (!validRoom(roomNo)) return;
    parentMC->roomFoodRequestArray[roomNo] = 0;
    if (m_rooms[roomNo]) m_rooms[roomNo]->closeDoor();
}

void CharaField::setRoomFood(int roomNo) {
    if (!validRoom(roomNo)) return;
    int g = getRoomGuestIndex(roomNo);
    // Only hands the food to the guest. The request entry is not touched here, and with nobody
    // occupying the room nothing happens.
    if (g >= 0) guestArray[g]->giveFood();
}

void CharaField::payRoomService(int roomNo, int pay) {
    if (!validRoom(roomNo)) return;
    parentMC->addTodayServiceIncome(pay);
    parentMC->addMoney(pay);
    // setTenEff plays the ordinary coin sound itself; when vipDayCnt is 0 the VIP coin is played
    // on top of it, whichever guest is paying.
    setTenEff(getRoomX(roomNo), getRoomY(roomNo), pay);
    if (parentMC->vipDayCnt == 0) playSe(Se::VipCoin);
}

void CharaField::startRoomChara(int roomNo, int charaType) {
    if (validRoom(roomNo) && m_rooms[roomNo]) m_rooms[roomNo]->startSleep(charaType);
}

void CharaField::endRoomChara(int roomNo) {
    if (validRoom(roomNo) && m_rooms[roomNo]) m_rooms[roomNo]->endSleep();
}

int CharaField::getRoomGuestIndex(int roomNo) const {
    if (!validRoom(roomNo)) return -1;
    // A guest that has checked out keeps its room number until it is gone, but no longer
    // occupies the room.
    for (int i = 0; i < GUEST_SLOTS; ++i) {
        const Guest* g = guestArray[i];
        if (g && g->roomNo == roomNo && g->checkOutFlg == 0) return i;
    }
    return -1;
}

// --- staff jobs ---------------------------------------------------------------------------

bool CharaField::isTroubleRoom(int roomNo) const {
    // One raised entry of the four is enough, so a room stays on the staff's list until garbage,
    // bed, cleaning request and food request are all settled.
    if (!validRoom(roomNo)) return false;
    return parentMC->roomGomiArray[roomNo] == 1 || parentMC->roomBedArray[roomNo] == 1 ||
           parentMC->roomSoujiRequestArray[roomNo] == 1 || parentMC->roomFoodRequestArray[roomNo] == 1;
}

bool CharaField::isGomiRoom(int roomNo) const {
    return validRoom(roomNo) && parentMC->roomGomiArray[roomNo] >= 1;
}

bool CharaField::isBedUsed(int roomNo) const {
    return validRoom(roomNo) && parentMC->roomBedArray[roomNo] >= 1;
}

bool CharaField::isFoodRequest(int roomNo) const {
    return validRoom(roomNo) && parentMC->roomFoodRequestArray[roomNo] >= 1;
}

int CharaField::getTantouRoom(int staffIndex) {
    if (staffIndex < 0 || staffIndex >= STAFF_SLOTS) return -1;
    // Hands out the lowest-numbered troubled room nobody holds. With rooms 3 and 7 in trouble and
    // staff 0 holding 3, staff 1 gets 7 and staff 2 gets -1. The asker's own room counts as held
    // too, so it must be released before it can be handed out again. On -1 the asker's earlier
    // entry is left as it was.
    for (int r = 0; r < ROOM_SLOTS; ++r) {
        if (!isTroubleRoom(r)) continue;
        bool held = false;
        for (int t : staffTantouRoom)
            if (t == r) held = true;
        if (held) continue;
        staffTantouRoom[staffIndex] = r;
        return r;
    }
    return -1;
}

void CharaField::releaseTantouRoom(int staffIndex) {
    if (staffIndex < 0 || staffIndex >= STAFF_SLOTS) return;
    // The room can be handed out again at once if it is still in trouble, even to the same staff
    // member.
    staffTantouRoom[staffIndex] = -1;
}

// --- collisions, clock, sounds ------------------------------------------------------------

bool CharaField::isHitGuest(int index, int mukiNo) const {
    if (index < 0 || index >= GUEST_SLOTS) return false;
    const Guest* me = guestArray[index];
    const double x = me->x;
    const double y = me->y;
    const double w = Guest::ATARI_WIDTH;
    const double h = Guest::ATARI_HEIGHT;
    for (int j = 0; j < GUEST_SLOTS; ++j) {
        if (j == index) continue;
        const Guest* o = guestArray[j];
        if (!o->isActive()) continue;
        // A guest settled in its room is off the walkway, even standing by the corridor's
        // edge: counted, a resting guest facing down would hold the queue to the desk all day.
        if (o->roomInFlg == 1 && o->freeMode == 1) continue;
        const double ox = o->x;
        const double oy = o->y;
        const int om = o->mukiNo;
        // Looks one box ahead in the walking direction: 0 towards smaller y, 1 larger x, 2 larger
        // y, 3 smaller x. For 0 and 2 only a guest facing the same way blocks; for 1 and 3 anyone
        // but an oncoming guest does. Opposite walkers thus pass through each other instead of
        // locking. The bounds are strict: with a height of 20, a guest at y 100 facing 0 is held
        // by one at 85 but not by one at 80, nor by one on its own spot.
        switch (mukiNo) {
        case 0:
            if (y - h < oy && oy < y && x - w < ox && ox < x + w && om == 0) return true;
            break;
        case 1:
            if (x < ox && ox < x + w && y - h < oy && oy < y + h && om != 3) return true;
            break;
        case 2:
            if (y < oy && oy < y + h && x - w < ox && ox < x + w && om == 2) return true;
            break;
        case 3:
            if (x - w < ox && ox < x && y - h < oy && oy < y + h && om != 1) return true;
            break;
        default:
            break;
        }
    }
    return false;
}

int CharaField::getTime() const {
    return parentMC->timeCnt;
}

int CharaField::getDayFlg() const {
    return parentMC->dayFlg;
}

int CharaField::getRoomType(int roomNo) const {
    return validRoom(roomNo) ? parentMC->roomTypeArray[roomNo] : 0;
}

void CharaField::playStarSound() {
    playSe(Se::Star);
}

// --- money figures, balloons, eavesdropping ------------------------------------------------

void CharaField::setTenEff(int posX, int posY, int ten) {
    // The sound comes before the search for a free figure, so a payment is still heard when all 20
    // are in use and none can be shown.
    playSe(Se::Coin);
    for (PointEffect* e : tenEffArray) {
        if (e->isActive()) continue;
        e->x = posX;
        e->y = posY - tenEffLift(posX, posY);
        e->_set(ten);
        return;
    }
}

int CharaField::tenEffLift(int posX, int posY) const {
    // A figure started where another has only begun to rise would be drawn over it: it
    // starts a line higher, as often as needed. All rise alike, so they stay a line apart.
    int lift = 0;
    // Passes repeat until one finds no overlap, because a lift can run into a figure already
    // checked. With fresh figures at y 300 and 266, a new one for 300 is lifted by 34, meets the
    // second, and ends 68 higher at 232. The limit of 34 times 20 is tested between passes and
    // ends the search in a crowd.
    for (bool moved = true; moved && lift < TEN_EFF_LINE * TEN_EFF_SLOTS;) {
        moved = false;
        for (const PointEffect* e : tenEffArray) {
            if (!e->isActive() || e->currentFrame() > TEN_EFF_FRESH) continue;
            if (std::abs(e->x - posX) < TEN_EFF_WIDTH && std::abs(e->y - (posY - lift)) < TEN_EFF_LINE) {
                lift += TEN_EFF_LINE;
                moved = true;
            }
        }
    }
    return lift;
}

void CharaField::setStarFukidashi(int roomNo) {
    int g = getRoomGuestIndex(roomNo);
    // Without an occupant neither the balloon nor the sound is played.
    if (g < 0) return;
    playFromSecond(guestArray[g]->hoshi_fukidashi);
    playSe(Se::Star);
}

void CharaField::kikuRoom(int roomNo) {
    if (!validRoom(roomNo)) return;
    parentMC->kikuRoom(roomNo);
}

void CharaField::delRoomKikuBtn(int roomNo) {
    int g = getRoomGuestIndex(roomNo);
    if (g >= 0) guestArray[g]->delKikuBtn();
}

void CharaField::endIchaRoom(int roomNo) {
    if (validRoom(roomNo) && m_rooms[roomNo]) m_rooms[roomNo]->endIcha();
}

// --- night and morning ----------------------------------------------------------------------

void CharaField::endDay() {
    // All staff leave for the night and their reservations are dropped with them; startDay brings
    // back as many as the scene then employs.
    for (Staff* s : staffArray)
        s->_delete();
    staffTantouRoom.fill(-1);
    // Guests who are active but not checked in are passed over here; startNight removes them.
    for (Guest* g : guestArray)
        if (g->isActive() && g->isCheckIn()) g->endDay();
}

void CharaField::placeBelowGuests(DisplayObject* obj) {
    if (!obj || obj->parent() != this) return;
    // Guest 0 was added first, so its index marks the bottom of the guests. With no guests yet,
    // the target is the top of the list.
    int at = guestArray[0] ? getChildIndex(guestArray[0]) : -1;
    if (at < 0) at = numChildren();
    // Taking obj out from below moves the guest down by one. With obj at 5 and guest 0 at 12, the
    // guest drops to 11, and obj placed at 11 pushes it back to 12. Without the step, obj would
    // land above guest 0.
    if (getChildIndex(obj) < at) --at;
    setChildIndex(obj, at);
}

void CharaField::placeCovers(bool night) {
    // By day the covers lie above the walking guests; at night, when only the guests'
    // eavesdrop buttons show, they go under the night's shade with the rooms.
    if (!m_coverLayer) return;
    if (night) {
        placeBelowGuests(m_coverLayer.get());
    } else {
        int lastGuest = -1;
        for (Guest* g : guestArray)
            if (g) lastGuest = std::max(lastGuest, getChildIndex(g));
        // just above the last guest (it moves down one as the layer leaves its place below)
        if (getChildIndex(m_coverLayer.get()) < lastGuest) setChildIndex(m_coverLayer.get(), lastGuest);
    }
}

namespace {
// A guest of room `roomNo` shown on its feet (not in bed) and in the room, not on its way in
// or out: the way runs from the corridor across the room in front of its bed and furniture.
bool walksIn(const Guest& g, int roomNo) {
    return g.isActive() && g.roomNo == roomNo && g.freeMode == 1 && g.visible && g._in && g._in->visible;
}
// Whether feet at (x, y) stand in `zone`, whose parent lies at (originX, originY).
bool feetIn(double x, double y, double originX, double originY, const DisplayObject& zone) {
    const double fx = x - originX - zone.x;
    const double fy = y - originY - zone.y;
    return fx >= 0 && fx < zone.width() && fy >= 0 && fy < zone.height();
}
} // namespace

// Only a guest whose room number is this room's can bring up its bed cover, so passers-by and
// staff have no effect on it.
void CharaField::coverBeds() {
    for (int i = 0; i < ROOM_SLOTS; ++i) {
        MovieClip* cover = m_bedCovers[i];
        Room* r = m_rooms[i];
        if (!cover || !r) continue;
        bool behind = false;
        auto* bed = r->futon_mc;
        auto* shown = bed ? findChild<MovieClip>(bed, "_in") : nullptr;
        // The zone is a child of `_in`, yet feetIn gets just the room's and the bed's offsets, so
        // `_in` has to stand at the bed's origin for the test to fit the drawing.
        const DisplayObject* zone = shown ? shown->getChildByName("behind") : nullptr;
        if (zone && r->visible && bed->visible) {
            for (const Guest* g : guestArray)
                if (walksIn(*g, i) && feetIn(g->x, g->y, r->x + bed->x, r->y + bed->y, *zone)) behind = true;
        }
        if (behind) {
            // the same bed, made or used, as the room shows
            stopAt(cover, bed->currentFrame());
            // The inner clip is looked up after the cover has been put on its frame, as it is that
            // frame's child which has to match.
            stopAt(findChild<MovieClip>(cover, "_in"), shown->currentFrame());
        }
        cover->visible = behind;
    }
}

void CharaField::syncFurniture(int i) {
    MovieClip* cover = m_furnitureCovers[i];
    const Room* r = m_rooms[i];
    if (!cover || !r) return;
    auto& pieces = m_furniturePieces[i];
    // The backdrop's current frame decides; without a backdrop it is the type plus one, as frames
    // count from 1, so type 2 uses frame 3.
    const int frame = r->haikei ? r->haikei->currentFrame() : r->typeNo + 1;
    // Pieces are gathered again only when the frame changes or the clip is still running, which
    // keeps the per-tick call cheap. The old pointers are cleared because they belong to the
    // children of the earlier frame.
    if (cover->currentFrame() != frame || cover->isPlaying()) {
        stopAt(cover, frame);
        pieces.clear();
        for (int k = 0;; ++k) {
            const std::string n = std::to_string(k);
            DisplayObject* piece = cover->getChildByName("front_" + n);
            const DisplayObject* zone = cover->getChildByName("behind_" + n);
            // Numbering must run from 0 without a gap: with pairs 0, 1 and 3, the search ends at 2
            // and pair 3 is never used.
            if (!piece || !zone) break;
            pieces.push_back({piece, zone});
        }
    }
    // Everything is hidden on every call, so coverFurniture starts from a blank state and only has
    // to turn on what is needed.
    for (auto& p : pieces)
        p.piece->visible = false;
    if (m_garbageCovers[i]) m_garbageCovers[i]->visible = false;
}

void CharaField::coverFurniture() {
    // Whose feet may stand behind a piece: the room's walking guests, and staff (drawn below
    // the guests and this layer, so the cover serves them too). The zones lie within their
    // rooms, so a staff member need not be asked which room it is in.
    for (int i = 0; i < ROOM_SLOTS; ++i) {
        Room* r = m_rooms[i];
        if (!m_furnitureCovers[i] || !r) continue;
        syncFurniture(i);
        if (m_night || !r->visible) continue;
        for (auto& p : m_furniturePieces[i]) {
            bool behind = false;
            for (const Guest* g : guestArray)
                if (g && walksIn(*g, i) && feetIn(g->x, g->y, r->x, r->y, *p.zone)) behind = true;
            for (const Staff* s : staffArray)
                if (s && s->isActive() && s->visible && feetIn(s->x, s->y, r->x, r->y, *p.zone))
                    behind = true;
            p.piece->visible = behind;
            if (behind && m_garbageCovers[i] && r->gomi_mc && r->gomi_mc->visible)
                m_garbageCovers[i]->visible = true;
        }
    }
}

void CharaField::syncCovers() {
    for (int i = 0; i < ROOM_SLOTS; ++i)
        if (m_coverHolders[i] && m_rooms[i]) m_coverHolders[i]->visible = m_rooms[i]->visible;
}

void CharaField::setNightLook(bool night) {
    placeCovers(night);
    m_night = night;
    for (int i = 0; i < ROOM_SLOTS; ++i)
        syncFurniture(i);
    if (yoru_mc) {
        // Above the rooms, the staff and the plates, but below the guests: at night their
        // eavesdrop buttons are all that shows of them, and buttons are not shaded.
        if (night) placeBelowGuests(yoru_mc);
        yoru_mc->visible = night;
    }
    if (night && dusk_mc) dusk_mc->visible = false;
    // the sun, moon or rainbow of the day's sky gives way to the night's moon
    showObj(soto_mc ? soto_mc->getChildByName("mst6") : nullptr, !night);
}

void CharaField::setDaylight(int time) {
    if (!dusk_mc) return;
    constexpr int DAWN_END = 480;    // 8:00
    constexpr int DUSK_START = 1020; // 17:00
    constexpr int DUSK_FULL = 1140;  // 19:00, the day's end
    double strength = 0;
    int frame = 1;
    if (!m_night) {
        if (time < DAWN_END) {
            frame = 2;
            strength = std::clamp((DAWN_END - time) / 60.0, 0.0, 1.0);
        } else if (time > DUSK_START) {
            strength = std::clamp(double(time - DUSK_START) / (DUSK_FULL - DUSK_START), 0.0, 1.0);
        }
    }
    if (strength > 0 && !dusk_mc->visible) placeOverWalkers(dusk_mc);
    if (dusk_mc->currentFrame() != frame) stopAt(dusk_mc, frame);
    dusk_mc->alpha = strength;
    dusk_mc->visible = strength > 0;
    lightSky(strength);
}

void CharaField::placeOverWalkers(DisplayObject* obj) {
    // The evening light falls on the guests and staff as on the rooms, and on the furniture
    // drawn again over them; the money figures rising from them stay bright.
    if (!obj || obj->parent() != this) return;
    int at = tenEffArray[0] && tenEffArray[0]->parent() == this ? getChildIndex(tenEffArray[0]) : -1;
    if (at < 0) at = numChildren();
    if (getChildIndex(obj) < at) --at;
    setChildIndex(obj, at);
}

void CharaField::lightSky(double twilight) {
    auto* lights = soto_mc ? dynamic_cast<DisplayObjectContainer*>(soto_mc->getChildByName("mst6")) : nullptr;
    if (!lights) return;
    // The sun sinks as the dusk deepens, turning red, and is gone by the day's end; at dawn it
    // comes up the same way. A rainbow fades with the daylight; a pale day moon stays.
    if (auto* sun = lights->getChildByName("sun")) {
        sun->y = SUN_SINK * twilight;
        sun->alpha = std::clamp(1 - 1.4 * twilight, 0.0, 1.0);
    }
    if (auto* low = lights->getChildByName("sunset")) {
        low->y = SUN_SINK * twilight;
        low->alpha = std::clamp(2.5 * twilight, 0.0, 1.0) * std::clamp(2.5 * (1 - twilight), 0.0, 1.0);
    }
    if (auto* rainbow = lights->getChildByName("rainbow")) rainbow->alpha = 1 - twilight;
}

void CharaField::startNight() {
    setNightLook(true);
    for (Guest* g : guestArray) {
        // However short the day-end dialogs, no guest is left half way through its business.
        const bool home = g->isActive() && g->settleForNight();
        if (g->isActive() && !home && g->isCheckIn()) {
            int r = g->roomNo;
            // An entry of 1 starts the guest's night with argument 1 and brings out no couple,
            // even when the room's line number lies in the SERIF_ICHA_START range.
            if (parentMC->roomSerifKidokuArray[r] == 1) {
                g->startNight(1);
            } else {
                g->startNight(0);
                // After the guest is in bed, so that the couple hides the sleeper.
                if (parentMC->roomSerifNoArray[r] >= SERIF_ICHA_START && m_rooms[r])
                    m_rooms[r]->startIcha(parentMC->roomGuestArray[r]);
            }
        } else {
            g->_delete();
        }
    }
}

void CharaField::endNight() {
    for (Guest* g : guestArray)
        if (g->isActive() && g->isCheckIn()) g->endNight();
}

void CharaField::startDay() {
    setNightLook(false);
    int staffNum = parentMC->staffNum;
    // Only the first staffNum staff members are set out, each on its own spot, and never more than
    // the pool holds; the rest stay as endDay left them.
    for (int i = 0; i < STAFF_SLOTS && i < staffNum; ++i) {
        FieldPoint spot = posOf(staffPoints[i]);
        staffArray[i]->_set(spot.x, spot.y);
    }
    for (Guest* g : guestArray)
        if (g->isActive() && g->isCheckIn()) g->startDay();
    // Goes through all rooms without asking which had a couple, so one that endIchaRoom did not
    // end during the night is gone by morning.
    for (Room* r : m_rooms)
        if (r) r->endIcha();
}

// --- shown slots and scenery -------------------------------------------------------------

void CharaField::reloadRoomType() {
    roomNum = parentMC->roomNum;
    for (int i = 0; i < ROOM_SLOTS; ++i) {
        Room* r = m_rooms[i];
        if (!r) continue;
        r->_setType(parentMC->roomTypeArray[i]);
        syncFurniture(i);
        if (roomNum < ROOM_SLOTS) {
            r->visible = i <= roomNum;
            showObj(r->zouchiku_mark, i == roomNum);
        } else {
            r->visible = true;
            showObj(r->zouchiku_mark, false);
        }
        if (yoru_mc) {
            // the room's own lamps glow above the night's shade, where its type hangs them
            auto* lights = findChild<MovieClip>(yoru_mc, "lights" + std::to_string(i));
            stopAt(lights, r->typeNo + 1);
            showObj(lights, r->visible);
        }
    }
    syncCovers();
}

void CharaField::setSotoMc(int builtRooms) {
    if (builtRooms > ROOM_SLOTS || builtRooms < 1 || !soto_mc) return;
    Room* top = m_rooms[builtRooms - 1];
    double h = top ? top->height() : 0;
    if (h <= 0) h = 200;
    soto_mc->y = getRoomY(builtRooms - 1) - h / 2;
    stopAt(findChild<MovieClip>(soto_mc, "haikei"), (builtRooms + 1) / 2);
    if (yoru_mc) {
        // night lights on the built floors only, the night sky over the scenery
        for (int k = 0; k < ROOM_SLOTS / 2; ++k)
            showObj(yoru_mc->getChildByName("floor" + std::to_string(k)), k < (builtRooms + 1) / 2);
        if (auto* sky = yoru_mc->getChildByName("sky")) sky->y = soto_mc->y;
        // the moon and stars of this height's sky stand above its horizon
        stopAt(findChild<MovieClip>(yoru_mc, "sky"), (builtRooms + 1) / 2);
    }
    if (dusk_mc)
        if (auto* sky = dusk_mc->getChildByName("sky")) sky->y = soto_mc->y;
    for (int i = 0; i < 7; ++i)
        stopAt(findChild<MovieClip>(soto_mc, "mst" + std::to_string(i)), MyUtil::xGetRandom(1, 1000));
}

void CharaField::setFrontChara() {
    showObj(findChild<DisplayObject>(front, "ch"), true);
}

void CharaField::delFrontChara() {
    showObj(findChild<DisplayObject>(front, "ch"), false);
}

// --- room taps ---------------------------------------------------------------------------

void CharaField::_mDownRoom(int roomNo) {
    tapRoomNo = roomNo;
    // Measured in the scene's coordinates, not the field's: the field scrolls, and if it follows
    // the finger, a drag measured within it would look like no movement at all.
    tapX = static_cast<int>(std::lround(parentMC->mouseX()));
    tapY = static_cast<int>(std::lround(parentMC->mouseY()));
}

void CharaField::_mUp() {
    // -1 means no room was pressed, so a release after a press elsewhere opens nothing.
    if (tapRoomNo == -1) return;
    int dx = tapX - static_cast<int>(std::lround(parentMC->mouseX()));
    int dy = tapY - static_cast<int>(std::lround(parentMC->mouseY()));
    // Compares squared distances, so no root is needed. With TAP_ZURE 20 the limit is 400: a slip
    // of 12 and 16 gives exactly 400 and is a tap, while 15 and 15 gives 450 and is a drag. The
    // slot numbered roomNum passes too, as that is the one next to be built.
    if (dx * dx + dy * dy <= TAP_ZURE * TAP_ZURE && tapRoomNo <= roomNum) {
        playSe(Se::Click);
        parentMC->openRoomPop(tapRoomNo);
    }
    // Cleared after drags as well as taps, so one press can open at most one dialog.
    tapRoomNo = -1;
}

// --- access ------------------------------------------------------------------------------

Room* CharaField::room(int roomNo) const {
    return validRoom(roomNo) ? m_rooms[roomNo] : nullptr;
}

Guest* CharaField::guest(int index) const {
    return index >= 0 && index < GUEST_SLOTS ? guestArray[index] : nullptr;
}

Staff* CharaField::staff(int index) const {
    return index >= 0 && index < STAFF_SLOTS ? staffArray[index] : nullptr;
}

PointEffect* CharaField::tenEff(int index) const {
    return index >= 0 && index < TEN_EFF_SLOTS ? tenEffArray[index] : nullptr;
}

void CharaField::playSe(Se se) {
    // Sounds and volumes belong to the scene, so this must not be reached before _start has set
    // parentMC.
    const StartScene& s = *parentMC;
    const std::shared_ptr<platform::Sound>* sound = nullptr;
    const SoundTransform* preset = nullptr;
    switch (se) {
    case Se::Coin:
        sound = &s.coinSound, preset = s.soundTransform150;
        break;
    case Se::VipCoin:
        sound = &s.vipCoinSound, preset = s.soundTransform250;
        break;
    case Se::Kira:
        sound = &s.kiraSound, preset = s.soundTransform100;
        break;
    case Se::Bell:
        sound = &s.bellSound, preset = s.soundTransform100;
        break;
    case Se::Star:
        sound = &s.starSound, preset = s.soundTransform70;
        break;
    case Se::Click:
        sound = &s.clickSound, preset = s.clickSoundTransform;
        break;
    }
    // A sound or preset the scene does not have leaves the effect silent, and the caller carries
    // on as usual.
    if (sound && *sound && preset) (*sound)->play(preset->volume);
}

} // namespace vako
