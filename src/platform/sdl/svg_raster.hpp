// Rasterises one SVG picture with librsvg at a given scale into an SDL surface in
// SDL_PIXELFORMAT_ARGB8888 with straight (not premultiplied) alpha, ready for a texture.
// The SVG's viewBox is its bounds in canvas units; its origin is the picture's origin.
#pragma once

#include "platform/display.hpp"

#include <SDL.h>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace vako::platform::sdl {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct SvgRaster {
    std::shared_ptr<void> pixels; ///< owns the surface's pixels when they are cairo's own
    SurfacePtr surface;           ///< ceil(region size x scale) pixels
    Rect viewBox;                 ///< in canvas units
    Rect region;                  ///< the part of the viewBox rasterised (the whole by default)
    bool whole = true;            ///< region is the whole viewBox
    bool opaque = false;          ///< no pixel has alpha below 255
};

/// Rasterises `file` at `scale` pixels per canvas unit; throws std::runtime_error with the
/// reason when the file is missing or not a valid SVG. With `visible` (in the picture's own
/// units), a picture much larger than what can be seen of it is rasterised only around that
/// part: a wide backdrop drawn for every window shape costs only what this window shows.
SvgRaster rasteriseSvg(const std::filesystem::path& file, double scale, const Rect* visible = nullptr);

/// The part of `viewBox` to rasterise so that `visible` is covered with a margin, on the
/// raster's pixel grid; the whole viewBox when the part would not save much.
Rect rasterRegion(const Rect& viewBox, const Rect& visible, double scale);

/// The same for SVG text held in memory (tests and generated pictures).
SvgRaster rasteriseSvgData(const std::string& svg, double scale);

/// The smallest rectangle of `surface` (ARGB8888) holding every pixel that is not fully
/// transparent, grown by `border` pixels within the surface; empty when nothing is drawn.
SDL_Rect drawnBounds(const SDL_Surface* surface, int border = 1);

/// Turns cairo's premultiplied ARGB32 pixels into straight alpha in place; returns whether
/// every pixel is fully opaque.
bool unpremultiply(std::uint32_t* pixels, std::size_t count);

/// A white rounded rectangle (w x h canvas units, corner radius r) at `scale`, for tinting.
SurfacePtr roundedRectMask(double w, double h, double r, double scale);

} // namespace vako::platform::sdl
