/*
 * Draws SVG documents and rounded masks with cairo and hands them over as SDL surfaces with
 * straight alpha. A picture goes from its librsvg handle to render, which picks the region, gets a
 * surface from createSurface, draws, and passes it to adopt, where the pixels are converted in
 * place and lent to SDL. Masks are copied by toSdl instead. Lent pixels must outlive the SDL
 * surface that points at them.
 */
#include "platform/sdl/svg_raster.hpp"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstring>
#include <librsvg/rsvg.h>
#include <stdexcept>
#include <sys/mman.h>

namespace vako::platform::sdl {

namespace {

// Lets unique_ptr drop the librsvg handle's reference on each way out, exceptions included.
struct GObjectUnref {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};

// Builds the message before freeing the error it reads from, so the caller must not use `error`
// afterwards. A null error is accepted.
std::string takeError(GError* error, const std::string& what) {
    std::string text = what + ": " + (error ? error->message : "unknown error");
    if (error) g_error_free(error);
    return text;
}

// Rounds up so that no part of the picture is cut off, and gives at least one pixel. The small
// subtraction absorbs floating-point noise: 100 units at 1.1 come to slightly over 110, which
// would otherwise become 111 pixels.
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
    // Row by row, because cairo's stride and SDL's pitch may differ.
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(dst + y * out->pitch);
        std::memcpy(row, src + y * stride, static_cast<std::size_t>(w) * 4);
        // The call stands left of && so that it still runs once a translucent row has been met;
        // the other way round, later rows would stay premultiplied.
        allOpaque = unpremultiply(row, static_cast<std::size_t>(w)) && allOpaque;
    }
    if (opaque) *opaque = allOpaque;
    return out;
}

// Un-premultiplies a finished cairo surface in place and lends its pixels to an SDL surface,
// so that a raster exists once on its way to a texture.
void adopt(cairo_surface_t* cs, SvgRaster& out) {
    // Cairo must finish pending drawing before its pixels are read or changed directly.
    cairo_surface_flush(cs);
    const int w = cairo_image_surface_get_width(cs);
    const int h = cairo_image_surface_get_height(cs);
    const int stride = cairo_image_surface_get_stride(cs);
    auto* data = cairo_image_surface_get_data(cs);
    bool allOpaque = true;
    for (int y = 0; y < h; ++y)
        allOpaque = unpremultiply(reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride), std::size_t(w)) &&
                    allOpaque;
    // The surface gets its owner before the SDL call, so a failure there still releases it when
    // `out` goes.
    out.pixels = std::shared_ptr<void>(cs, [](void* p) { cairo_surface_destroy(static_cast<cairo_surface_t*>(p)); });
    // SDL neither copies nor frees these pixels. SvgRaster declares `pixels` before `surface`, so
    // on destruction the SDL surface goes first and the memory under it second.
    out.surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(data, w, h, 32, stride, SDL_PIXELFORMAT_ARGB8888));
    if (!out.surface) throw std::runtime_error(std::string("SDL surface: ") + SDL_GetError());
    out.opaque = allOpaque;
}

// A large raster's pixels in pages of their own, handed back to the system when it goes: the
// heap would otherwise keep the pages of the largest freed; a small one comes from the heap
// (fresh pages for it would cost more than drawing it).
constexpr std::size_t OWN_PAGES_FROM = std::size_t(1) << 20;
// What munmap needs later; it travels with the cairo surface as user data.
struct Pages {
    void* data = nullptr;
    std::size_t size = 0;
};

