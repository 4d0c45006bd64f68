// The speech board at the desk, fed by the scene's front-desk lines: lines fill from the top, a
// fifth pushes the oldest out, and the board empties and hides itself 72 ticks after its
// latest line (3 s at normal speed, 1 s in speed mode). Also the blackout's frames and the
// banner's rest.
#include "eaves_harness.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace vako {
namespace {

using eavestest::EavesHarness;

std::vector<std::string> lines(const SerifBoard& b) {
    return {b.msg4->text, b.msg3->text, b.msg2->text, b.msg1->text};
}

TEST(SerifBoard, DeskLinesFillFromTheTopAndAFifthDropsTheOldest) {
    EavesHarness h({});
    StartScene& s = h.scene();
    SerifBoard& board = *s.serif_board;
    EXPECT_FALSE(board.visible);
    const int talks = h.plays("HanasuSound");
    s.dispCheckInStr(50, 1);
    EXPECT_TRUE(board.visible);
    EXPECT_EQ(lines(board), (std::vector<std::string>{"いらっしゃいませ。いっぱく50Gです。", "", "", ""}));
    s.dispCheckInStr(500, 1);
    s.dispCheckOutStr(3);
    s.dispCheckInStr(0, 0); // nothing free and nothing being cleaned: full house
    EXPECT_EQ(lines(board), (std::vector<std::string>{"いらっしゃいませ。いっぱく50Gです。",
                                                      "いらっしゃいませ。いっぱく500Gです。",
                                                      "またおたちよりください。", "まんしつです。"}));
    s.dispCheckInStr(70, 1);
    EXPECT_EQ(lines(board),
              (std::vector<std::string>{"いらっしゃいませ。いっぱく500Gです。", "またおたちよりください。",
                                        "まんしつです。", "いらっしゃいませ。いっぱく70Gです。"}));
    EXPECT_EQ(h.plays("HanasuSound"), talks + 5);
}

struct VanishCase {
    const char* name;
    int speedMode;
    int framesShown; // frames after the latest line with the board still up
};
void PrintTo(const VanishCase& c, std::ostream* os) {
    *os << c.name;
}

class SerifBoardVanish : public ::testing::TestWithParam<VanishCase> {};

TEST_P(SerifBoardVanish, GoneSeventyTwoTicksAfterTheLatestLine) {
    const VanishCase& c = GetParam();
    EavesHarness h({});
    StartScene& s = h.scene();
    SerifBoard& board = *s.serif_board;
    s.speedMode = c.speedMode;
    s.dispCheckOutStr(0);
    h.frames(10);
    // A new line starts the count again.
    s.dispCheckOutStr(1);
    h.frames(c.framesShown);
    EXPECT_TRUE(board.visible);
    EXPECT_EQ(board.msg3->text, "またおたちよりください。");
    h.frames(1);
    EXPECT_FALSE(board.visible);
    EXPECT_EQ(lines(board), (std::vector<std::string>{"", "", "", ""}));
    // And it stays away until the next line, which starts from the top again.
    h.frames(100);
    EXPECT_FALSE(board.visible);
    s.dispCheckInStr(20, 1);
    EXPECT_TRUE(board.visible);
    EXPECT_EQ(board.msg4->text, "いらっしゃいませ。いっぱく20Gです。");
}

INSTANTIATE_TEST_SUITE_P(SerifBoard, SerifBoardVanish,
                         ::testing::Values(VanishCase{"NormalSpeedThreeSeconds", 0, 72},
                                           VanishCase{"SpeedModeOneSecond", 1, 24}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SerifBoard, TakesNoTouch) {
    EavesHarness h({});
    SerifBoard& board = *h.scene().serif_board;
    h.scene().dispCheckOutStr(0);
    h.frames(1);
    const auto b = board.getBounds(nullptr);
    EXPECT_EQ(h.tp.stage.hitTarget(b.x + b.width / 2, b.y + b.height / 2) == &board, false);
    EXPECT_FALSE(board.mouseEnabled);
    EXPECT_FALSE(board.mouseChildren);
}

TEST(Blackout, EndsTheCoupleAtFrameSixteenAndClosesAtThirtySixWithTheNightMusic) {
    EavesHarness h({{1, 5, 6, 102}});
    StartScene& s = h.scene();
    Room& room = *s.chara_field->room(1);
    ASSERT_TRUE(room.ichaGuest->visible);
    const int steps = h.plays("StepSound");
    s.openBlackoutPop(1);
    auto& pop = *s.blackout_pop.get();
    EXPECT_EQ(pop.roomNo, 1);
    EXPECT_TRUE(pop.visible);
    EXPECT_EQ(pop.currentFrame(), 2);
    h.frames(16 - 3);
    EXPECT_TRUE(room.ichaGuest->visible);
    EXPECT_EQ(h.plays("StepSound"), steps);
    h.frames(1);
    EXPECT_EQ(pop.currentFrame(), 16);
    EXPECT_FALSE(room.ichaGuest->visible);
    EXPECT_TRUE(room.sleepGuest->visible);
    EXPECT_EQ(h.plays("StepSound"), steps + 1);
    ASSERT_NE(h.tp.audio.last("StepSound"), nullptr);
    EXPECT_DOUBLE_EQ(h.tp.audio.last("StepSound")->gain, 1.0);
    const auto musicBefore = h.host().music.size();
    h.frames(36 - 16 - 1);
    EXPECT_TRUE(s.blackout_pop.shown());
    EXPECT_EQ(h.host().music.size(), musicBefore);
    h.frames(1);
    EXPECT_FALSE(s.blackout_pop.shown());
    EXPECT_FALSE(pop.visible);
    EXPECT_EQ(pop.currentFrame(), 1);
    EXPECT_EQ(h.host().music.back(), 2);
    h.frames(40);
    EXPECT_EQ(h.plays("StepSound"), steps + 1) << "rests on frame 1";
}

TEST(Blackout, IsASoftFadeDarkestAroundItsMiddle) {
    // Alpha of the dark layer at each frame: it rises and falls smoothly, with no jump of more
    // than a fifth in one frame, and is fully dark when the room changes.
    EavesHarness h({});
    auto& pop = *h.scene().blackout_pop.get();
    auto* dark = pop.getChildByName("dark");
    ASSERT_NE(dark, nullptr);
    double last = 0;
    for (int f = 2; f <= 36; ++f) {
        pop.gotoAndStop(f);
        EXPECT_LE(std::abs(dark->alpha - last), 0.2) << "frame " << f;
        last = dark->alpha;
        if (f == 16) {
            EXPECT_GT(dark->alpha, 0.9);
        }
    }
    EXPECT_LT(last, 0.05);
}

TEST(CompletionBanner, RestsHiddenAndStillTakesNoTouchAndComesBackToRest) {
    EavesHarness h({});
    CompletionRateClip& banner = *h.scene().compPer_mc;
    EXPECT_FALSE(banner.visible);
    EXPECT_EQ(banner.currentFrame(), 1);
    EXPECT_FALSE(banner.isPlaying());
    EXPECT_FALSE(banner.mouseEnabled);
    h.scene().dispCompPer(12.5, 13);
    EXPECT_EQ(banner.compPer_text->text, "ぬすみぎきコンプリートりつ：12.50% → 13.00%");
    EXPECT_TRUE(banner.visible);
    h.frames(banner.totalFrames() - 2);
    EXPECT_TRUE(banner.visible);
    h.frames(1);
    EXPECT_FALSE(banner.visible);
    EXPECT_EQ(banner.currentFrame(), 1);
    EXPECT_FALSE(banner.isPlaying());
}

TEST(CompletionBanner, RatesAlwaysShowTwoDecimals) {
    struct Row {
        double before, after;
        const char* text;
    } rows[] = {{0, 0.5, "ぬすみぎきコンプリートりつ：0.00% → 0.50%"},
                {99.5, 100, "ぬすみぎきコンプリートりつ：99.50% → 100.00%"},
                {33.0, 33.5, "ぬすみぎきコンプリートりつ：33.00% → 33.50%"}};
    for (const Row& r : rows)
        EXPECT_EQ(CompletionRateClip::rateText(r.before, r.after), r.text);
}

} // namespace
} // namespace vako
