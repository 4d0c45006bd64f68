/*
 * Turns a styled text into one ARGB surface, choosing a font for each character. Control runs from
 * `render` through `breakLines`, which measures candidate pieces, to `runs`, which cuts each line
 * into pieces with one font and a fixed width; `renderRun` and `blendOver` then draw them.
 * Measuring and drawing share `runs`, so a line is broken by the same widths it is drawn with.
 * Opened fonts stay in a cache until the chain is destroyed, which keeps the font pointers held by
 * runs and by the digit width cache valid.
 */
#include "platform/sdl/font_chain.hpp"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace vako::platform::sdl {

namespace {

// Straight-alpha "over" of src onto dst at (dx, dy); both ARGB8888.
void blendOver(SDL_Surface* dst, SDL_Surface* src, int dx, int dy) {
    for (int y = 0; y < src->h; ++y) {
        const int ty = dy + y;
        if (ty < 0 || ty >= dst->h) continue;
        // The pitch counts bytes and may include padding, so the row offset is applied to a byte
        // pointer before the cast to pixels.
        const auto* s = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) +
                                                               y * src->pitch);
        auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst->pixels) + ty * dst->pitch);
        for (int x = 0; x < src->w; ++x) {
            const int tx = dx + x;
            if (tx < 0 || tx >= dst->w) continue;
            const std::uint32_t sp = s[x];
            const std::uint32_t sa = sp >> 24;
            // Besides saving work, this skip keeps `oa255` above zero, so the division in `ch`
            // never divides by zero.
            if (sa == 0) continue;
            const std::uint32_t dp = d[tx];
            const std::uint32_t da = dp >> 24;
            if (sa == 255 || da == 0) {
                d[tx] = sp;
                continue;
            }
            // out = src + dst * (1 - srcA), in premultiplied terms, then back to straight.
            const std::uint32_t dw = da * (255 - sa);  // dst weight x 255
            // Both weights carry a factor of 255 so that rounding happens once, at the end.
            // Half-covered white (alpha 128) over opaque black gives `dw` = 255 * 127 = 32385 and
            // `oa255` = 32640 + 32385 = 65025, hence alpha 255 and channels of 128. The largest
            // numerator, about 16.6 million, fits in 32 bits.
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

// Draws one run in a 0xRRGGBB colour, whose bits above 24 are dropped by the casts. The result is
// null when SDL_ttf or the conversion fails, so callers must test it; otherwise it is ARGB8888,
// the layout `blendOver` reads.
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
    // The enumerator order must match the order of the paths in the constructor, because the value
    // indexes `m_paths`.
    return static_cast<int>(slot);
}

} // namespace

