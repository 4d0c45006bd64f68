// Text: per-glyph fallback between the two fonts, alignment, line spacing, wrapping of
// Japanese with the line-start rules, outline, and the text cache.
#include "platform/sdl/font_chain.hpp"
#include "sdl/sdl_test_util.hpp"

#include <gtest/gtest.h>

namespace sdl = vako::platform::sdl;
using namespace vako::platform;
using namespace vako::platform::sdl::test;

namespace {
// Bounds of the pixels of a surface that hold ink (alpha above a threshold).
struct Ink {
    // -1 means no ink was found. The bounds are inclusive, so the ink's width is right - left + 1.
    int left = -1, right = -1, top = -1, bottom = -1;
};
// Alpha is the top byte of a pixel. The default threshold skips faint antialiased edges; 0 counts
// every pixel that is not fully transparent.
Ink inkOf(SDL_Surface* s, int threshold = 60) {
    Ink ink;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if ((sdl::Headless::pixel(s, x, y) >> 24) > std::uint32_t(threshold)) {
                if (ink.left < 0 || x < ink.left) ink.left = x;
                if (x > ink.right) ink.right = x;
                // Rows are scanned downwards, so the first inked row is the top and the latest one
                // the bottom. Left and right need comparing, because a later row may reach further
                // out.
                if (ink.top < 0) ink.top = y;
                ink.bottom = y;
            }
    return ink;
}

// Starts SDL_ttf for each test and builds the font chain on first use, so a test that sets up its
// own chain never creates this one.
class SdlText : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0); }
    void TearDown() override {
        // The chain goes before TTF_Quit, since fonts have to be closed while the library is still
        // running.
        fonts.reset();
        TTF_Quit();
    }
    sdl::FontChain& fc() {
        if (!fonts) fonts = std::make_unique<sdl::FontChain>();
        return *fonts;
    }
    sdl::TextStyle style(int size = 24, int box = 400, TextAlign align = TextAlign::Left) {
        sdl::TextStyle s;
        s.sizePx = size;
        s.boxWidthPx = box;
        s.align = align;
        // LinesAndLineSpacing counts on this value: it expects 4 extra pixels between two lines.
        s.leadingPx = 4;
        return s;
    }
    std::unique_ptr<sdl::FontChain> fonts;
};
} // namespace

TEST_F(SdlText, Utf8RoundTripAndMalformedBytes) {
    const std::string s = "宿屋\nG→★ﾃﾞｰ";
    EXPECT_EQ(sdl::encodeUtf8(sdl::decodeUtf8(s)), s);
    // The literal is split because a hex escape would swallow the following b. The byte ff never
    // occurs in UTF-8 and gives one U+FFFD; e3 81 starts a three-byte character that is cut off,
    // and each of its two bytes gives its own.
    EXPECT_EQ(sdl::decodeUtf8("a\xff"
                              "b\xe3\x81"),
              U"a\uFFFDb\uFFFD\uFFFD");
    // Decoded without a length check, c0 af would come out as 0x2F, a slash. Instead each byte is
    // replaced.
    EXPECT_EQ(sdl::decodeUtf8("\xc0\xaf"), U"\uFFFD\uFFFD"); // overlong
}

