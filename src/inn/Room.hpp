// One room view: a room slot of the field (room0 ... room35) or the room panel's preview.
// It shows the room type's backdrop, bed and rank plate, the door, garbage, the sleeping
// guest and the couple scene; it holds no game state, only what it was told to show.
// The origin is the room's centre; the room box is 370 x 200.
#pragma once

#include "platform/clips.hpp"

namespace vako {

class CharaField;

class Room : public platform::MovieClip {
  public:
    static constexpr int GAL_TYPE_MAX = 4;

    explicit Room(platform::ClipLibrary& lib);

    /// Keeps the field and the slot number and lays the view out for its side of the corridor.
    void _set(CharaField* parentMC, int roomNo);
    void _setType(int typeNo);
    void setRoomGomi();
    void deleteRoomGomi();
    void bedUsed();
    void bedMake();
    void startSleep(int charaType);
    void endSleep();
    void startIcha(int charaType);
    void endIcha();
    void closeDoor();
    void openDoor();

    int roomNo = -1;
    int typeNo = 0;
    /// 1 while the room shows its couple scene, else 0.
    int ichaFlg = 0;
    CharaField* parentMC = nullptr;

    platform::MovieClip* haikei = nullptr;
    platform::MovieClip* futon_mc = nullptr;
    platform::DisplayObjectContainer* rank_board = nullptr;
    platform::TextField* rank_text = nullptr;
    platform::DisplayObject* door = nullptr;
    platform::DisplayObject* gomi_mc = nullptr;
    platform::MovieClip* souji_effect = nullptr;
    platform::MovieClip* bed_effect = nullptr;
    platform::MovieClip* sleepGuest = nullptr;
    platform::MovieClip* ichaGuest = nullptr;
    platform::MovieClip* gal = nullptr;
    platform::DisplayObject* zouchiku_mark = nullptr;

  private:
    void showBed();
    bool m_bedUsed = false;
    double m_sleepX = 0, m_sleepY = 0;
    double m_bedEffectX = 0, m_bedEffectY = 0;
    double m_ichaScaleX = 1;
    double m_galX = 0;
    double m_galScaleX = 1;
    double m_galWidth = 0; // the bed's own frame follows the type; keep the made/used state across
};

} // namespace vako
