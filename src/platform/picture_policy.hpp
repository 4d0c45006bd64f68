// How a backend keeps its picture rasters, written once for every backend:
// - the raster's detail follows how much the tree enlarges a picture (1x, 2x or 4x the scale);
// - the memory kept for rasters follows the window's pixel count, with a floor and a ceiling;
// - a picture whose raster is not ready is never waited for: it is drawn from another raster
//   of it already made (the same picture at a lower detail, or at the scale before the last
//   change), or not at all until its own lands.
#pragma once

#include <algorithm>
#include <cstddef>

namespace vako::platform::pictures {

/// The raster detail (a multiple of the scale) for a picture the tree enlarges by `enlarged`:
/// small changes (a pop-up's bounce) reuse the plain raster.
[[nodiscard]] inline int detailFor(double enlarged) {
    return enlarged >= 3 ? 4 : enlarged >= 1.5 ? 2 : 1;
}

/// Raster memory for a 640 x 960 window; what a scene shows at once grows with the pixels.
constexpr std::size_t BUDGET_AT_1X = std::size_t(64) << 20;
/// A phone's screen at twice the canvas holds a full inn's night in it, and its day with some
/// pictures made again (aside, off the frame loop: a day of two makes about one in a hundred
/// more than with 72 MB): more would mostly keep pictures no scene shows any more, and a larger
/// screen trades re-rasterising for memory.
constexpr std::size_t BUDGET_MAX = std::size_t(64) << 20;
constexpr double CANVAS_PIXELS = 640.0 * 960.0;

/// The budget for a window of `pixels` output pixels: in proportion to them, never below
/// BUDGET_AT_1X (a small window's scene needs as many pictures ready, and they cost less), never
/// above BUDGET_MAX.
[[nodiscard]] inline std::size_t budgetFor(double pixels) {
    const double bytes = double(BUDGET_AT_1X) * std::max(1.0, pixels / CANVAS_PIXELS);
    return std::size_t(std::min(bytes, double(BUDGET_MAX)));
}

} // namespace vako::platform::pictures