TEST_F(SdlText, FallbackFontFillsWhatThePrimaryLacks) {
    TTF_Font* primary = TTF_OpenFont(sdl::PRIMARY_FONT, 16);
    TTF_Font* fallback = TTF_OpenFont(sdl::FALLBACK_FONT, 16);
    ASSERT_TRUE(primary && fallback);
    // The character is searched for in the fonts themselves, so the test does not depend on one
    // fixed glyph. 0 stands for none found, and the loop ends at the first hit.
    char32_t onlyFallback = 0;
    for (char32_t c = 0x2000; c < 0xFFEF && !onlyFallback; ++c)
        if (!TTF_GlyphIsProvided32(primary, c) && TTF_GlyphIsProvided32(fallback, c)) onlyFallback = c;
    TTF_CloseFont(primary);
    TTF_CloseFont(fallback);
    ASSERT_NE(onlyFallback, 0u) << "the fallback font adds nothing";
    const std::string text = "あ" + sdl::encodeUtf8(std::u32string(1, onlyFallback)) + "い";
    EXPECT_TRUE(fc().hasGlyph(onlyFallback));
    EXPECT_TRUE(fc().missingGlyphs(text).empty());
    // A missing character is reported once, though the text holds it twice.
    EXPECT_EQ(fc().missingGlyphs("あ\U000E0100\U000E0100い"), U"\U000E0100");
    auto r = fc().render(text, style());
    ASSERT_TRUE(r.surface);
    // Three glyphs of 24 px are 72 px wide and three quarters of that is 54. Two glyphs end near
    // 48, so the check fails if one of the three is dropped.
    EXPECT_GT(inkOf(r.surface.get()).right, 3 * 24 * 3 / 4); // three glyphs' worth of ink
}

TEST_F(SdlText, NumeralsFacePicksItsFontForDigitsAndLettersAndTheJapaneseFaceForTheRest) {
    using Slot = sdl::FontSlot;
    ASSERT_TRUE(fc().hasNumeralFont()) << sdl::NUMERAL_FONT;
    const struct {
        TextFace face;
        const char32_t* text;
        // Neighbouring characters from one font form one run, so the runs joined give the text
        // back. In 3日目(水) the text splits after the 3 and the ASCII brackets stay with the
        // Japanese face, while the colon in へやすう:36 goes with the digits.
        std::vector<sdl::FaceRun> runs;
    } cases[] = {
        {TextFace::Numerals, U"AM 05:00", {{Slot::Numerals, U"AM 05:00"}}},
        {TextFace::Numerals, U"14825G", {{Slot::Numerals, U"14825G"}}},
        {TextFace::Numerals, U"3日目(水)", {{Slot::Numerals, U"3"}, {Slot::Primary, U"日目(水)"}}},
        {TextFace::Numerals, U"99999日目(土)", {{Slot::Numerals, U"99999"}, {Slot::Primary, U"日目(土)"}}},
        {TextFace::Numerals, U"へやすう:36", {{Slot::Primary, U"へやすう"}, {Slot::Numerals, U":36"}}},
        // full-width digits and brackets are Japanese type
        {TextFace::Numerals, U"３日（月）", {{Slot::Primary, U"３日（月）"}}},
        {TextFace::Body, U"AM 05:00", {{Slot::Primary, U"AM 05:00"}}},
        {TextFace::Body, U"3日目(水)", {{Slot::Primary, U"3日目(水)"}}},
    };
    for (const auto& c : cases) {
        auto s = style();
        s.face = c.face;
        EXPECT_EQ(fc().faceRuns(c.text, s), c.runs) << sdl::encodeUtf8(c.text);
    }
}

TEST_F(SdlText, NumeralsFaceSetsEveryDigitOnOneWidth) {
    auto s = style(28);
    s.face = TextFace::Numerals;
    const int zero = fc().lineWidth(U"0", s);
    // 28 / 3 is 9 in whole pixels. The check rules out a zero or tiny width, with which the
    // comparisons below would say little.
    EXPECT_GT(zero, 28 / 3);
    for (const char32_t* digits : {U"11", U"44", U"77", U"05", U"19"})
        EXPECT_EQ(fc().lineWidth(digits, s), 2 * zero) << sdl::encodeUtf8(digits);
    // Letters keep their own widths; the colon is narrow.
    EXPECT_LT(fc().lineWidth(U":", s), zero / 2);
    // A digit wider than its cell (the 4) keeps all its ink.
    TTF_Font* numerals = TTF_OpenFont(sdl::NUMERAL_FONT, 28);
    // The font is opened directly at the same size to get the glyph's own measurements, before the
    // chain fits it to a digit cell.
    ASSERT_TRUE(numerals);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    ASSERT_EQ(TTF_GlyphMetrics32(numerals, U'4', &minX, &maxX, &minY, &maxY, &advance), 0);
    TTF_CloseFont(numerals);
    // The ink check below only means something if the 4 really is wider than the common cell.
    ASSERT_GT(advance, zero);
    auto r = fc().render("4", s);
    ASSERT_TRUE(r.surface);
    // With threshold 0 the faintest edge pixels count as ink too, so a glyph trimmed by a column
    // would show.
    const Ink ink = inkOf(r.surface.get(), 0);
    EXPECT_GE(ink.right - ink.left + 1, maxX - minX);
}

