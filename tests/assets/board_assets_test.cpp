// The status board's values in the numerals face: every text the board can show, at its
// longest, fits the box it is centred in at every window scale, and its digits and letters
// come from the numerals font while its kana and kanji keep the Japanese face.
#include "inn/PrmBoard.hpp"
#include "inn/StartScene.hpp"
#include "platform/clips.hpp"
#include "platform/sdl/font_chain.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vako::platform;

namespace {

const std::filesystem::path kAssets = std::filesystem::path(VAKO_SOURCE_DIR) / "assets";

struct Value {
    const char* field;
    std::function<void(vako::PrmBoard&, int)> show;
    std::vector<int> values;
};

std::vector<int> range(int from, int to) {
    std::vector<int> out;
    for (int v = from; v <= to; ++v)
        out.push_back(v);
    return out;
}

// Everything the scene pushes: the night's clock and every minute of the day; the first week
// and the last days the count reaches (every weekday at five digits); money from nothing to
// the cap; every room count.
std::vector<Value> boardValues() {
    using vako::StartScene;
    std::vector<int> times = range(420, 1140);
    times.push_back(300);
    std::vector<int> days = range(1, 14);
    for (int d : range(StartScene::DAY_CNT_MAX - 6, StartScene::DAY_CNT_MAX))
        days.push_back(d);
    return {
        {"time_text", [](vako::PrmBoard& b, int t) { b._displayTime(t); }, times},
        {"dayCnt_text", [](vako::PrmBoard& b, int d) { b._displayDay(d); }, days},
        {"money_text",
         [](vako::PrmBoard& b, int m) { b._displayMoney(m); },
         {0, 200, 14825, 99999999, 888888888, 111111111, StartScene::MONEY_MAX}},
        {"roomNum_text", [](vako::PrmBoard& b, int n) { b._displayRoomNum(n); }, range(2, 36)},
    };
}

class BoardAssets : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        fonts = std::make_unique<sdl::FontChain>();
        ASSERT_TRUE(fonts->hasNumeralFont()) << sdl::NUMERAL_FONT << " (fonts-comfortaa) is not installed";
        board = std::make_shared<vako::PrmBoard>(lib);
        board->_set(nullptr, 420, 1140, 300);
    }
    void TearDown() override {
        fonts.reset();
        TTF_Quit();
    }
    TextField& field(const char* name) { return *dynamic_cast<TextField*>(board->getChildByName(name)); }

    ClipLibrary lib{kAssets};
    std::shared_ptr<vako::PrmBoard> board;
    std::unique_ptr<sdl::FontChain> fonts;
};

TEST_F(BoardAssets, EveryValueFitsItsCentredBoxAtEveryWindowScale) {
    // 640 x 960, 1280 x 800, 720 x 1560, and a large desktop window.
    for (const double scale : {1.0, 800.0 / 960, 720.0 / 640, 1.5, 2.0}) {
        for (const Value& v : boardValues()) {
            TextField& text = field(v.field);
            EXPECT_EQ(text.face, TextFace::Numerals) << v.field;
            EXPECT_EQ(text.align, TextAlign::Center) << v.field;
            for (int n : v.values) {
                v.show(*board, n);
                const sdl::TextStyle style = sdl::styleOf(text, scale);
                const auto lines = fonts->breakLines(text.text, style);
                ASSERT_EQ(lines.size(), 1u) << text.text;
                // The outline is ink too.
                EXPECT_LE(fonts->lineWidth(lines[0], style) + 2 * style.outlinePx, style.boxWidthPx)
                    << v.field << " \"" << text.text << "\" at scale " << scale;
            }
        }
    }
}

TEST_F(BoardAssets, DigitsAndLettersComeFromTheNumeralFontAndTheRestFromTheJapaneseFace) {
    for (const Value& v : boardValues()) {
        TextField& text = field(v.field);
        for (int n : v.values) {
            v.show(*board, n);
            EXPECT_TRUE(fonts->missingGlyphs(text.text).empty()) << text.text;
            for (const sdl::FaceRun& run :
                 fonts->faceRuns(sdl::decodeUtf8(text.text), sdl::styleOf(text, 1))) {
                for (char32_t c : run.text) {
                    const sdl::FontSlot want =
                        sdl::isNumeralChar(c) ? sdl::FontSlot::Numerals : sdl::FontSlot::Primary;
                    EXPECT_EQ(run.slot, want)
                        << text.text << ": '" << sdl::encodeUtf8(std::u32string(1, c)) << "'";
                }
            }
        }
    }
}

} // namespace
