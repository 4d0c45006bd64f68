/*
 * Turns a text field into a pixel style and splits its text into the lines to draw. styleOf scales
 * and rounds the field's sizes, and breakLines then uses that style's wordWrap and boxWidthPx
 * along with the caller's Measure. Inside breakLines the UTF-8 text is decoded to code points, cut
 * into paragraphs, grouped into units that must not be split, and packed greedily into the box.
 * The character tests at the top settle where one unit ends and the next begins.
 */
#include "platform/browser/text_layout.hpp"

#include <algorithm>
#include <cmath>

namespace vako::platform::browser {

namespace {

// Hangul syllables (from U+AC00) lie outside these ranges, so Korean text breaks at spaces as
// Latin does. The two dot leaders U+2025 and U+2026 are included, so a Latin word may start a new
// line right after one.
bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF) || c == 0x2026 || c == 0x2025;
}

// Characters that may not begin a line: closing brackets, stops, small kana, the long vowel mark.
bool noLineStart(char32_t c) {
    static const std::u32string set = U"、。，．・：；？！゛゜ー－）」』】〕〉》〙〗｝］＞…‥ぁぃぅぇぉっゃゅ"
                                      U"ょゎァィゥェォッャュョヮヵヶ〜～ゝゞヽヾ々"
                                      U").,!?:;]}%";
    return set.find(c) != std::u32string::npos;
}

// Characters that may not end a line: opening brackets.
bool noLineEnd(char32_t c) {
    static const std::u32string set = U"（「『【〔〈《〘〖｛［＜([{";
    return set.find(c) != std::u32string::npos;
}

// U+3000, the ideographic space, counts here and in isCjk as well; breakLines treats it apart when
// it trims a line.
bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

} // namespace

// Malformed input never fails: a bad byte becomes U+FFFD and decoding resumes at the very next
// byte, so one broken sequence cannot swallow the valid characters after it.
std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char b = p[i];
        const int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        // A stray continuation byte has length 0. The bounds test must precede the loop below,
        // which reads up to len - 1 bytes ahead.
        if (len == 0 || i + len > n) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: for E3 81 82, len is 3, 0xE3 & 0x0F is 3,
        // and the two following bytes bring it to 0x3042.
        char32_t cp = len == 1 ? b : b & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Smallest code point each length may carry, indexed by len. C0 80 would decode to 0,
        // below 0x80, so it is refused as overlong.
        static constexpr char32_t minOf[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || cp < minOf[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

std::string encodeUtf8(const std::u32string& text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// lround rounds halves away from zero. Text keeps at least 1 px however small the scale, and an
// outline above 0 does too: 0.2 at scale 1 rounds to 0 and is raised to 1.
TextStyle styleOf(const TextField& field, double scale) {
    TextStyle style;
    style.sizePx = std::max(1, static_cast<int>(std::lround(field.size * scale)));
    style.color = field.textColor & 0xFFFFFF;
    style.align = field.align;
    style.leadingPx = static_cast<int>(std::lround(field.leading * scale));
    style.boxWidthPx = static_cast<int>(std::lround(field.width_ * scale));
    style.wordWrap = field.wordWrap;
    style.bold = field.bold;
    style.face = field.face;
    style.outlinePx =
        field.outline > 0 ? std::max(1, static_cast<int>(std::lround(field.outline * scale))) : 0;
    style.outlineColor = field.outlineColor & 0xFFFFFF;
    return style;
}

// Yields at least one line: empty text gives one empty line, and a trailing "\n" adds an empty
// line at the end.
std::vector<std::u32string> breakLines(const std::string& text, const TextStyle& style, Measure measure) {
    std::vector<std::u32string> lines;
    std::u32string all = decodeUtf8(text);
    // Dropping carriage returns makes "\r\n" count as a single break.
    std::erase(all, U'\r');
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = all.find(U'\n', start);
        std::u32string para =
            all.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
        if (!style.wordWrap || style.boxWidthPx <= 0) {
            lines.push_back(std::move(para));
        } else {
            std::vector<std::u32string> units;
            for (const char32_t c : para) {
                // A character joins the previous unit when a break between them is barred. "ab cd"
                // becomes "ab " and "cd"; 「あ」い becomes 「あ」 and い.
                const bool joinPrev =
                    !units.empty() &&
                    (noLineStart(c) || isSpace(c) || noLineEnd(units.back().back()) ||
                     (!isCjk(c) && !isCjk(units.back().back()) && !isSpace(units.back().back())));
                if (joinPrev) {
                    units.back().push_back(c);
                } else {
                    units.emplace_back(1, c);
                }
            }
            std::u32string line;
            double width = 0;
            for (auto& unit : units) {
                const double w = measure(unit, style);
                // Spaces at the end of a line may run past the edge.
                std::u32string ink = unit;
                while (!ink.empty() && ink.back() == U' ')
                    ink.pop_back();
                const double inkW = ink.size() == unit.size() ? w : measure(ink, style);
                // The check for a non-empty line lets a unit wider than the box stand alone on its
                // line, unsplit, and avoids an empty line before it. With a 100 px box and 90 px
                // used, a unit with 10 px of ink still fits, even if its trailing space passes the
                // edge.
                if (!line.empty() && width + inkW > style.boxWidthPx) {
                    // Ideographic spaces stay, since they are visible layout in CJK text; only
                    // ordinary spaces and tabs are trimmed.
                    while (!line.empty() && isSpace(line.back()) && line.back() != 0x3000)
                        line.pop_back();
                    lines.push_back(std::move(line));
                    // A moved-from string has an unspecified value, so it must be cleared before
                    // reuse.
                    line.clear();
                    width = 0;
                }
                line += unit;
                width += w;
            }
            lines.push_back(std::move(line));
        }
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    return lines;
}

} // namespace vako::platform::browser
