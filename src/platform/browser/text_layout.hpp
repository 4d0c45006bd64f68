// How the browser build lays a text field out, as the desktop does: sizes in pixels at the
// on-screen scale (rounded as the desktop rounds them), lines broken at "\n" and, when
// wrapping, at the box width. The browser measures; this file decides (and is tested natively).
#pragma once

#include "platform/display.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace vako::platform::browser {

/// The pixels-per-unit style of a text field at a scale (rounded as the desktop rounds them).
struct TextStyle {
    int sizePx = 24;
    std::uint32_t color = 0;
    TextAlign align = TextAlign::Left;
    int leadingPx = 4;
    int boxWidthPx = 0;
    bool wordWrap = false;
    bool bold = false;
    TextFace face = TextFace::Body;
    int outlinePx = 0;
    std::uint32_t outlineColor = 0xFFFFFF;
};
[[nodiscard]] TextStyle styleOf(const TextField& field, double scale);

/// Measures a piece of one line in pixels (the page's fonts; tests give their own).
using Measure = double (*)(const std::u32string& piece, const TextStyle& style);

/// The lines `text` breaks into: explicit "\n" and, when wrapping, the box width; breaks fall
/// between any two CJK characters and at spaces, never before a closing mark or small kana
/// nor after an opening bracket.
[[nodiscard]] std::vector<std::u32string> breakLines(const std::string& text, const TextStyle& style,
                                                     Measure measure);
[[nodiscard]] std::u32string decodeUtf8(const std::string& text);
[[nodiscard]] std::string encodeUtf8(const std::u32string& text);

} // namespace vako::platform::browser
