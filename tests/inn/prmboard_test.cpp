// The status board: the clock text and its AM/PM prefix on the 24-hour dial, the gauge strip's
// positions, the money blink, the weekday marks with their colours and the room count.
#include "inn/PrmBoard.hpp"

#include "day_harness.hpp"
#include "platform/clips.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace vako {
namespace {

// Drives the status board through its display methods and reads back the text, colours, strip
// position and blink counter they leave. The fixture gives each test a new board with no scene,
// set to a day of minutes 420 to 1140 and a night time of 300, so ticks come from direct play_loop
// calls. Two tests stand apart: one strips the board of its children, and the last lets a whole
// scene pass on money and ticks, frame by frame.
class PrmBoardTest : public ::testing::Test {
  protected:
    // Must stay declared before board: members are initialised in order, and board's initialiser
    // uses lib.
    platform::ClipLibrary lib{daytest::dayAssetsDir()};
    std::shared_ptr<PrmBoard> board = std::make_shared<PrmBoard>(lib);
    void SetUp() override { board->_set(nullptr, 420, 1140, 300); }
    // Dereferences _in, so it serves only boards whose strip was found.
    double stripX() const { return board->_in->x; }
};

// The pointers are asserted, not just expected, because stripX() would dereference a null _in.
// DAY_TIME is the day's length, 1140 - 420 = 720.
TEST_F(PrmBoardTest, FindsItsChildrenByName) {
    ASSERT_NE(board->time_text, nullptr);
    ASSERT_NE(board->money_text, nullptr);
    ASSERT_NE(board->dayCnt_text, nullptr);
    ASSERT_NE(board->roomNum_text, nullptr);
    ASSERT_NE(board->_watch, nullptr);
    ASSERT_NE(board->_in, nullptr);
    EXPECT_EQ(board->DAY_TIME, 720);
    EXPECT_EQ(stripX(), -787);
}

// The hour is t / 60 and the minute t % 60: 785 gives 13 and 5, shown as "PM 13:05". The prefix
// changes at 720, but the hour is not reduced to twelve.
TEST_F(PrmBoardTest, ClockTextKeepsTheHourOnTheTwentyFourHourDial) {
    const struct {
        int t;
        const char* text;
    } cases[] = {
        {300, "AM 05:00"}, {420, "AM 07:00"},  {421, "AM 07:01"},  {719, "AM 11:59"}, {720, "PM 12:00"},
        {785, "PM 13:05"}, {1139, "PM 18:59"}, {1140, "PM 19:00"}, {0, "AM 00:00"},
    };
    for (const auto& c : cases) {
        board->_displayTime(c.t);
        EXPECT_EQ(board->time_text->text, c.text) << c.t;
    }
}

// By day x = -650 * (t - 420) / 720, so 780 is half way, at -325. The night's 300 has its own
// position, -787, off that line.
TEST_F(PrmBoardTest, GaugeStripSlidesThroughTheDayAndParksAtNight) {
    const struct {
        int t;
        double x;
    } cases[] = {
        {420, 0}, {780, -325}, {1140, -650}, {421, -650.0 / 720}, {300, -787},
    };
    for (const auto& c : cases) {
        board->_displayTime(c.t);
        EXPECT_DOUBLE_EQ(stripX(), c.x) << c.t;
    }
    // Times outside the day that are not the night's leave the strip where it stood.
    board->_displayTime(780);
    // Starting from mid-strip makes the check sharp: clamping 1141 or 419 to the day's ends would
    // give -650 or 0, and parking would give -787.
    board->_displayTime(1141);
    EXPECT_DOUBLE_EQ(stripX(), -325);
    board->_displayTime(419);
    EXPECT_DOUBLE_EQ(stripX(), -325);
}

TEST_F(PrmBoardTest, MoneyBlinksRedForSevenTicksAfterARiseOnly) {
    board->_displayMoney(200);
    EXPECT_EQ(board->money_text->text, "200G");
    EXPECT_EQ(board->moneyTenmetsuCnt, 0) << "the first amount shown never blinks";

    board->_displayMoney(150); // a purchase
    EXPECT_EQ(board->moneyTenmetsuCnt, 0);
    board->_displayMoney(150); // no change
    EXPECT_EQ(board->moneyTenmetsuCnt, 0);

    board->_displayMoney(165);
    EXPECT_EQ(board->money_text->text, "165G");
    // Read before the first tick, since the ticks apply the blink colours; the seventh must bring
    // this value back.
    const auto outline = board->money_text->outlineColor;
    for (int tick = 1; tick <= 6; ++tick) {
        board->play_loop();
        EXPECT_EQ(board->money_text->textColor, PrmBoard::BLINK_COLOR) << tick;
        EXPECT_EQ(board->money_text->outlineColor, PrmBoard::BLINK_OUTLINE) << tick;
    }
    board->play_loop();
    EXPECT_EQ(board->money_text->textColor, 0xFFFFFFu);
    EXPECT_EQ(board->money_text->outlineColor, outline);
    EXPECT_EQ(board->moneyTenmetsuCnt, 0);
    // A tick with the counter at 0 must not start another blink.
    board->play_loop();
    EXPECT_EQ(board->money_text->textColor, 0xFFFFFFu);
}

// Five ticks take the counter from 1 to 6, and the second rise sets it back to 1. Without that
// restart the text would be white again two ticks later, not red after six.
TEST_F(PrmBoardTest, ARiseDuringTheBlinkStartsItAgain) {
    board->_displayMoney(100);
    board->_displayMoney(110);
    for (int i = 0; i < 5; ++i)
        board->play_loop();
    board->_displayMoney(120);
    EXPECT_EQ(board->moneyTenmetsuCnt, 1);
    for (int i = 0; i < 6; ++i)
        board->play_loop();
    EXPECT_EQ(board->money_text->textColor, PrmBoard::BLINK_COLOR);
    board->play_loop();
    EXPECT_EQ(board->money_text->textColor, 0xFFFFFFu);
}

// Marks repeat every seven days from Wednesday on day 1. Saturdays (4, 11) and Sundays (5, 12, 19)
// have their own colours; the later days prove the wrap.
TEST_F(PrmBoardTest, DayTextTakesItsWeekdayMarkAndColour) {
    const struct {
        int day;
        const char* text;
        unsigned color;
    } cases[] = {
        {1, "1日目(水)", 0xFFFFFF},   {2, "2日目(木)", 0xFFFFFF},   {3, "3日目(金)", 0xFFFFFF},
        {4, "4日目(土)", 0x00CCFF},   {5, "5日目(日)", 0xFF0000},   {6, "6日目(月)", 0xFFFFFF},
        {7, "7日目(火)", 0xFFFFFF},   {12, "12日目(日)", 0xFF0000}, {11, "11日目(土)", 0x00CCFF},
        {19, "19日目(日)", 0xFF0000},
    };
    for (const auto& c : cases) {
        board->_displayDay(c.day);
        EXPECT_EQ(board->dayCnt_text->text, c.text) << c.day;
        EXPECT_EQ(board->dayCnt_text->textColor, c.color) << c.day;
    }
}

TEST_F(PrmBoardTest, RoomCountWithAnOrdinaryColon) {
    board->_displayRoomNum(2);
    EXPECT_EQ(board->roomNum_text->text, "へやすう:2");
    board->_displayRoomNum(36);
    EXPECT_EQ(board->roomNum_text->text, "へやすう:36");
}

TEST(PrmBoardArt, WithoutChildrenTheBoardStillTakesItsValues) {
    // A board whose art leaves pieces out is not driven there, and nothing breaks.
    auto dir = daytest::dayAssetsDir();
    platform::ClipLibrary lib{dir};
    auto bare = std::make_shared<PrmBoard>(lib);
    bare->time_text = nullptr;
    bare->money_text = nullptr;
    bare->dayCnt_text = nullptr;
    bare->roomNum_text = nullptr;
    bare->_in = nullptr;
    // Called after the pointers are cleared, so _set too has to cope with their absence.
    bare->_set(nullptr, 420, 1140, 300);
    bare->_displayTime(500);
    bare->_displayMoney(10);
    bare->_displayMoney(20);
    bare->play_loop();
    bare->_displayDay(3);
    bare->_displayRoomNum(4);
    EXPECT_EQ(bare->money, 20);
    // The rise from 10 to 20 sets the counter to 1 and the single tick makes it 2: counting goes
    // on without a text to colour.
    EXPECT_EQ(bare->moneyTenmetsuCnt, 2);
}

} // namespace
} // namespace vako

