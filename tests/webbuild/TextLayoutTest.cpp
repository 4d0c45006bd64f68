// The text layout the browser build shares with the desktop: sizes rounded as the desktop
// rounds them, and lines broken as the desktop breaks them (explicit breaks; wrapping between
// kana and kanji and at spaces, never before a closing mark or small kana nor after an opening
// bracket, at a phrase's end where one is near), with a fixed-width measure standing in for
// the browser's.
#include "platform/text_layout.hpp"

#include <gtest/gtest.h>

namespace vako::testing {
namespace {

using platform::breakLines;
using platform::decodeUtf8;
using platform::encodeUtf8;
using platform::TextStyle;

// Every character is 10 pixels wide.
double tenEach(const std::u32string& piece, const TextStyle&) {
    return 10.0 * static_cast<double>(piece.size());
}

std::vector<std::string> lines(const std::string& text, int widthPx, bool wrap = true) {
    TextStyle style;
    style.boxWidthPx = widthPx;
    style.wordWrap = wrap;
    std::vector<std::string> out;
    for (const auto& l : breakLines(text, style, &tenEach))
        out.push_back(encodeUtf8(l));
    return out;
}

TEST(WebTextLayout, LinesBreakAsOnTheDesktop) {
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> want;
    } cases[] = {
        {"あいうえお", 30, {"あいう", "えお"}},
        {"あい。うえ", 20, {"あ", "い。", "うえ"}}, // a stop never starts a line
        {"あいっう", 20, {"あ", "いっ", "う"}},     // nor a small kana
        {"あ「いう」", 20, {"あ", "「い", "う」"}}, // an opening bracket never ends one
        {"ab cd ef", 50, {"ab cd", "ef"}},          // Latin words break at spaces
        {"abcdefgh", 30, {"abcdefgh"}},             // a long word stays whole
        {"あい\nう", 100, {"あい", "う"}},          // explicit breaks
        {"あいうえお", 0, {"あいうえお"}},          // no box, no wrapping
    };
    for (const auto& c : cases)
        EXPECT_EQ(lines(c.text, c.width), c.want) << c.text << " in " << c.width << " px";
    EXPECT_EQ(lines("あいうえお\nか", 20, false), (std::vector<std::string>{"あいうえお", "か"}));
}

TEST(WebTextLayout, LinesEndAtPhrasesAndLeaveNoOrphanAsOnTheDesktop) {
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> want;
    } cases[] = {
        {"つぎの　おやすみには", 60, {"つぎの　", "おやすみには"}}, // after the space, not inside a word
        {"あ　いうえおかきくけこさしす",
         80,
         {"あ　いうえおかき", "くけこさしす"}},                     // too early to be worth it
        {"いいてんきになるね？", 80, {"いいてんきに", "なるね？"}}, // the last line is not left with two
        {"ああああっ", 40, {"あああ", "あっ"}},                     // unless the line above cannot spare one
        {"あい、う、えおかき", 50, {"あい、う、", "えおかき"}},     // a line ending a phrase stays full
    };
    for (const auto& c : cases)
        EXPECT_EQ(lines(c.text, c.width), c.want) << c.text << " in " << c.width << " px";
}

TEST(WebTextLayout, StyleInPixelsAtTheScale) {
    platform::TextField f;
    f.size = 20;
    f.leading = 3;
    f.width_ = 101;
    f.outline = 0.2;
    f.textColor = 0xFF123456;
    const TextStyle s = platform::styleOf(f, 1.5);
    EXPECT_EQ(s.sizePx, 30);
    EXPECT_EQ(s.leadingPx, 5) << "4.5 rounds up";
    EXPECT_EQ(s.boxWidthPx, 152);
    EXPECT_EQ(s.outlinePx, 1) << "a thin outline is at least a pixel";
    EXPECT_EQ(s.color, 0x123456u);
    f.outline = 0;
    EXPECT_EQ(platform::styleOf(f, 1.5).outlinePx, 0);
}

TEST(WebTextLayout, TextKeyTellsEveryStyleFieldApart) {
    const TextStyle base;
    std::string baseKey, key;
    platform::textKey(baseKey, "やど", base);
    platform::textKey(key, "やど", base);
    EXPECT_EQ(key, baseKey);
    platform::textKey(key, "やね", base);
    EXPECT_NE(key, baseKey);
    const std::vector<void (*)(TextStyle&)> changes = {
        [](TextStyle& s) { ++s.sizePx; },
        [](TextStyle& s) { s.color = 1; },
        [](TextStyle& s) { s.align = platform::TextAlign::Right; },
        [](TextStyle& s) { ++s.leadingPx; },
        [](TextStyle& s) { s.boxWidthPx = 5; },
        [](TextStyle& s) { s.wordWrap = true; },
        [](TextStyle& s) { s.bold = true; },
        [](TextStyle& s) { s.face = platform::TextFace::Numerals; },
        [](TextStyle& s) { s.outlinePx = 2; },
        [](TextStyle& s) { s.outlineColor = 0; },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        TextStyle s = base;
        changes[i](s);
        platform::textKey(key, "やど", s);
        EXPECT_NE(key, baseKey) << "change " << i;
    }
}

TEST(WebTextLayout, Utf8RoundTripsAndMalformedBytesBecomeReplacements) {
    EXPECT_EQ(encodeUtf8(decodeUtf8("やど 123 🏨")), "やど 123 🏨");
    EXPECT_EQ(decodeUtf8("a\xff"
                         "b"),
              (std::u32string{U'a', 0xFFFD, U'b'}));
    EXPECT_EQ(decodeUtf8("\xe3\x81"), (std::u32string{0xFFFD, 0xFFFD})) << "a cut sequence";
}

} // namespace
} // namespace vako::testing
