// The game's fonts: Motoya L Maruberi first, VL PGothic for any glyph it lacks (chosen per
// character, drawn in runs); in the numerals face Comfortaa Bold draws the digits (all on the
// zero's width) and Latin letters before either. Measures and renders text to a surface, its lines
// broken by the shared rules (platform/text_layout.hpp). All sizes
// here are pixels: the caller multiplies canvas units by the on-screen scale.
#pragma once

#include "platform/display.hpp"
#include "platform/sdl/svg_raster.hpp"
#include "platform/text_layout.hpp"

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
inline constexpr const char* NUMERAL_FONT = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

/// The font files a run can be drawn with.
enum class FontSlot { Primary, Fallback, Numerals };

/// Whether the numerals face draws `c` in its own font (when that font has it): ASCII digits,
/// Latin letters, the space and the punctuation that sits among numbers. Brackets stay with
/// the Japanese face, sized to the kanji they enclose.
[[nodiscard]] bool isNumeralChar(char32_t c);

using platform::decodeUtf8;
using platform::encodeUtf8;
using platform::numeralSmear;
using platform::styleOf;
using platform::TextStyle;

/// A rendered text block: straight-alpha ARGB8888, placed at (originX, originY) pixels from
/// the text box's top-left (negative when centred text overflows its box).
struct RenderedText {
    SurfacePtr surface;
    int originX = 0;
    int originY = 0;
};

/// A piece of a line drawn with one font.
struct FaceRun {
    FontSlot slot;
    std::u32string text;
    bool operator==(const FaceRun&) const = default;
};

class FontChain {
  public:
    /// Throws std::runtime_error when the primary or the fallback font cannot be opened; a
    /// missing numerals font only turns the numerals face into the body face.
    FontChain(std::filesystem::path primary = PRIMARY_FONT, std::filesystem::path fallback = FALLBACK_FONT,
              std::filesystem::path numerals = NUMERAL_FONT);
    ~FontChain();
    FontChain(const FontChain&) = delete;
    FontChain& operator=(const FontChain&) = delete;

    /// Whether the chain can draw `cp` (controls and spaces always count as drawable).
    [[nodiscard]] bool hasGlyph(char32_t cp);
    /// Characters of `text` that neither font has, each once, in order of appearance.
    [[nodiscard]] std::u32string missingGlyphs(const std::string& text);
    /// Whether the numerals font could be opened.
    [[nodiscard]] bool hasNumeralFont() const { return m_probe[2] != nullptr; }
    /// How one line is split between the fonts under `style` (controls dropped, tabs as spaces).
    [[nodiscard]] std::vector<FaceRun> faceRuns(const std::u32string& line, const TextStyle& style);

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
        FontSlot slot;
        TTF_Font* font;
        std::string utf8;
        int width = 0; ///< advance in pixels
        int inset = 0; ///< where the ink starts within `width` (a tabular digit is centred in its cell)
    };
    TTF_Font* font(FontSlot slot, int sizePx, bool bold, int outlinePx);
    FontSlot slotOf(char32_t c, TextFace face);
    int digitCell(TTF_Font* numerals);
    std::vector<Run> runs(const std::u32string& line, const TextStyle& style, int outlinePx);
    int measure(const std::u32string& piece, const TextStyle& style);

    std::filesystem::path m_paths[3];
    std::map<std::tuple<FontSlot, int, bool, int>, TTF_Font*> m_fonts;
    TTF_Font* m_probe[3] = {nullptr, nullptr, nullptr}; // for glyph coverage, any size
    std::map<char32_t, bool> m_coverage;
    std::map<TTF_Font*, int> m_digitCells;
};

} // namespace vako::platform::sdl