TEST_F(SdlText, ABodyTextsDecimalPointIsNarrowerThanItsDigitsAndElsewhereKeepsItsWidth) {
    // The records' "33.50％" in the body face: its point as wide as a digit read as "33. 50".
    for (bool bold : {false, true}) {
        SCOPED_TRACE(bold ? "bold" : "regular");
        auto s = style(26);
        s.bold = bold;
        const int point = fc().lineWidth(U".", s);
        const int narrow = fc().lineWidth(U"33.50", s) - fc().lineWidth(U"33", s) - fc().lineWidth(U"50", s);
        EXPECT_GT(narrow, 0);
        EXPECT_LE(narrow * 4, point * 3);
        // not a decimal point: a sentence's full stop and a point before a letter keep their width
        EXPECT_GE(fc().lineWidth(U"33.", s) - fc().lineWidth(U"33", s), point - 1);
        EXPECT_GE(fc().lineWidth(U"3.A", s) - fc().lineWidth(U"3A", s), point - 1);
    }
}

TEST_F(SdlText, ABoldTextsNumeralsThickenAsItsKanaDoAndKeepTheirPlaces) {
    // The numerals font is a bold weight that SDL_ttf will not embolden: beside the kana of a
    // bold text (a room's "ランク:SSS" plate) it must still gain weight as they do.
    auto inkSum = [](SDL_Surface* surf) {
        long sum = 0;
        for (int y = 0; y < surf->h; ++y)
            for (int x = 0; x < surf->w; ++x)
                sum += sdl::Headless::pixel(surf, x, y) >> 24;
        return sum;
    };
    for (int size : {20, 28, 44}) {
        SCOPED_TRACE("size " + std::to_string(size));
        auto s = style(size);
        s.face = TextFace::Numerals;
        auto gain = [&](const char* text) {
            s.bold = false;
            auto regular = fc().render(text, s);
            s.bold = true;
            auto bold = fc().render(text, s);
            return double(inkSum(bold.surface.get())) / double(inkSum(regular.surface.get()));
        };
        const double kana = gain("ランク");
        const double letters = gain("SSS");
        ASSERT_GT(kana, 1.1) << "the body face's bold";
        // Comfortaa's bold strokes start thicker than the body face's regular ones: they need
        // to gain less ink than the kana to end as thick (measured: about 1.25 against 1.6)
        EXPECT_GT(letters, 1.15);
        EXPECT_LT(letters, kana);
        // the layout does not move: the same widths, bold or not
        s.bold = false;
        const int regularWidth = fc().lineWidth(U"SSS:09", s);
        s.bold = true;
        EXPECT_EQ(fc().lineWidth(U"SSS:09", s), regularWidth);
    }
}

TEST_F(SdlText, OneDigitsOutlineNeverCutsIntoItsNeighbour) {
    auto s = style(28);
    s.face = TextFace::Numerals;
    s.color = 0xFFFFFF;
    s.outlinePx = 3;
    s.outlineColor = 0x000000;
    // Every digit takes the width of the 0, so the first digit's cell runs from 0 to this value.
    const int cell = fc().lineWidth(U"0", s);
    // White pixels within the first digit's cell: the 3 beside a narrow 1, and beside a wide 4
    // whose outline reaches into the 3's cell.
    auto fillOfFirstCell = [&](const char* text) {
        // Pixel x of the surface lies at originX + x on the line. The outline can make originX
        // negative, so the cell test has to add it.
        auto r = fc().render(text, s);
        int white = 0;
        for (int y = 0; y < r.surface->h; ++y)
            for (int x = 0; x < r.surface->w; ++x)
                if (r.originX + x < cell && sdl::Headless::pixel(r.surface.get(), x, y) == 0xFFFFFFFFu)
                    ++white;
        return white;
    };
    // If the outline of the 4 were painted over the fill of the 3, "34" would show fewer white
    // pixels than "31".
    EXPECT_GE(fillOfFirstCell("34"), fillOfFirstCell("31"));
}

