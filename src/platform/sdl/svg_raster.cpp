#include "platform/sdl/svg_raster.hpp"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstring>
#include <librsvg/rsvg.h>
#include <stdexcept>

namespace vako::platform::sdl {

namespace {

struct GObjectUnref {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};

std::string takeError(GError* error, const std::string& what) {
    std::string text = what + ": " + (error ? error->message : "unknown error");
    if (error) g_error_free(error);
    return text;
}

int pixelsFor(double units, double scale) {
    return std::max(1, static_cast<int>(std::ceil(units * scale - 1e-6)));
}

// Copies a finished cairo surface into a fresh SDL surface, un-premultiplying on the way.
SurfacePtr toSdl(cairo_surface_t* cs, bool* opaque) {
    cairo_surface_flush(cs);
    const int w = cairo_image_surface_get_width(cs);
    const int h = cairo_image_surface_get_height(cs);
    const int stride = cairo_image_surface_get_stride(cs);
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) throw std::runtime_error(std::string("SDL surface: ") + SDL_GetError());
    const auto* src = cairo_image_surface_get_data(cs);
    auto* dst = static_cast<std::uint8_t*>(out->pixels);
    bool allOpaque = true;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(dst + y * out->pitch);
        std::memcpy(row, src + y * stride, static_cast<std::size_t>(w) * 4);
        allOpaque = unpremultiply(row, static_cast<std::size_t>(w)) && allOpaque;
    }
    if (opaque) *opaque = allOpaque;
    return out;
}

SvgRaster render(RsvgHandle* handle, double scale) {
    gboolean hasW = FALSE, hasH = FALSE, hasVb = FALSE;
    RsvgLength lw{}, lh{};
    RsvgRectangle vb{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasVb, &vb);
    Rect box;
    if (hasVb) {
        box = {vb.x, vb.y, vb.width, vb.height};
    } else {
        double w = 0, h = 0;
        if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
            throw std::runtime_error("picture has neither a viewBox nor a size");
        }
        box = {0, 0, w, h};
    }
    if (box.empty()) throw std::runtime_error("picture has an empty viewBox");

    const int wpx = pixelsFor(box.width, scale);
    const int hpx = pixelsFor(box.height, scale);
    cairo_surface_t* cs = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, wpx, hpx);
    cairo_t* cr = cairo_create(cs);
    // The viewport is the exact scaled size; the surface is rounded up to whole pixels.
    const RsvgRectangle viewport{0, 0, box.width * scale, box.height * scale};
    GError* error = nullptr;
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    SvgRaster out;
    out.viewBox = box;
    if (ok) out.surface = toSdl(cs, &out.opaque);
    cairo_surface_destroy(cs);
    if (!ok) throw std::runtime_error(takeError(error, "cannot draw picture"));
    return out;
}

} // namespace

bool unpremultiply(std::uint32_t* pixels, std::size_t count) {
    bool opaque = true;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = pixels[i];
        const std::uint32_t a = p >> 24;
        if (a == 255) continue;
        opaque = false;
        if (a == 0) {
            pixels[i] = 0;
            continue;
        }
        auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
        pixels[i] = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
    }
    return opaque;
}

SvgRaster rasteriseSvg(const std::filesystem::path& file, double scale) {
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, GObjectUnref> handle(rsvg_handle_new_from_file(file.c_str(), &error));
    if (!handle) throw std::runtime_error(takeError(error, "cannot read picture " + file.string()));
    try {
        return render(handle.get(), scale);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

SvgRaster rasteriseSvgData(const std::string& svg, double scale) {
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, GObjectUnref> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
    if (!handle) throw std::runtime_error(takeError(error, "cannot parse picture"));
    return render(handle.get(), scale);
}

SurfacePtr roundedRectMask(double w, double h, double r, double scale) {
    const int wpx = pixelsFor(w, scale);
    const int hpx = pixelsFor(h, scale);
    cairo_surface_t* cs = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, wpx, hpx);
    cairo_t* cr = cairo_create(cs);
    const double sw = w * scale, sh = h * scale;
    const double rr = std::clamp(r * scale, 0.0, std::min(sw, sh) / 2);
    cairo_new_path(cr);
    cairo_arc(cr, sw - rr, rr, rr, -M_PI / 2, 0);
    cairo_arc(cr, sw - rr, sh - rr, rr, 0, M_PI / 2);
    cairo_arc(cr, rr, sh - rr, rr, M_PI / 2, M_PI);
    cairo_arc(cr, rr, rr, rr, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    SurfacePtr out = toSdl(cs, nullptr);
    cairo_surface_destroy(cs);
    return out;
}

} // namespace vako::platform::sdl