namespace vako {
namespace {

TEST(PrmBoardOnTheScene, TheScenesMoneyBlinksByTicksAfterARise) {
    daytest::DayHarness h;
    h.start();
    StartScene& s = h.scene();
    PrmBoard& b = h.board();
    EXPECT_EQ(b.moneyTenmetsuCnt, 0) << "the money shown when the scene is built does not blink";
    s.addMoney(-50); // a purchase
    EXPECT_EQ(b.money_text->text, "150G");
    EXPECT_EQ(b.moneyTenmetsuCnt, 0);
    h.beginDay();
    // Holds off arrivals, so that no guest's payment changes the amount or restarts the blink.
    s.chara_field->setRaitenKankaku(1000000000);
    s.addMoney(20);
    EXPECT_EQ(b.money_text->text, "170G");
    h.tp.step(6);
    EXPECT_EQ(b.money_text->textColor, PrmBoard::BLINK_COLOR);
    h.tp.step(1);
    EXPECT_EQ(b.money_text->textColor, 0xFFFFFFu);
    // In speed mode the same seven ticks pass in three frames.
    s._speed();
    s.addMoney(20);
    // At three ticks a frame, two frames make six ticks, still red; the third frame passes the
    // seventh.
    h.tp.step(2);
    EXPECT_EQ(b.money_text->textColor, PrmBoard::BLINK_COLOR);
    h.tp.step(1);
    EXPECT_EQ(b.money_text->textColor, 0xFFFFFFu);
}

} // namespace
} // namespace vako