TEST_F(SdlText, WithoutTheNumeralFontTheNumeralsFaceIsTheBody) {
    // The path does not exist. The chain must still be built and serve text from the other two
    // fonts.
    sdl::FontChain chain(sdl::PRIMARY_FONT, sdl::FALLBACK_FONT, "/nonexistent/Numerals.ttf");
    EXPECT_FALSE(chain.hasNumeralFont());
    auto s = style();
    s.face = TextFace::Numerals;
    EXPECT_EQ(chain.faceRuns(U"3日目(水)", s),
              (std::vector<sdl::FaceRun>{{sdl::FontSlot::Primary, U"3日目(水)"}}));
    s.face = TextFace::Body;
    // The body face's width is the reference: equal widths show that the digits are not put into
    // cells when the numeral font is absent.
    const int body = chain.lineWidth(U"AM 05:00", s);
    s.face = TextFace::Numerals;
    EXPECT_EQ(chain.lineWidth(U"AM 05:00", s), body);
    EXPECT_TRUE(chain.render("14825G", s).surface);
}

TEST_F(SdlText, AlignmentInTheBox) {
    for (auto align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        auto r = fc().render("ランク：ＲＰＧ", style(24, 400, align));
        ASSERT_TRUE(r.surface);
        // The line's advance sits exactly in the box; its ink within a glyph's side bearing.
        const int start = r.originX, end = r.originX + r.surface->w;
        const Ink ink = inkOf(r.surface.get());
        const int left = r.originX + ink.left, right = r.originX + ink.right;
        switch (align) {
        case TextAlign::Left:
            EXPECT_EQ(start, 0);
            EXPECT_NEAR(left, 0, 6);
            break;
        case TextAlign::Center:
            // The box is 400 px wide, so its middle is 200. The surface may be off by one pixel
            // from rounding an odd remainder; the ink gets more room.
            EXPECT_NEAR((start + end) / 2.0, 200, 1);
            EXPECT_NEAR((left + right) / 2.0, 200, 4);
            break;
        case TextAlign::Right:
            EXPECT_EQ(end, 400);
            EXPECT_NEAR(right, 400, 8);
            break;
        }
    }
}

TEST_F(SdlText, LinesAndLineSpacing) {
    auto s = style();
    auto one = fc().render("ボロのへや", s);
    auto two = fc().render("ボロのへや\nきれいなへや", s);
    s.leadingPx = 24;
    auto spaced = fc().render("ボロのへや\nきれいなへや", s);
    const int lineHeight = one.surface->h;
    // Leading is added between lines only, not after the last one: two lines with 4 px give 2 *
    // lineHeight + 4, not + 8.
    EXPECT_EQ(two.surface->h, 2 * lineHeight + 4);
    EXPECT_EQ(spaced.surface->h, 2 * lineHeight + 24);
    // The style still has its leading of 24 here, and the distance from one line to the next
    // includes it.
    EXPECT_EQ(fc().lineAdvance(s), lineHeight + 24);
}

