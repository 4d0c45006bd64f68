// The game's fonts: Motoya L Maruberi first, VL PGothic for any glyph it lacks (chosen per
// character, drawn in runs). Lays text out in pixels (lines, alignment, word wrap between any
// two kana or kanji with the usual line-start and line-end rules) and renders it to a surface.
// All sizes here are pixels: the caller multiplies canvas units by the on-screen scale.
#pragma once

#include "platform/display.hpp"
#include "platform/sdl/svg_raster.hpp"

#include <SDL_ttf.h>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace vako::platform::sdl {

inline constexpr const char* PRIMARY_FONT = "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf";
inline constexpr const char* FALLBACK_FONT = "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf";

/// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string decodeUtf8(const std::string& text);
std::string encodeUtf8(const std::u32string& text);

/// What to render, in pixels.
struct TextStyle {
    int sizePx = 24;
    std::uint32_t color = 0x000000; ///< RGB
    TextAlign align = TextAlign::Left;
    int leadingPx = 4;
    int boxWidthPx = 0; ///< alignment box (and wrap width when wrapping)
    bool wordWrap = false;
    bool bold = false;
    int outlinePx = 0;
    std::uint32_t outlineColor = 0xFFFFFF;
};

/// A rendered text block: straight-alpha ARGB8888, placed at (originX, originY) pixels from
/// the text box's top-left (negative when centred text overflows its box).
struct RenderedText {
    SurfacePtr surface;
    int originX = 0;
    int originY = 0;
};

class FontChain {
  public:
    /// Throws std::runtime_error when a font file cannot be opened.
    FontChain(std::filesystem::path primary = PRIMARY_FONT, std::filesystem::path fallback = FALLBACK_FONT);
    ~FontChain();
    FontChain(const FontChain&) = delete;
    FontChain& operator=(const FontChain&) = delete;

    /// Whether the chain can draw `cp` (controls and spaces always count as drawable).
    [[nodiscard]] bool hasGlyph(char32_t cp);
    /// Characters of `text` that neither font has, each once, in order of appearance.
    [[nodiscard]] std::u32string missingGlyphs(const std::string& text);

    /// The lines `text` breaks into under `style` (explicit "\n" and, when wrapping, the box width).
    [[nodiscard]] std::vector<std::u32string> breakLines(const std::string& text, const TextStyle& style);
    /// Width in pixels of one line as it will be drawn.
    [[nodiscard]] int lineWidth(const std::u32string& line, const TextStyle& style);
    /// Distance between the tops of two lines.
    [[nodiscard]] int lineAdvance(const TextStyle& style);

    /// Renders the whole text; an empty text gives a null surface.
    RenderedText render(const std::string& text, const TextStyle& style);

  private:
    struct Run {
        TTF_Font* font;
        std::string utf8;
    };
    TTF_Font* font(bool fallback, int sizePx, bool bold, int outlinePx);
    std::vector<Run> runs(const std::u32string& line, const TextStyle& style, int outlinePx);
    int measure(const std::u32string& piece, const TextStyle& style);

    std::filesystem::path m_paths[2];
    std::map<std::tuple<bool, int, bool, int>, TTF_Font*> m_fonts;
    TTF_Font* m_probe[2] = {nullptr, nullptr}; // for glyph coverage, any size
    std::map<char32_t, bool> m_coverage;
};

} // namespace vako::platform::sdl
