/*
 * Turns the values pushed by the scene into text, colour and a sliding strip. The constructor
 * looks up the drawn parts once, and each later call skips a part that was not found.
 * _displayMoney only arms the blink; play_loop then colours the money and restores it, so without
 * ticks a rise changes just the number.
 */
#include "inn/PrmBoard.hpp"

#include "inn/ClipUtil.hpp"

#include <cstdint>
#include <string>

namespace vako {

namespace {

std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

struct Weekday {
    const char* mark;
    std::uint32_t color;
};

// Indexed by (day + 2) mod 7, so that day 1 is a Wednesday and the VIP days fall on Sundays.
constexpr Weekday kWeekdays[7] = {
    {"(日)", 0xFF0000}, {"(月)", 0xFFFFFF}, {"(火)", 0xFFFFFF}, {"(水)", 0xFFFFFF},
    {"(木)", 0xFFFFFF}, {"(金)", 0xFFFFFF}, {"(土)", 0x00CCFF},
};

} // namespace

PrmBoard::PrmBoard(platform::ClipLibrary& lib) {
    lib.build(*this, "PrmBoard");
    mouseEnabled = false;
    mouseChildren = false;
    time_text = findChild<platform::TextField>(this, "time_text");
    money_text = findChild<platform::TextField>(this, "money_text");
    dayCnt_text = findChild<platform::TextField>(this, "dayCnt_text");
    roomNum_text = findChild<platform::TextField>(this, "roomNum_text");
    _watch = findChild<platform::MovieClip>(this, "_watch");
    if (_watch) _in = _watch->getChildByName("_in");
    // Taken before any blink can overwrite the outline, since play_loop puts this value back.
    if (money_text) m_moneyOutline = money_text->outlineColor;
    blink = getChildByName("blink");
    showObj(blink, false);
}

void PrmBoard::_set(StartScene* parent, int dayStartTime, int dayEndTime, int defaultTime) {
    parentMC = parent;
    DAY_START_TIME = dayStartTime;
    DAY_END_TIME = dayEndTime;
    DEFAULT_TIME = defaultTime;
    DAY_TIME = DAY_END_TIME - DAY_START_TIME;
    if (_in) _in->x = WATCH_STD_X;
}

void PrmBoard::_displayTime(int t) {
    const int hour = t / 60;
    const int minute = t % 60;
    // The hour stays on the 24-hour dial; the prefix only tells morning from afternoon.
    if (time_text) time_text->text = (hour < 12 ? "AM " : "PM ") + twoDigits(hour) + ":" + twoDigits(minute);
    if (!_in) return;
    // Both ends count as day. Any other minute except DEFAULT_TIME leaves the strip where it was.
    if (t >= DAY_START_TIME && t <= DAY_END_TIME && DAY_TIME > 0) {
        // With the default times, 780 gives -650 * 360 / 720 = -325, half way.
        _in->x = WATCH_MOVE_WIDTH * static_cast<double>(t - DAY_START_TIME) / DAY_TIME;
    } else if (t == DEFAULT_TIME) {
        _in->x = WATCH_STD_X;
    }
}

void PrmBoard::_displayMoney(int m) {
    // Compared before money is overwritten. A rise during a blink restarts the count; a fall lets
    // it run on.
    if (money < m) moneyTenmetsuCnt = 1;
    money = m;
    if (money_text) money_text->text = std::to_string(m) + "G";
}

void PrmBoard::play_loop() {
    if (moneyTenmetsuCnt < 1) return;
    if (money_text) {
        money_text->textColor = BLINK_COLOR;
        money_text->outlineColor = BLINK_OUTLINE;
    }
    showObj(blink, true);
    moneyTenmetsuCnt += 1;
    // From 1, the seventh tick reaches 8 and restores the colours in that same call, so red stays
    // after six ticks.
    if (moneyTenmetsuCnt >= TENMETSU_CNT) {
        if (money_text) {
            money_text->textColor = MONEY_COLOR;
            money_text->outlineColor = m_moneyOutline;
        }
        showObj(blink, false);
        moneyTenmetsuCnt = 0;
    }
}

void PrmBoard::_displayDay(int d) {
    // The remainder keeps the sign of a negative day, so 7 is added to keep the index within 0-6:
    // day -3 gives -1, then 6.
    const int w = ((d + 2) % 7 + 7) % 7;
    if (!dayCnt_text) return;
    dayCnt_text->text = std::to_string(d) + "日目" + kWeekdays[w].mark;
    dayCnt_text->textColor = kWeekdays[w].color;
}

void PrmBoard::_displayRoomNum(int n) {
    if (roomNum_text) roomNum_text->text = "へやすう:" + std::to_string(n);
}

} // namespace vako
