#include "platform/sdl/font_chain.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace vako::platform::sdl {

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

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Straight-alpha "over" of src onto dst at (dx, dy); both ARGB8888.
void blendOver(SDL_Surface* dst, SDL_Surface* src, int dx, int dy) {
    for (int y = 0; y < src->h; ++y) {
        const int ty = dy + y;
        if (ty < 0 || ty >= dst->h) continue;
        const auto* s = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) +
                                                               y * src->pitch);
        auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst->pixels) + ty * dst->pitch);
        for (int x = 0; x < src->w; ++x) {
            const int tx = dx + x;
            if (tx < 0 || tx >= dst->w) continue;
            const std::uint32_t sp = s[x];
            const std::uint32_t sa = sp >> 24;
            if (sa == 0) continue;
            const std::uint32_t dp = d[tx];
            const std::uint32_t da = dp >> 24;
            if (sa == 255 || da == 0) {
                d[tx] = sp;
                continue;
            }
            // out = src + dst * (1 - srcA), in premultiplied terms, then back to straight.
            const std::uint32_t dw = da * (255 - sa);  // dst weight x 255
            const std::uint32_t oa255 = sa * 255 + dw; // out alpha x 255
            auto ch = [&](int shift) {
                const std::uint32_t sc = (sp >> shift) & 0xFF, dc = (dp >> shift) & 0xFF;
                return ((sc * sa * 255 + dc * dw) + oa255 / 2) / oa255;
            };
            const std::uint32_t oa = (oa255 + 127) / 255;
            d[tx] = (oa << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
        }
    }
}

SurfacePtr renderRun(TTF_Font* font, const std::string& utf8, std::uint32_t rgb) {
    const SDL_Color c{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb),
                      255};
    SurfacePtr s(TTF_RenderUTF8_Blended(font, utf8.c_str(), c));
    if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    return s;
}

int slotIndex(FontSlot slot) {
    return static_cast<int>(slot);
}

} // namespace

