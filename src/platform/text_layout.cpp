#include "platform/text_layout.hpp"

#include <algorithm>
#include <cmath>

namespace vako::platform {

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

int numeralSmear(int sizePx) {
    return std::max(1, static_cast<int>(std::lround(sizePx / 28.0)));
}

namespace {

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

// Where a phrase ends: after a space or a stop, a line may break without cutting a word.
bool endsPhrase(const std::u32string& unit) {
    static const std::u32string stops = U"、。，．！？」』）…";
    for (auto it = unit.rbegin(); it != unit.rend(); ++it) {
        if (isSpace(*it)) return true;
        if (stops.find(*it) != std::u32string::npos) return true;
        if (!noLineStart(*it)) return false; // what follows a closing mark decides
    }
    return false;
}

// Characters that count towards a line's length (not stops, brackets or spaces).
int letters(const std::vector<std::u32string>& units) {
    int n = 0;
    for (const auto& u : units)
        for (char32_t c : u)
            if (!isSpace(c) && !noLineStart(c) && !noLineEnd(c)) ++n;
    return n;
}

// Fills lines from `units` (pieces no break may fall inside) within the box width.
void wrapParagraph(const std::vector<std::u32string>& units, const TextStyle& style, const Measure& measure,
                   std::vector<std::u32string>& out) {
    std::vector<std::vector<std::u32string>> rows(1);
    std::vector<double> widths; // of each unit of the row being filled
    double width = 0;
    const auto inkWidth = [&](const std::vector<std::u32string>& row) {
        std::u32string all;
        for (const auto& u : row)
            all += u;
        while (!all.empty() && isSpace(all.back()))
            all.pop_back();
        return measure(all, style);
    };
    for (const auto& unit : units) {
        const double w = measure(unit, style);
        // Spaces at the end of a line may run past the edge.
        std::u32string ink = unit;
        while (!ink.empty() && ink.back() == U' ')
            ink.pop_back();
        const double inkW = ink.size() == unit.size() ? w : measure(ink, style);
        auto& row = rows.back();
        if (!row.empty() && width + inkW > style.boxWidthPx) {
            // Break where the last phrase ends when that keeps the line at least 3/5 filled
            // (a line that already ends one stays as full as it is).
            std::size_t keep = row.size();
            double kept = width;
            double acc = width;
            for (std::size_t k = endsPhrase(row.back()) ? 0 : row.size(); k-- > 1;) {
                acc -= widths[k];
                if (acc * 5 < style.boxWidthPx * 3) break;
                if (endsPhrase(row[k - 1])) {
                    keep = k;
                    kept = acc;
                    break;
                }
            }
            std::vector<std::u32string> carried(row.begin() + static_cast<long>(keep), row.end());
            std::vector<double> carriedW(widths.begin() + static_cast<long>(keep), widths.end());
            row.resize(keep);
            rows.push_back(std::move(carried));
            widths = std::move(carriedW);
            width -= kept;
        }
        rows.back().push_back(unit);
        widths.push_back(w);
        width += w;
    }
    // No line of one or two characters at the paragraph's end: the line above gives it some of
    // its own, as long as the line above stays the longer and the last still fits.
    while (rows.size() >= 2) {
        auto& last = rows.back();
        auto& prev = rows[rows.size() - 2];
        if (letters(last) > 2 || prev.size() < 2) break;
        std::vector<std::u32string> moved = {prev.back()};
        moved.insert(moved.end(), last.begin(), last.end());
        std::vector<std::u32string> rest(prev.begin(), prev.end() - 1);
        if (letters(rest) <= letters(moved) || inkWidth(moved) > style.boxWidthPx) break;
        last = std::move(moved);
        prev = std::move(rest);
    }
    for (auto& row : rows) {
        std::u32string line;
        for (const auto& u : row)
            line += u;
        while (!line.empty() && isSpace(line.back()) && line.back() != 0x3000)
            line.pop_back();
        out.push_back(std::move(line));
    }
}

} // namespace

std::vector<std::u32string> breakLines(const std::string& text, const TextStyle& style,
                                       const Measure& measure) {
    std::vector<std::u32string> lines;
    std::u32string all = decodeUtf8(text);
    std::erase(all, U'\r');
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = all.find(U'\n', start);
        std::u32string para =
            all.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
        if (!style.wordWrap || style.boxWidthPx <= 0) {
            lines.push_back(std::move(para));
        } else {
            // Break opportunities: between any two CJK characters and at spaces, never
            // before a line-start-forbidden character nor after an opening bracket.
            std::vector<std::u32string> units;
            for (std::size_t i = 0; i < para.size(); ++i) {
                const char32_t c = para[i];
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
            wrapParagraph(units, style, measure, lines);
        }
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    return lines;
}

void textKey(std::string& key, const std::string& text, const TextStyle& style) {
    key.assign(text);
    key.push_back('\x1f');
    for (long v : {long(style.sizePx), long(style.color), long(style.align), long(style.leadingPx),
                   long(style.boxWidthPx), long(style.wordWrap), long(style.bold), long(style.face),
                   long(style.outlinePx), long(style.outlineColor)}) {
        key.append(std::to_string(v));
        key.push_back(',');
    }
}

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char b = p[i];
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > n) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? b : b & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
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

} // namespace vako::platform
