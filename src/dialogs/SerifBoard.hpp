// The speech board at the front desk: the inn's greetings to arriving and leaving guests, four
// lines at most, the newest at the bottom. It counts simulation ticks (not frames), so in speed
// mode it vanishes three times as fast. It never takes a touch.
#pragma once

#include "platform/clips.hpp"

#include <string>

namespace vako {

class StartScene;

class SerifBoard : public platform::MovieClip {
  public:
    /// Ticks a board stays up after its latest line.
    static constexpr int DISP_CNT_MAX = 72;

    explicit SerifBoard(platform::ClipLibrary& lib);

    void _set(StartScene* parentMC);
    /// Adds a line (the talk sound plays): into the first empty of msg4, msg3, msg2, msg1; with
    /// all four full the lines move up one and the oldest drops out.
    void dispStr(const std::string& str);
    /// Once per simulation tick: empties and hides the board DISP_CNT_MAX ticks after its
    /// latest line.
    void play_loop();
    /// Empties the four lines and hides the board.
    void delBoard();
    void _ini();

    StartScene* parentMC = nullptr;
    platform::TextField* msg1 = nullptr;
    platform::TextField* msg2 = nullptr;
    platform::TextField* msg3 = nullptr;
    platform::TextField* msg4 = nullptr;
    /// Ticks since the latest line; DISP_CNT_MAX + 1 while the board rests.
    int dispCnt = DISP_CNT_MAX + 1;
};

} // namespace vako