// Returns a transparent surface, or null on failure. Both kinds are released with
// cairo_surface_destroy, so callers need not know where the pixels live.
cairo_surface_t* createSurface(int w, int h) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
    if (stride <= 0) return nullptr;
    // Widened before multiplying, so that a large raster does not overflow int.
    const std::size_t size = std::size_t(stride) * std::size_t(h);
    // A 512 x 512 raster takes 1048576 bytes, exactly the limit, and so gets its own pages.
    if (size < OWN_PAGES_FROM) {
        cairo_surface_t* cs = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        if (cairo_surface_status(cs) == CAIRO_STATUS_SUCCESS) return cs;
        cairo_surface_destroy(cs);
        return nullptr;
    }
    // Anonymous pages arrive zeroed, which gives the same transparent start as cairo's own
    // allocation.
    void* data = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED) return nullptr;
    cairo_surface_t* cs = cairo_image_surface_create_for_data(static_cast<unsigned char*>(data),
                                                              CAIRO_FORMAT_ARGB32, w, h, stride);
    // Cairo tells user data apart by the key's address, so the key must be static; its content
    // does not matter.
    static const cairo_user_data_key_t KEY{};
    auto* pages = new Pages{data, size};
    if (cairo_surface_status(cs) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(cs, &KEY, pages, [](void* p) {
            auto* pg = static_cast<Pages*>(p);
            ::munmap(pg->data, pg->size);
            delete pg;
        }) != CAIRO_STATUS_SUCCESS) {
        // The callback was not attached on this path, so the pages are released by hand, after the
        // surface that points at them.
        cairo_surface_destroy(cs);
        ::munmap(data, size);
        delete pages;
        return nullptr;
    }
    return cs;
}

// Draws the part of the picture that `visible` calls for, or the whole when it is null. `visible`
// and the result's rectangles are in picture units; `scale` turns them into pixels.
SvgRaster render(RsvgHandle* handle, double scale, const Rect* visible) {
    gboolean hasW = FALSE, hasH = FALSE, hasVb = FALSE;
    RsvgLength lw{}, lh{};
    RsvgRectangle vb{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasVb, &vb);
    Rect box;
    // The viewBox comes first because it carries an origin; a bare size is taken to start at 0, 0.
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

    SvgRaster out;
    out.viewBox = box;
    out.region = visible ? rasterRegion(box, *visible, scale) : box;
    // Exact comparison works here, as rasterRegion returns the viewBox itself when it decides not
    // to crop.
    out.whole = !visible || (out.region.x == box.x && out.region.y == box.y && out.region.width == box.width &&
                             out.region.height == box.height);
    // With a box starting at 0, a region starting at 652 and scale 1, the viewport begins at -652,
    // so the region's left edge falls on pixel column 0.
    const Rect& part = out.region;
    const int wpx = pixelsFor(part.width, scale);
    const int hpx = pixelsFor(part.height, scale);
    cairo_surface_t* cs = createSurface(wpx, hpx);
    if (!cs)
        throw std::runtime_error("no memory for a " + std::to_string(wpx) + " x " + std::to_string(hpx) +
                                 " raster");
    cairo_t* cr = cairo_create(cs);
    // The viewport is the exact scaled size, shifted so that the region's corner lands on the
    // surface's; the surface is rounded up to whole pixels.
    const RsvgRectangle viewport{(box.x - part.x) * scale, (box.y - part.y) * scale, box.width * scale,
                                 box.height * scale};
    GError* error = nullptr;
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    if (!ok) {
        cairo_surface_destroy(cs);
        throw std::runtime_error(takeError(error, "cannot draw picture"));
    }
    // From here the raster owns the cairo surface, so it must not be destroyed here as on the
    // failure path above.
    adopt(cs, out);
    return out;
}

} // namespace

SDL_Rect drawnBounds(const SDL_Surface* surface, int border) {
    // Starts inside out, so the first drawn row sets the bounds and x1 stays -1 when nothing is
    // drawn.
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                                 std::ptrdiff_t(y) * surface->pitch);
        int first = -1, last = -1;
        for (int x = 0; x < surface->w; ++x) {
            // Any alpha above zero counts as drawn, however faint.
            if (row[x] >> 24) {
                if (first < 0) first = x;
                last = x;
            }
        }
        if (first < 0) continue;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        // Rows are visited downwards, so the latest drawn one is the lowest.
        y1 = y;
    }
    if (x1 < 0) return {0, 0, 0, 0};
    // The border stops at the surface's edges. Drawn columns 3 to 5 with a border of 1 become 2 to
    // 6, a width of 5; columns starting at 0 gain nothing on the left.
    x0 = std::max(0, x0 - border);
    y0 = std::max(0, y0 - border);
    x1 = std::min(surface->w - 1, x1 + border);
    y1 = std::min(surface->h - 1, y1 + border);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

