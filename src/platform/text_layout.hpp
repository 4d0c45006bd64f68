// How a text field is laid out, whatever draws it: sizes in pixels at the on-screen scale, and
// lines broken at "\n" and, when wrapping, within the box width (between any two kana or
// kanji and at spaces, with the usual line-start and line-end rules, at a phrase's end where
// one is near, never leaving one or two characters alone on the last line). Each backend
// measures with its own fonts; the rules are decided here, once.
#pragma once

#include "platform/display.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vako::platform {

/// What to render, in pixels.
struct TextStyle {
    int sizePx = 24;
    std::uint32_t color = 0x000000; ///< RGB
    TextAlign align = TextAlign::Left;
    int leadingPx = 4;
    int boxWidthPx = 0; ///< alignment box (and wrap width when wrapping)
    bool wordWrap = false;
    bool bold = false;
    TextFace face = TextFace::Body;
    int outlinePx = 0;
    std::uint32_t outlineColor = 0xFFFFFF;
};

/// The style a text field is drawn with at `scale` pixels per canvas unit.
[[nodiscard]] TextStyle styleOf(const TextField& field, double scale);

/// Sets `key` to what tells a rendered text block apart from another: the text and every
/// field of its style (`key` is the caller's, so that its buffer is reused frame after frame).
void textKey(std::string& key, const std::string& text, const TextStyle& style);

/// The width in pixels of a piece of one line as the backend will draw it.
using Measure = std::function<double(const std::u32string& piece, const TextStyle& style)>;

/// The lines `text` breaks into under `style` (explicit "\n" and, when wrapping, the box width).
[[nodiscard]] std::vector<std::u32string> breakLines(const std::string& text, const TextStyle& style,
                                                     const Measure& measure);

/// How many pixels to the side a bold text's numerals run is drawn again, so that the
/// numerals font (a bold weight already, which neither backend emboldens further) is as thick
/// as the emboldened body face beside it at `sizePx`. Widths and places do not change.
[[nodiscard]] int numeralSmear(int sizePx);

/// UTF-8 to code points; malformed bytes become U+FFFD.
[[nodiscard]] std::u32string decodeUtf8(const std::string& text);
[[nodiscard]] std::string encodeUtf8(const std::u32string& text);

/// Spaces: the ASCII space, the tab and the ideographic space.
[[nodiscard]] bool isSpace(char32_t c);

} // namespace vako::platform