TEST_F(SdlText, JapaneseWrapsBetweenCharactersKeepingStopsAndBracketsInPlace) {
    const int em = fc().lineWidth(U"あ", style());
    // The box holds four full-width characters, with one pixel to spare.
    auto s = style(24, 4 * em + 1);
    s.wordWrap = true;
    // Four characters would fit on the first line, but the full stop may not begin the next one,
    // so え moves down with it. The second line then holds four characters, え。かき, and the last one
    // the remaining three.
    EXPECT_EQ(fc().breakLines("あいうえ。かきくけこ", s),
              (std::vector<std::u32string>{U"あいう", U"え。かき", U"くけこ"}));
    // An opening bracket may not end a line. It would fit as the fourth character but moves down
    // to the text it opens.
    EXPECT_EQ(fc().breakLines("あいう「えお」", s), (std::vector<std::u32string>{U"あいう", U"「えお」"}));
    // Four characters fill the box exactly, so the small っ inside the line causes no break.
    EXPECT_EQ(fc().breakLines("ああっあ", s), (std::vector<std::u32string>{U"ああっあ"}));
    // The fifth character is a small っ, which may not begin a line, so it takes the あ before it
    // along.
    EXPECT_EQ(fc().breakLines("ああああっ", s), (std::vector<std::u32string>{U"あああ", U"あっ"}));
    // Latin words stay whole.
    s.boxWidthPx = fc().lineWidth(U"hello world", s) + 1;
    // The space at the break belongs to neither line.
    EXPECT_EQ(fc().breakLines("hello world foo", s), (std::vector<std::u32string>{U"hello world", U"foo"}));
    // Without wrapping only "\n" breaks.
    s.wordWrap = false;
    EXPECT_EQ(fc().breakLines("あいうえおかきくけこ\nさ", s).size(), 2u);
    // Every wrapped line of a long text fits.
    s = style(24, 10 * em);
    s.wordWrap = true;
    const std::string text =
        "さいきん、やどのひょうばんがいいみたいだね。つぎのおやすみにはまたとまりにこようかな？";
    // This box has no spare pixel, so a line of ten full-width characters may fill it exactly;
    // hence the inclusive comparison.
    for (const auto& line : fc().breakLines(text, s))
        EXPECT_LE(fc().lineWidth(line, s), 10 * em);
}

// A dialogue page reads by phrases: a line ends where a phrase does when one ends near the edge,
// and the last line never holds one or two characters alone (with their stops and brackets).
TEST_F(SdlText, LinesBreakAtPhrasesAndLeaveNoOrphanAtTheEnd) {
    const int em = fc().lineWidth(U"あ", style());
    struct Case {
        const char* text;
        int boxEm;
        std::vector<std::u32string> lines;
    };
    const std::vector<Case> cases = {
        // the break falls after the space, not inside "おやすみ"
        {"つぎの　おやすみには", 6, {U"つぎの　", U"おやすみには"}},
        {"きょうは、いいてんき", 8, {U"きょうは、", U"いいてんき"}},
        // a phrase end too early in the line is not worth the gap
        {"あ　いうえおかきくけこさしす", 8, {U"あ　いうえおかき", U"くけこさしす"}},
        // "る？" and "き！」" are not left alone, nor is "ね？" (the line above gives what it can spare)
        {"いいてんきになるね？", 8, {U"いいてんきに", U"なるね？"}},
        {"「とってもいいてんき！」", 10, {U"「とってもいい", U"てんき！」"}},
        // a one-line text is left as it is, and so is a last line the line above cannot spare
        {"る？", 4, {U"る？"}},
        {"ああああっ", 4, {U"あああ", U"あっ"}},
    };
    for (const auto& c : cases) {
        auto s = style(24, c.boxEm * em + 1);
        s.wordWrap = true;
        const auto lines = fc().breakLines(c.text, s);
        EXPECT_EQ(lines, c.lines) << c.text;
        for (const auto& line : lines)
            EXPECT_LE(fc().lineWidth(line, s), s.boxWidthPx) << c.text;
    }
}