bool isNumeralChar(char32_t c) {
    if ((c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return true;
    return std::u32string_view(U" :.,+-/%").find(c) != std::u32string_view::npos;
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

FontChain::FontChain(std::filesystem::path primary, std::filesystem::path fallback,
                     std::filesystem::path numerals)
    : m_paths{std::move(primary), std::move(fallback), std::move(numerals)} {
    if (!TTF_WasInit() && TTF_Init() != 0)
        throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
    for (int i = 0; i < 2; ++i) {
        m_probe[i] = TTF_OpenFont(m_paths[i].c_str(), 16);
        if (!m_probe[i]) {
            if (m_probe[0]) TTF_CloseFont(m_probe[0]);
            throw std::runtime_error("cannot open font " + m_paths[i].string() + ": " + TTF_GetError());
        }
    }
    // Without it the board's numbers are simply drawn in the body face.
    m_probe[2] = m_paths[2].empty() ? nullptr : TTF_OpenFont(m_paths[2].c_str(), 16);
}

FontChain::~FontChain() {
    for (auto& [key, f] : m_fonts)
        TTF_CloseFont(f);
    for (TTF_Font* f : m_probe)
        if (f) TTF_CloseFont(f);
}

TTF_Font* FontChain::font(FontSlot slot, int sizePx, bool bold, int outlinePx) {
    sizePx = std::clamp(sizePx, 1, 1000);
    if (slot == FontSlot::Numerals) bold = false; // the file is the bold weight already
    const auto key = std::make_tuple(slot, sizePx, bold, outlinePx);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(m_paths[slotIndex(slot)].c_str(), sizePx);
    if (!f) throw std::runtime_error(std::string("cannot open font: ") + TTF_GetError());
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    if (outlinePx > 0) TTF_SetFontOutline(f, outlinePx);
    m_fonts.emplace(key, f);
    return f;
}

bool FontChain::hasGlyph(char32_t cp) {
    if (cp < 0x20 || isSpace(cp)) return true;
    if (auto it = m_coverage.find(cp); it != m_coverage.end()) return it->second;
    const bool has = TTF_GlyphIsProvided32(m_probe[0], cp) || TTF_GlyphIsProvided32(m_probe[1], cp);
    m_coverage.emplace(cp, has);
    return has;
}

std::u32string FontChain::missingGlyphs(const std::string& text) {
    std::u32string missing;
    for (char32_t c : decodeUtf8(text)) {
        if (!hasGlyph(c) && missing.find(c) == std::u32string::npos) missing.push_back(c);
    }
    return missing;
}

FontSlot FontChain::slotOf(char32_t c, TextFace face) {
    if (face == TextFace::Numerals && m_probe[2] && isNumeralChar(c) && TTF_GlyphIsProvided32(m_probe[2], c))
        return FontSlot::Numerals;
    if (!TTF_GlyphIsProvided32(m_probe[0], c) && TTF_GlyphIsProvided32(m_probe[1], c))
        return FontSlot::Fallback;
    return FontSlot::Primary;
}

std::vector<FaceRun> FontChain::faceRuns(const std::u32string& line, const TextStyle& style) {
    std::vector<FaceRun> out;
    for (char32_t c : line) {
        if (c < 0x20) continue;
        if (c == U'\t') c = U' ';
        const FontSlot slot = slotOf(c, style.face);
        if (out.empty() || out.back().slot != slot) out.push_back({slot, {}});
        out.back().text.push_back(c);
    }
    return out;
}

namespace {
int advanceOf(TTF_Font* font, const std::string& utf8) {
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, utf8.c_str(), &w, &h) == 0 ? w : 0;
}
} // namespace

int FontChain::digitCell(TTF_Font* numerals) {
    if (auto it = m_digitCells.find(numerals); it != m_digitCells.end()) return it->second;
    // The figure width of the type trade: that of the zero. The odd wider digit (a 4) only
    // reaches into its neighbours' side bearings.
    const int cell = advanceOf(numerals, "0");
    m_digitCells.emplace(numerals, cell);
    return cell;
}

std::vector<FontChain::Run> FontChain::runs(const std::u32string& line, const TextStyle& style,
                                            int outlinePx) {
    std::vector<Run> out;
    for (FaceRun& r : faceRuns(line, style)) {
        TTF_Font* f = font(r.slot, style.sizePx, style.bold, outlinePx);
        if (r.slot != FontSlot::Numerals) {
            std::string utf8 = encodeUtf8(r.text);
            const int w = advanceOf(f, utf8);
            out.push_back({r.slot, f, std::move(utf8), w, 0});
            continue;
        }
        // Digits share one width, so that a ticking clock or a growing sum does not jitter.
        TTF_Font* measured = outlinePx > 0 ? font(r.slot, style.sizePx, style.bold, 0) : f;
        const int cell = digitCell(measured);
        std::string letters;
        auto flush = [&] {
            if (letters.empty()) return;
            const int w = advanceOf(measured, letters);
            out.push_back({r.slot, f, std::move(letters), w, 0});
            letters.clear();
        };
        for (char32_t c : r.text) {
            if (c < U'0' || c > U'9') {
                letters.push_back(static_cast<char>(c)); // numeral characters are ASCII
                continue;
            }
            flush();
            const std::string digit(1, static_cast<char>(c));
            out.push_back({r.slot, f, digit, cell, (cell - advanceOf(measured, digit)) / 2});
        }
        flush();
    }
    return out;
}

int FontChain::measure(const std::u32string& piece, const TextStyle& style) {
    int total = 0;
    for (const Run& r : runs(piece, style, 0))
        total += r.width;
    return total;
}

int FontChain::lineWidth(const std::u32string& line, const TextStyle& style) {
    return measure(line, style);
}

int FontChain::lineAdvance(const TextStyle& style) {
    return TTF_FontHeight(font(FontSlot::Primary, style.sizePx, style.bold, 0)) + style.leadingPx;
}

namespace {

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

} // namespace

void FontChain::wrapParagraph(const std::vector<std::u32string>& units, const TextStyle& style,
                              std::vector<std::u32string>& out) {
    std::vector<std::vector<std::u32string>> rows(1);
    std::vector<int> widths; // of each unit of the row being filled
    int width = 0;
    const auto inkWidth = [&](const std::vector<std::u32string>& row) {
        std::u32string all;
        for (const auto& u : row)
            all += u;
        while (!all.empty() && isSpace(all.back()))
            all.pop_back();
        return measure(all, style);
    };
    for (const auto& unit : units) {
        const int w = measure(unit, style);
        // Spaces at the end of a line may run past the edge.
        std::u32string ink = unit;
        while (!ink.empty() && ink.back() == U' ')
            ink.pop_back();
        const int inkW = ink.size() == unit.size() ? w : measure(ink, style);
        auto& row = rows.back();
        if (!row.empty() && width + inkW > style.boxWidthPx) {
            // Break where the last phrase ends when that keeps the line at least 3/5 filled.
            std::size_t keep = row.size();
            int kept = width;
            int acc = width;
            for (std::size_t k = row.size(); k-- > 1;) {
                acc -= widths[k];
                if (acc * 5 < style.boxWidthPx * 3) break;
                if (endsPhrase(row[k - 1])) {
                    keep = k;
                    kept = acc;
                    break;
                }
            }
            std::vector<std::u32string> carried(row.begin() + static_cast<long>(keep), row.end());
            std::vector<int> carriedW(widths.begin() + static_cast<long>(keep), widths.end());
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

std::vector<std::u32string> FontChain::breakLines(const std::string& text, const TextStyle& style) {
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
            wrapParagraph(units, style, lines);
        }
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    return lines;
}

RenderedText FontChain::render(const std::string& text, const TextStyle& style) {
    RenderedText out;
    if (text.empty()) return out;
    const auto lines = breakLines(text, style);
    const int o = std::max(0, style.outlinePx);
    TTF_Font* primary = font(FontSlot::Primary, style.sizePx, style.bold, 0);
    const int ascent = TTF_FontAscent(primary);
    const int fontHeight = TTF_FontHeight(primary);
    const int advance = fontHeight + style.leadingPx;
    // Lines keep the primary font's baseline and spacing; a taller face only widens the surface.
    int overTop = 0, overBottom = 0, overSide = 0; // overSide: a digit wider than its cell

    struct Placed {
        std::vector<Run> runs;
        int x;
    };
    std::vector<Placed> placed;
    int minX = 0, maxX = 0;
    bool any = false;
    for (const auto& line : lines) {
        Placed p{runs(line, style, 0), 0};
        int w = 0;
        for (const Run& r : p.runs) {
            const int rh = TTF_FontHeight(r.font);
            w += r.width;
            overTop = std::max(overTop, TTF_FontAscent(r.font) - ascent);
            overSide = std::max(overSide, -r.inset);
            overBottom = std::max(overBottom, ascent - TTF_FontAscent(r.font) + rh - fontHeight);
        }
        switch (style.align) {
        case TextAlign::Left:
            p.x = 0;
            break;
        case TextAlign::Center:
            p.x = (style.boxWidthPx - w) / 2;
            break;
        case TextAlign::Right:
            p.x = style.boxWidthPx - w;
            break;
        }
        if (w > 0) {
            minX = any ? std::min(minX, p.x) : p.x;
            maxX = any ? std::max(maxX, p.x + w) : p.x + w;
            any = true;
        }
        placed.push_back(std::move(p));
    }
    if (!any) return out;
    minX -= o + overSide;
    maxX += o + overSide;
    const int height =
        static_cast<int>(lines.size() - 1) * advance + fontHeight + overTop + overBottom + 2 * o;
    out.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, maxX - minX, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out.surface) return out;
    SDL_FillRect(out.surface.get(), nullptr, 0);
    out.originX = minX;
    out.originY = -o - overTop;

    // Every outline of a line goes under every fill, so that one run's edge never cuts into
    // its neighbour's glyph.
    for (const bool outline : {true, false}) {
        if (outline && o == 0) continue;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            int x = placed[i].x - minX;
            const int lineTop = static_cast<int>(i) * advance + o + overTop;
            for (const Run& r : placed[i].runs) {
                const int y = lineTop + ascent - TTF_FontAscent(r.font);
                if (outline) {
                    TTF_Font* of = font(r.slot, style.sizePx, style.bold, o);
                    if (auto s = renderRun(of, r.utf8, style.outlineColor))
                        blendOver(out.surface.get(), s.get(), x + r.inset - o, y - o);
                } else if (auto s = renderRun(r.font, r.utf8, style.color)) {
                    blendOver(out.surface.get(), s.get(), x + r.inset, y);
                }
                x += r.width;
            }
        }
    }
    return out;
}

} // namespace vako::platform::sdl
