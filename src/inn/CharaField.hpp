// The field: the tall scrolling layer of the game scene holding the inn (entrance, desk,
// central corridor, 36 room slots on 18 floors 200 apart, staff spots, outdoor scenery) and
// everything that lives on it: 8 staff, 40 guests and 20 money figures, created once and
// reused. It is where the actors' doings become changes of the scene's state: check-in,
// rates, room states, garbage, beds, requests, staff jobs, service pay, night and morning.
// Coordinates are the field's own; room numbers outside 0-35 and staff numbers outside 0-7
// are ignored (queries answer false, 0 or -1).
//
// The scene drives it: registerInnClasses(lib) before its layout is built (so that the
// `chara_field` child is built as this class), _start(scene) once while wiring, play_loop()
// every tick, setSotoMc(roomNum) with the scroll height, reloadRoomType() when rooms change,
// and the phase changes endDay / startNight / endNight / startDay (with
// setRaitenKankaku(RAITEN_KANKAKU) at each day start); _remove() when the scene goes.
#pragma once

#include "data/GamePro.hpp"
#include "data/GuestPro.hpp"

#include "inn/WalkGraph.hpp"
#include "platform/clips.hpp"

#include <array>
#include <memory>
#include <vector>

namespace vako {

class StartScene;
class Guest;
class Staff;
class Room;
class PointEffect;

class CharaField : public platform::MovieClip {
  public:
    static constexpr int ROOM_SLOTS = WalkGraph::ROOM_MAX;
    static constexpr int STAFF_SLOTS = GamePro::STAFF_MAX;
    static constexpr int GUEST_SLOTS = 40;
    static constexpr int TEN_EFF_SLOTS = 20;
    static constexpr int VIP_TYPE = GuestPro::VIP_TYPE;
    static constexpr int SERIF_ICHA_START = GuestPro::SERIF_ICHA_START;

    explicit CharaField(platform::ClipLibrary& lib);
    ~CharaField() override;

    // Called by the scene.
    /// Where the money figures are drawn, given before the first start: a layer the scene keeps
    /// over the field (and over the desk's speech board) in step with it; without one, the field.
    void setEffectLayer(platform::DisplayObjectContainer* layer) { m_effectLayer = layer; }
    void _start(StartScene* scene);
    void _remove();
    void play_loop();
    void setRaitenKankaku(int n) { raitenKankaku = n; }
    void endDay();
    void startNight();
    /// Shows or hides the night over the field (yoru_mc) and the day sky's sun or moon.
    void setNightLook(bool night);
    /// The light of the hour `time` (game minutes) over the field by day: dawn fading out over
    /// the day's first hour, dusk coming in from 17:00 and deepening to the day's end.
    void setDaylight(int time);
    void endNight();
    void startDay();
    void setTenEff(int posX, int posY, int ten);
    void setStarFukidashi(int roomNo);
    void delRoomKikuBtn(int roomNo);
    void endIchaRoom(int roomNo);
    void reloadRoomType();
    void setSotoMc(int roomNum);
    void setFrontChara();
    void delFrontChara();

    // Graph and room queries.
    [[nodiscard]] int getNextPointMax(int pointNo) const { return m_graph.getNextPointMax(pointNo); }
    [[nodiscard]] int getNextPointMin(int pointNo) const { return m_graph.getNextPointMin(pointNo); }
    [[nodiscard]] bool isNextPoint(int pointNo, int nextPoint) const {
        return m_graph.isNextPoint(pointNo, nextPoint);
    }
    [[nodiscard]] int getRoomPointNo(int roomNo) const { return m_graph.getRoomPointNo(roomNo); }
    [[nodiscard]] int getRoomX(int roomNo) const { return m_graph.getRoomX(roomNo); }
    [[nodiscard]] int getRoomY(int roomNo) const { return m_graph.getRoomY(roomNo); }
    [[nodiscard]] const WalkGraph& graph() const { return m_graph; }

