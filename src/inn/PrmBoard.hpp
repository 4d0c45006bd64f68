// The status board: the strip at the top of the game screen with the clock and its sliding day
// gauge, the money, the day number with its weekday, and the room count. It keeps no game
// state; the scene pushes each value when it changes and ticks it so that a rise of the money
// blinks. Times are game minutes since midnight; the gauge strip's x is in canvas units.
#pragma once

#include "platform/clips.hpp"

#include <climits>

namespace vako {

class StartScene;

class PrmBoard : public platform::MovieClip {
  public:
    /// Builds the board from its clip definition "PrmBoard".
    explicit PrmBoard(platform::ClipLibrary& lib);

    /// Keeps the scene and its day times and parks the gauge at its night position.
    void _set(StartScene* parent, int dayStartTime, int dayEndTime, int defaultTime);
    /// Clock text and gauge for minute `t`.
    void _displayTime(int t);
    /// Money text; a rise over the amount last shown starts the blink.
    void _displayMoney(int m);
    /// Day text with its weekday mark, all in the mark's colour.
    void _displayDay(int d);
    void _displayRoomNum(int n);
    /// One tick of the money blink.
    void play_loop();

    StartScene* parentMC = nullptr;
    int DAY_START_TIME = 420;
    int DAY_END_TIME = 1140;
    int DEFAULT_TIME = 300;
    int DAY_TIME = 720;
    /// The strip's x at night: past its 19:00 end, where the night part of the strip shows.
    int WATCH_STD_X = -787;
    /// How far the strip travels from 7:00 to 19:00.
    int WATCH_MOVE_WIDTH = -650;
    /// The amount last shown; starts above any real amount so that the first never blinks.
    int money = INT_MAX;
    /// 0 while not blinking, else the ticks of the blink so far.
    int moneyTenmetsuCnt = 0;
    int TENMETSU_CNT = 8;

    /// The rise is told in red: a deep warm one edged in cream, which reads on the gold flash
    /// (pure red in the dark outline drowned in it).
    static constexpr unsigned BLINK_COLOR = 0xC0281C;
    static constexpr unsigned BLINK_OUTLINE = 0xFFF4DE;
    static constexpr unsigned MONEY_COLOR = 0xFFFFFF;

    // Drawn children (null where the art leaves one out).
    platform::TextField* time_text = nullptr;
    platform::TextField* money_text = nullptr;
    platform::TextField* dayCnt_text = nullptr;
    platform::TextField* roomNum_text = nullptr;
    platform::MovieClip* _watch = nullptr;
    /// The strip inside the gauge's window.
    platform::DisplayObject* _in = nullptr;
    /// A gold flash over the money while it blinks, so that the rise shows on the dark board.
    platform::DisplayObject* blink = nullptr;
    /// The money's own outline, worn again when the blink ends.
    unsigned m_moneyOutline = 0x4A2C1A;
};

} // namespace vako
