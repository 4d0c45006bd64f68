// The room panel: names a built room, its type, nightly rate and rank, shows a preview of the
// room with a live status line fed by the scene each tick, and offers renovation. The panel
// lets touches on its background through to the field; only its buttons take them.
// Frame 1 is the hidden resting state; opening plays the appearance from frame 2.
#pragma once

#include "platform/clips.hpp"

#include <cstdint>
#include <string>

namespace vako {

class StartScene;
class Room;

class ReformPop : public platform::MovieClip {
  public:
    static constexpr int STAT_NOBED = 0;
    static constexpr int STAT_STAY = 1;
    static constexpr int STAT_EMPTY = 2;
    static constexpr int STAT_CLEANING = 3;
    static constexpr int STAT_CHECKIN = 4;
    static constexpr int STAT_CHECKOUT = 5;

    explicit ReformPop(platform::ClipLibrary& lib);

    void _set(StartScene* parentMC);
    void _open(int roomNo, int roomTypeNo, int guestTypeNo);
    void _close();
    /// Writes the status line (text, colour) and puts the sleeper in the preview or not.
    void setInfo(int stat);
    void play_loop() {}

    /// The status of a room from its type, occupancy and bed, in the order the panel tests
    /// them. Garbage plays no part: only the bed tells a room being prepared.
    [[nodiscard]] static int statusOf(int roomTypeNo, int roomStat, int roomBed);
    /// The status line's text and colour (RGB) for a status.
    [[nodiscard]] static std::string statText(int stat);
    [[nodiscard]] static std::uint32_t statColour(int stat);
    static constexpr std::uint32_t STAT_RED = 0xFF8C7A;
    static constexpr std::uint32_t STAT_GREEN = 0x9CEB8E;

    int roomNo = -1;
    int roomTypeNo = 0;
    int guestTypeNo = -1;
    /// The status last written, -1 before the first.
    int stat = -1;
    StartScene* parentMC = nullptr;

    platform::TextField* roomNo_text = nullptr;
    platform::TextField* roomName_text = nullptr;
    platform::TextField* rate_text = nullptr;
    platform::TextField* roomRank_text = nullptr;
    platform::TextField* stat_text = nullptr;
    platform::DisplayObject* reform_btn = nullptr;
    platform::DisplayObject* close_btn = nullptr;
    Room* room = nullptr;

  private:
    void _close_btn();
    void _reform_btn();
};

} // namespace vako