    // Called by guests.
    int checkIn(int charaType);
    void addRoomRate(int roomNo);
    void startCheckOut() { checkOutFlg = 1; }
    void checkOut(int roomNo);
    void roomIn(int roomNo);
    void roomOut(int roomNo);
    void setRoomGomi(int roomNo);
    void setSoujiRequest(int roomNo);
    void deleteSoujiRequest(int roomNo);
    void setFoodRequest(int roomNo);
    void deleteFoodRequest(int roomNo);
    void payRoomService(int roomNo, int pay);
    void startRoomChara(int roomNo, int charaType);
    void endRoomChara(int roomNo);
    [[nodiscard]] bool isHitGuest(int index, int mukiNo) const;
    void kikuRoom(int roomNo);
    [[nodiscard]] int getTime() const;
    [[nodiscard]] int getDayFlg() const;
    /// The room's present type (0 for a number outside the slots).
    [[nodiscard]] int getRoomType(int roomNo) const;
    void playStarSound();

    // Called by staff.
    int getTantouRoom(int staffIndex);
    void releaseTantouRoom(int staffIndex);
    [[nodiscard]] bool isTroubleRoom(int roomNo) const;
    [[nodiscard]] bool isGomiRoom(int roomNo) const;
    [[nodiscard]] bool isBedUsed(int roomNo) const;
    [[nodiscard]] bool isFoodRequest(int roomNo) const;
    void deleteRoomGomi(int roomNo);
    void setRoomBedUsed(int roomNo);
    void setRoomBedMake(int roomNo);
    void setRoomFood(int roomNo);

    /// The lowest-numbered guest occupying the room (holding it and not checked out), -1 for none.
    [[nodiscard]] int getRoomGuestIndex(int roomNo) const;

    // Room taps.
    void _mDownRoom(int roomNo);
    void _mUp();

    [[nodiscard]] Room* room(int roomNo) const;
    [[nodiscard]] Guest* guest(int index) const;
    [[nodiscard]] Staff* staff(int index) const;
    [[nodiscard]] PointEffect* tenEff(int index) const;

    StartScene* parentMC = nullptr;
    int ROOM_MAX = ROOM_SLOTS;
    int STAFF_MAX = STAFF_SLOTS;
    int GUEST_MAX = GUEST_SLOTS;
    int GUEST_TYPE_MAX = GuestPro::GUEST_TYPE_MAX;
    int CHECK_IN_TIME = 420;
    int CHECK_OUT_TIME = 426;
    int DAY_END_TIME = 1140;
    int stdX = 0;
    int displayWidth = 640;
    int roomNum = 0;
    std::array<Staff*, STAFF_SLOTS> staffArray{};
    std::array<int, STAFF_SLOTS> staffTantouRoom{};
    std::array<Guest*, GUEST_SLOTS> guestArray{};
    int TEN_EFF_MAX = TEN_EFF_SLOTS;
    std::array<PointEffect*, TEN_EFF_SLOTS> tenEffArray{};
    int raitenCnt = 0;
    int raitenKankaku = 720;
    /// 1 while a guest stands at the desk checking out (arrivals wait), else 0.
    int checkOutFlg = 0;
    int tapRoomNo = -1;
    int tapX = 0;
    int tapY = 0;
    int TAP_ZURE = 20;

    // Anchors of the drawn layout.
    platform::DisplayObject* enter_point = nullptr;
    platform::DisplayObject* front_point = nullptr;
    platform::DisplayObject* rouka_point = nullptr;
    platform::DisplayObjectContainer* front = nullptr;
    platform::DisplayObjectContainer* soto_mc = nullptr;
    /// The night over the field: its shade, and above it the lit windows, the lamps, the moon
    /// and the stars. Shown from the night's start to the day's.
    platform::DisplayObjectContainer* yoru_mc = nullptr;
    /// Dusk (frame 1) and dawn (frame 2) over the field, faded by its alpha; hidden at night.
    platform::MovieClip* dusk_mc = nullptr;
    std::array<platform::DisplayObject*, STAFF_SLOTS> staffPoints{};