bool isNumeralChar(char32_t c) {
    if ((c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return true;
    // Everything accepted here is ASCII; `runs` relies on that when it narrows numeral characters
    // to `char`.
    return std::u32string_view(U" :.,+-/%").find(c) != std::u32string_view::npos;
}

FontChain::FontChain(std::filesystem::path primary, std::filesystem::path fallback,
                     std::filesystem::path numerals)
    : m_paths{std::move(primary), std::move(fallback), std::move(numerals)} {
    if (!TTF_WasInit() && TTF_Init() != 0)
        throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
    // The probes serve coverage questions only, and which glyphs a file has does not depend on the
    // size, so one arbitrary size will do.
    for (int i = 0; i < 2; ++i) {
        m_probe[i] = TTF_OpenFont(m_paths[i].c_str(), 16);
        if (!m_probe[i]) {
            // A constructor that throws gets no destructor call, so the first probe has to be
            // closed by hand when the second fails to open.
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

// Opens a font on first request and hands out the cached one afterwards. The chain keeps
// ownership: callers must not close the result or change its style or outline, since later
// requests with the same key share it.
TTF_Font* FontChain::font(FontSlot slot, int sizePx, bool bold, int outlinePx) {
    sizePx = std::clamp(sizePx, 1, 1000);
    if (slot == FontSlot::Numerals) bold = false; // the file is the bold weight already
    // The key is built after size and weight are adjusted, so equivalent requests share one font:
    // sizes 0 and 1 both become 1, and bold and plain numerals are the same entry.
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
    // The answer is remembered for each code point, since layout asks about the same characters
    // again and again; the numerals font is not consulted.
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

// Numerals win only if the style asks for them, the font opened, the character qualifies and the
// font has it. Otherwise the fallback is used just for what the primary lacks.
FontSlot FontChain::slotOf(char32_t c, TextFace face) {
    if (face == TextFace::Numerals && m_probe[2] && isNumeralChar(c) && TTF_GlyphIsProvided32(m_probe[2], c))
        return FontSlot::Numerals;
    if (!TTF_GlyphIsProvided32(m_probe[0], c) && TTF_GlyphIsProvided32(m_probe[1], c))
        return FontSlot::Fallback;
    // A character that neither font has also ends up here and is drawn as the primary font's
    // missing-glyph shape.
    return FontSlot::Primary;
}

std::vector<FaceRun> FontChain::faceRuns(const std::u32string& line, const TextStyle& style) {
    std::vector<FaceRun> out;
    for (char32_t c : line) {
        if (c < 0x20) continue;
        if (c == U'\t') c = U' ';
        const FontSlot slot = slotOf(c, style.face);
        // A new run starts only where the font changes, so neighbouring runs always differ in
        // slot. With the numerals face, "12時" becomes "12" in the numerals font and "時" in a body
        // font.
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
    // Keying by pointer works because cached fonts are not closed before the destructor, so an
    // address cannot come to mean another font.
    m_digitCells.emplace(numerals, cell);
    return cell;
}

std::vector<FontChain::Run> FontChain::runs(const std::u32string& line, const TextStyle& style,
                                            int outlinePx) {
    std::vector<Run> out;
    for (FaceRun& r : faceRuns(line, style)) {
        TTF_Font* f = font(r.slot, style.sizePx, style.bold, outlinePx);
        if (r.slot != FontSlot::Numerals) {
            // The body face's point is as wide as its digits: between two digits it would read
            // as a gap ("33. 50"), so a decimal point takes only its ink and as much again.
            auto isDigit = [](char32_t c) { return c >= U'0' && c <= U'9'; };
            // `from` marks the first character not yet put out. `piece(to)` emits the text between
            // the two and leaves `from` alone, so the caller has to move it.
            std::size_t from = 0;
            auto piece = [&](std::size_t to) {
                if (to <= from) return;
                std::string utf8 = encodeUtf8(r.text.substr(from, to - from));
                const int w = advanceOf(f, utf8);
                out.push_back({r.slot, f, std::move(utf8), w, 0});
            };
            // The bounds leave out the first and last characters, so both neighbours exist.
            // "33.50" yields "33", a narrowed "." and "50".
            for (std::size_t i = 1; i + 1 < r.text.size(); ++i) {
                if (r.text[i] != U'.' || !isDigit(r.text[i - 1]) || !isDigit(r.text[i + 1])) continue;
                int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
                if (TTF_GlyphMetrics32(f, U'.', &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
                // The right edge of the ink plus the left bearing, at least one pixel, balances
                // the gap on both sides. With ink from 2 to 5 and an advance of 16, the point
                // takes 5 + 2 = 7 pixels.
                const int narrow = maxx + std::max(minx, 1);
                // A point that would not get narrower stays in the surrounding piece, because
                // `from` has not moved.
                if (narrow <= 0 || narrow >= advance) continue;
                piece(i);
                out.push_back({r.slot, f, ".", narrow, 0});
                from = i + 1;
            }
            piece(r.text.size());
            continue;
        }
        // Digits share one width, so that a ticking clock or a growing sum does not jitter.
        TTF_Font* measured = outlinePx > 0 ? font(r.slot, style.sizePx, style.bold, 0) : f;
        // Widths come from the font without an outline, so that an outlined run keeps the same
        // spacing as its fill.
        const int cell = digitCell(measured);
        std::string letters;
        auto flush = [&] {
            if (letters.empty()) return;
            const int w = advanceOf(measured, letters);
            out.push_back({r.slot, f, std::move(letters), w, 0});
            // A moved-from string has an unspecified value, so it is cleared explicitly before
            // letters are gathered again.
            letters.clear();
        };
        for (char32_t c : r.text) {
            if (c < U'0' || c > U'9') {
                letters.push_back(static_cast<char>(c)); // numeral characters are ASCII
                continue;
            }
            flush();
            const std::string digit(1, static_cast<char>(c));
            // In a cell of 20, a digit 12 wide is inset by 4, while one 22 wide gets -1 and starts
            // left of its cell; `render` makes room for that through `overSide`.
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
    // Only the primary font counts, so a line with fallback or numeral glyphs is spaced like the
    // others.
    return TTF_FontHeight(font(FontSlot::Primary, style.sizePx, style.bold, 0)) + style.leadingPx;
}

std::vector<std::u32string> FontChain::breakLines(const std::string& text, const TextStyle& style) {
    return platform::breakLines(text, style, [this](const std::u32string& piece, const TextStyle& s) {
        return static_cast<double>(measure(piece, s));
    });
}

// Works in two passes: the first places each line and collects the extents, the second draws onto
// a surface of exactly that size. Positions are relative to the text box until `minX` is
// subtracted.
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
            // Fonts are aligned on the baseline, so a run can reach past the line below as well as
            // above. With a primary of ascent 40 and height 50, a run of ascent 44 and height 58
            // gives `overTop` 4 and `overBottom` 40 - 44 + 58 - 50 = 4.
            overBottom = std::max(overBottom, ascent - TTF_FontAscent(r.font) + rh - fontHeight);
        }
        switch (style.align) {
        case TextAlign::Left:
            p.x = 0;
            break;
        case TextAlign::Center:
            // Text wider than its box gets a negative position: 130 in a box of 100 starts at -15,
            // overflowing equally on both sides.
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
        // Empty lines are kept too, since the index in `placed` decides how far down a line is
        // drawn.
        placed.push_back(std::move(p));
    }
    if (!any) return out;
    // The numerals font is a bold weight already, which SDL_ttf does not embolden further; beside
    // the body face's emboldened kana of a bold text it reads lighter, so such a run is drawn
    // again shifted by a pixel or two, as thick as the kana's strokes.
    const int smear = style.bold ? numeralSmear(style.sizePx) : 0;
    minX -= o + overSide;
    maxX += o + overSide + smear;
    // Two lines with an advance of 60, a font height of 50, overhangs of 4 and 4 and an outline of
    // 3 need 60 + 50 + 8 + 6 = 124 pixels. At least one line exists here, so the subtraction
    // cannot wrap.
    const int height =
        static_cast<int>(lines.size() - 1) * advance + fontHeight + overTop + overBottom + 2 * o;
    out.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, maxX - minX, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out.surface) return out;
    SDL_FillRect(out.surface.get(), nullptr, 0);
    out.originX = minX;
    // Undoes the room added at the top, so the first line's primary font still starts at the top
    // of the box.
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
                const int extra = r.slot == FontSlot::Numerals ? smear : 0;
                if (outline) {
                    // An outlined glyph grows by `o` pixels on each side, so its surface is drawn
                    // `o` further left and up to stay centred on the fill.
                    TTF_Font* of = font(r.slot, style.sizePx, style.bold, o);
                    if (auto s = renderRun(of, r.utf8, style.outlineColor))
                        for (int dx = 0; dx <= extra; ++dx)
                            blendOver(out.surface.get(), s.get(), x + r.inset - o + dx, y - o);
                } else if (auto s = renderRun(r.font, r.utf8, style.color)) {
                    // A smear of 2 draws the run three times, at offsets 0, 1 and 2; the surface
                    // was widened by the same amount.
                    for (int dx = 0; dx <= extra; ++dx)
                        blendOver(out.surface.get(), s.get(), x + r.inset + dx, y);
                }
                // The pen moves by the measured width, not the surface's, and does so even if the
                // run could not be drawn, so later runs keep their places.
                x += r.width;
            }
        }
    }
    return out;
}

} // namespace vako::platform::sdl