bool unpremultiply(std::uint32_t* pixels, std::size_t count) {
    bool opaque = true;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = pixels[i];
        const std::uint32_t a = p >> 24;
        // At full alpha both forms are equal, so the pixel stays as it is.
        if (a == 255) continue;
        opaque = false;
        // Handled apart because the division below needs a nonzero alpha.
        if (a == 0) {
            pixels[i] = 0;
            continue;
        }
        // Adding half of alpha rounds to nearest: with alpha 128, a stored 64 gives (16320 + 64) /
        // 128 = 128. The cap keeps a channel larger than its alpha from spilling into its
        // neighbour.
        auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
        pixels[i] = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
    }
    return opaque;
}

Rect rasterRegion(const Rect& viewBox, const Rect& visible, double scale) {
    // Room for a little movement (a pop-up's bounce, a shake) around what is seen now.
    constexpr double MARGIN = 48;
    // Below this share of the whole, cropping is worth a second raster should the view move.
    constexpr double WORTH = 0.6;
    // The margin is cut at the viewBox. For a 2000 x 960 picture seen from x 700 to 1340 over its
    // full height, this gives 652 to 1388 across and 0 to 960 down.
    const double x0 = std::max(viewBox.x, visible.x - MARGIN);
    const double y0 = std::max(viewBox.y, visible.y - MARGIN);
    const double x1 = std::min(viewBox.x + viewBox.width, visible.x + visible.width + MARGIN);
    const double y1 = std::min(viewBox.y + viewBox.height, visible.y + visible.height + MARGIN);
    // Nothing in view, or a scale that cannot be divided by below, means no crop.
    if (x1 <= x0 || y1 <= y0 || scale <= 0) return viewBox;
    // In that example 736 of 2000 columns is about 37 percent of the area, under the limit, so it
    // is cropped.
    if ((x1 - x0) * (y1 - y0) >= WORTH * viewBox.width * viewBox.height) return viewBox;
    // On the whole raster's pixel grid, so that a crop looks exactly like the whole.
    const double px0 = std::floor((x0 - viewBox.x) * scale) / scale;
    const double py0 = std::floor((y0 - viewBox.y) * scale) / scale;
    // Rounding outwards may pass the picture's edge: a width of 100.5 at scale 1 rounds to 101 and
    // is held at 100.5.
    const double px1 = std::min(viewBox.width, std::ceil((x1 - viewBox.x) * scale) / scale);
    const double py1 = std::min(viewBox.height, std::ceil((y1 - viewBox.y) * scale) / scale);
    return {viewBox.x + px0, viewBox.y + py0, px1 - px0, py1 - py0};
}

SvgRaster rasteriseSvg(const std::filesystem::path& file, double scale, const Rect* visible) {
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, GObjectUnref> handle(rsvg_handle_new_from_file(file.c_str(), &error));
    if (!handle) throw std::runtime_error(takeError(error, "cannot read picture " + file.string()));
    // Drawing errors do not know their file, so its path is put in front here.
    try {
        return render(handle.get(), scale, visible);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

SvgRaster rasteriseSvgData(const std::string& svg, double scale) {
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, GObjectUnref> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
    if (!handle) throw std::runtime_error(takeError(error, "cannot parse picture"));
    // Null for `visible` means that text from memory is drawn whole.
    return render(handle.get(), scale, nullptr);
}

SurfacePtr roundedRectMask(double w, double h, double r, double scale) {
    const int wpx = pixelsFor(w, scale);
    const int hpx = pixelsFor(h, scale);
    cairo_surface_t* cs = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, wpx, hpx);
    cairo_t* cr = cairo_create(cs);
    const double sw = w * scale, sh = h * scale;
    // The radius is held to half the shorter side, or the corner arcs would overlap: 100 x 20 with
    // radius 30 at scale 1 uses 10, giving round ends.
    const double rr = std::clamp(r * scale, 0.0, std::min(sw, sh) / 2);
    cairo_new_path(cr);
    // Angles run clockwise, as y points down. Starting at the top right, cairo joins each arc to
    // the next with a straight line, which draws the sides.
    cairo_arc(cr, sw - rr, rr, rr, -M_PI / 2, 0);
    cairo_arc(cr, sw - rr, sh - rr, rr, 0, M_PI / 2);
    cairo_arc(cr, rr, sh - rr, rr, M_PI / 2, M_PI);
    cairo_arc(cr, rr, rr, rr, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    // toSdl copies the pixels, so the cairo surface can go right after it.
    SurfacePtr out = toSdl(cs, nullptr);
    cairo_surface_destroy(cs);
    return out;
}

} // namespace vako::platform::sdl