  private:
    enum class Se { Coin, VipCoin, Kira, Bell, Star, Click };
    void playSe(Se se);
    [[nodiscard]] static bool validRoom(int roomNo) { return roomNo >= 0 && roomNo < ROOM_SLOTS; }

    /// Lays the dusk or dawn just above the walkers and what is drawn over them.
    void placeOverWalkers(platform::DisplayObject* obj);
    /// Sets the day sky's sun and rainbow by the strength of the dusk or dawn (0 in full day).
    void lightSky(double twilight);
    static constexpr double SUN_SINK = 40; // how far the sun goes down as it sets

    platform::ClipLibrary* m_lib = nullptr;
    WalkGraph m_graph;
    std::array<Room*, ROOM_SLOTS> m_rooms{};

  public:
    /// Shows each room's bed cover while the room's guest stands behind its raised bed (run
    /// every tick, after the walkers).
    void coverBeds();
    /// The cover drawn over room `roomNo`'s guest behind its bed (for tests), or nullptr.
    [[nodiscard]] const platform::MovieClip* bedCover(int roomNo) const {
        return roomNo >= 0 && roomNo < ROOM_SLOTS ? m_bedCovers[roomNo] : nullptr;
    }

    /// Shows, over each room's guests and staff, the pieces of its tall floor furniture that
    /// stand in front of their feet (run every tick, after the walkers; nothing at night).
    void coverFurniture();
    /// Room `roomNo`'s furniture drawn again (the `RoomFront` clip on its type's frame, pieces
    /// `front_<k>` with their zones `behind_<k>`), or nullptr.
    [[nodiscard]] const platform::MovieClip* furnitureCover(int roomNo) const {
        return roomNo >= 0 && roomNo < ROOM_SLOTS ? m_furnitureCovers[roomNo] : nullptr;
    }
    /// Room `roomNo`'s garbage drawn again over its furniture cover (for tests), or nullptr.
    [[nodiscard]] const platform::MovieClip* garbageCover(int roomNo) const {
        return roomNo >= 0 && roomNo < ROOM_SLOTS ? m_garbageCovers[roomNo] : nullptr;
    }

  private:
    platform::DisplayObjectContainer* m_effectLayer = nullptr;
    /// How far above (posX, posY) a new money figure starts so that it covers none still rising.
    [[nodiscard]] int tenEffLift(int posX, int posY) const;
    static constexpr int TEN_EFF_LINE = 34;  // a figure's height
    static constexpr int TEN_EFF_WIDTH = 90; // a figure's width, about
    static constexpr int TEN_EFF_FRESH = 30; // frames after which a figure has risen clear
    /// What is drawn again over a guest behind it, per room in a holder where its room stands,
    /// drawn above the walkers.
    std::shared_ptr<platform::DisplayObjectContainer> m_coverLayer;
    std::array<platform::DisplayObjectContainer*, ROOM_SLOTS> m_coverHolders{};
    /// A second bed per room in the cover layer, drawn over the room's guest while it stands
    /// behind a raised bed (the zone is the bed clip's `behind` box).
    std::array<platform::MovieClip*, ROOM_SLOTS> m_bedCovers{};
    /// The room's tall floor furniture in the cover layer, under the bed cover: a piece shows
    /// while someone's feet are in the zone behind it.
    std::array<platform::MovieClip*, ROOM_SLOTS> m_furnitureCovers{};
    struct FurniturePiece {
        platform::DisplayObject* piece;
        const platform::DisplayObject* zone;
    };
    /// The room's garbage drawn again over its furniture cover while a piece shows.
    std::array<platform::MovieClip*, ROOM_SLOTS> m_garbageCovers{};
    /// The pieces of each cover's present frame.
    std::array<std::vector<FurniturePiece>, ROOM_SLOTS> m_furniturePieces;
    /// Puts room i's furniture cover on the room's type frame, every piece hidden.
    void syncFurniture(int i);
    bool m_night = false;
    void placeBelowGuests(platform::DisplayObject* obj);
    void placeCovers(bool night);
    void syncCovers();
    bool m_started = false;
};

} // namespace vako