TEST_F(SdlText, OutlineSurroundsTheGlyphs) {
    auto s = style(32, 0);
    s.color = 0x000000;
    auto plain = fc().render("宿", s);
    s.outlinePx = 3;
    s.outlineColor = 0xFFFFFF;
    auto outlined = fc().render("宿", s);
    // An outline of 3 px adds 3 on each side, 6 in each direction, and the origin moves 3 to the
    // left so that the glyph itself stays in place.
    EXPECT_EQ(outlined.surface->w, plain.surface->w + 6);
    EXPECT_EQ(outlined.surface->h, plain.surface->h + 6);
    EXPECT_EQ(outlined.originX, -3);
    int white = 0, black = 0;
    for (int y = 0; y < outlined.surface->h; ++y)
        for (int x = 0; x < outlined.surface->w; ++x) {
            const auto p = sdl::Headless::pixel(outlined.surface.get(), x, y);
            // Only fully opaque pixels count, since blended edges are neither colour. Finding both
            // shows that the outline is drawn and that it does not cover the fill.
            if ((p >> 24) == 255 && (p & 0xFFFFFF) == 0xFFFFFF) ++white;
            if ((p >> 24) == 255 && (p & 0xFFFFFF) == 0) ++black;
        }
    EXPECT_GT(white, 50);
    EXPECT_GT(black, 50);
}

TEST(SdlTextDrawing, ColourPlacementAndCache) {
    sdl::Headless h(testAssets(720, 1280));
    // A white backdrop over the whole canvas lets the scan below take anything darker for ink.
    addShape(h.stage(), {0, 0, 640, 960}, 0xFFFFFF);
    auto field = std::make_shared<TextField>();
    field->text = "いらっしゃいませ";
    field->textColor = 0xC03020;
    field->size = 40;
    field->align = TextAlign::Center;
    field->width_ = 640;
    field->y = 400;
    h.stage().addChild(field);
    auto& r = h.app().renderer();
    r.resetStats();
    h.step(5);
    // Five frames look the text up five times: the first one makes the texture, the other four
    // find it.
    EXPECT_EQ(r.stats().textMisses, 1);
    EXPECT_EQ(r.stats().textHits, 4);
    auto f = h.capture();
    // Ink centred on the canvas (window x 360), in the text's colour.
    int left = -1, right = -1, exact = 0;
    // The 640 x 960 canvas is scaled by 720 / 640 = 1.125 to 1080 px in height, which leaves 100
    // px above and below in a window of 1280. The row at 400 lands at 550, the one at 445 at 600.
    const int y0 = int(400 * 1.125 + 100), y1 = int(445 * 1.125 + 100);
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < 720; ++x) {
            const Rgb c = at(f.get(), x, y);
            if (c.r < 250 || c.g < 250) {
                if (left < 0 || x < left) left = x;
                right = std::max(right, x);
            }
            // Antialiased edges mix with the white, so only fully covered pixels match the colour
            // exactly.
            if (c.r == 0xC0 && c.g == 0x30 && c.b == 0x20) ++exact;
        }
    EXPECT_NEAR((left + right) / 2.0, 360, 4);
    EXPECT_GT(exact, 100);
    field->text = "またおたちよりください。";
    h.step(1);
    // The counters were not reset, so the new text brings the total from 1 to 2.
    EXPECT_EQ(r.stats().textMisses, 2);
    // The same text in another face is another texture.
    field->face = TextFace::Numerals;
    h.step(1);
    EXPECT_EQ(r.stats().textMisses, 3);
}

TEST(SdlTextDrawing, UnusedTextIsFreedAfterAWhile) {
    sdl::Headless h(testAssets());
    auto field = std::make_shared<TextField>();
    field->text = "りようしゃ：3めい";
    h.stage().addChild(field);
    auto& r = h.app().renderer();
    h.step(2);
    EXPECT_EQ(r.cachedTexts(), 1u);
    // A hidden field is not drawn, so from here on nothing uses its texture.
    field->visible = false;
    h.step(sdl::SdlRenderer::TEXT_KEEP_FRAMES / 2);
    EXPECT_EQ(r.cachedTexts(), 1u); // hidden for a moment: kept
    // The extra 48 frames go well past the limit, so the test does not hang on the exact frame in
    // which the texture is freed.
    h.step(sdl::SdlRenderer::TEXT_KEEP_FRAMES + 48);
    EXPECT_EQ(r.cachedTexts(), 0u);
}
