#include "platform/sdl/sdl_renderer.hpp"

#include "platform/sdl/svg_raster.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace vako::platform::sdl {

namespace {
// Tolerance for scales, offsets and matrix terms: differences below it count as no change, and
// off-diagonal terms below it as no rotation.
constexpr double EPS = 1e-9;

// Clamps before scaling, so an alpha outside 0 to 1 cannot wrap round in the byte; 0.5 gives
// 127.5, which lround takes to 128.
Uint8 alphaByte(double alpha) {
    return static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
}

// Each cast keeps the low eight bits of the shifted value, so 0x336699 splits into 0x33, 0x66 and
// 0x99 and bits above the 24th are dropped.
SDL_Color colorOf(std::uint32_t rgb, double alpha) {
    return {static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb),
            alphaByte(alpha)};
}
} // namespace

// The SDL renderer is borrowed: the destructor destroys the textures made from it but not the
// renderer, which must therefore outlive this object. The log may be null; each use tests it.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::filesystem::path picturesDir, LogSink* log)
    : m_renderer(renderer), m_picturesDir(std::move(picturesDir)), m_log(log),
      m_fonts(std::make_unique<FontChain>()) {}

SdlRenderer::~SdlRenderer() {
    m_queue.reset(); // the workers end before what they fill goes
    clearCaches();
}

// Lands what is queued before the queue goes, since a key left in m_pending would make request()
// wait for a raster that no worker makes any more. With 0 or fewer threads there is no queue and
// request() rasterises in place.
void SdlRenderer::setRasterThreads(int threads) {
    finishPending();
    m_queue.reset();
    if (threads > 0) m_queue = std::make_unique<RasterQueue>(threads, UPLOAD_PER_FRAME);
}

// Pictures go through dropPicture() so that m_pictureBytes, which counts both caches together,
// falls with them.
void SdlRenderer::clearCaches() {
    for (auto* cache : {&m_pictures, &m_stale})
        for (auto it = cache->begin(); it != cache->end();)
            it = dropPicture(*cache, it);
    forgetScale();
}

// Drops what depends on the scale except the pictures, which the caller either frees or moves to
// m_stale. Failed pictures get another try. m_pending has to be emptied here because land()
// refuses rasters of an older generation before it would erase their keys.
void SdlRenderer::forgetScale() {
    for (auto* cache : {&m_texts, &m_masks}) {
        for (auto& [key, tex] : *cache)
            SDL_DestroyTexture(tex.texture);
        cache->clear();
    }
    m_failed.clear();
    m_pending.clear();
    ++m_generation; // what is still being made belongs to the caches gone
    if (m_queue) m_queue->dropBefore(m_generation);
}

namespace {
// Undoes keyOf(): "a.svg@4" gives "a.svg".
std::string pictureOf(const std::string& key) {
    const auto at = key.rfind('@'); // a detailed raster belongs to its picture
    return at == std::string::npos ? key : key.substr(0, at);
}
} // namespace

// Age counts from the last draw, or from the upload for a raster not drawn yet. A picture idle at
// two details is listed twice, and the stale rasters are not looked at.
std::vector<std::string> SdlRenderer::idlePictures(long idleFrames) const {
    std::vector<std::string> out;
    for (const auto& [key, tex] : m_pictures)
        if (m_frame - tex.lastFrame >= idleFrames) out.push_back(pictureOf(key));
    return out;
}

// Keeps m_pictureBytes in step at four bytes a pixel, the width widened first so that the product
// is not computed in int. It returns the next iterator, which lets callers erase while they walk a
// cache.
SdlRenderer::PictureCache::iterator SdlRenderer::dropPicture(PictureCache& cache, PictureCache::iterator it) {
    m_pictureBytes -= std::size_t(it->second.w) * it->second.h * 4;
    SDL_DestroyTexture(it->second.texture);
    return cache.erase(it);
}

// Frees rasters that are both idle and refused by `keep`, which is asked about the picture's path
// without its detail suffix and only for idle ones. Returns the bytes freed; the room gained is
// passed on to the queue.
std::size_t SdlRenderer::releasePictures(const std::function<bool(const std::string&)>& keep,
                                         long idleFrames) {
    const std::size_t before = m_pictureBytes;
    for (auto it = m_pictures.begin(); it != m_pictures.end();) {
        const bool idle = m_frame - it->second.lastFrame >= idleFrames;
        if (idle && !keep(pictureOf(it->first))) {
            it = dropPicture(m_pictures, it);
        } else {
            ++it;
        }
    }
    aheadRoom();
    return before - m_pictureBytes;
}

// Evicts nothing until the budget would be passed, then goes well below it so that the next raster
// does not evict again. With a budget of 100 MB, 95 held and 10 coming, it frees until 65 or less
// is held. Rasters drawn in frame `drawnSince` or later are spared, so the total may stay over
// budget.
void SdlRenderer::makeRoom(std::size_t incoming, long drawnSince) {
    if (m_pictureBytes + incoming <= m_pictureBudget) return;
    // Free the least recently drawn pictures, down to three quarters of the budget.
    std::vector<std::pair<long, std::string>> byAge;
    // The keys are copied out, so erasing from the map below does not disturb the list being
    // walked.
    for (const auto& [path, tex] : m_pictures) {
        if (tex.lastFrame < drawnSince) byAge.emplace_back(tex.lastFrame, path);
    }
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [age, path] : byAge) {
        if (m_pictureBytes + incoming <= m_pictureBudget * 3 / 4) break;
        dropPicture(m_pictures, m_pictures.find(path));
    }
}

// Tells the queue how many bytes rasters made ahead of need may take. The comparison comes first
// because the unsigned subtraction would wrap to a huge allowance once the budget is passed.
void SdlRenderer::aheadRoom() {
    if (m_queue) m_queue->limitAhead(m_pictureBytes < m_pictureBudget ? m_pictureBudget - m_pictureBytes : 0);
}

// Takes a new scale, offset or window size. A new scale makes every raster the wrong size; a mere
// move only threatens cropped ones, which are dropped here without a queue, while with one
// picture() notices the missing part and requests the whole.
void SdlRenderer::setView(const StageScale& view) {
    const bool rescaled = std::abs(view.scale - m_view.scale) > EPS;
    int w = 0, h = 0;
    // An unreadable size becomes 0, which drawPicture() and cropToOutput() take as unknown: they
    // then leave out their window tests and draw the picture whole.
    if (SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0) w = h = 0;
    // A crop made for another window shape may not cover this one.
    const bool moved = std::abs(view.offsetX - m_view.offsetX) > EPS ||
                       std::abs(view.offsetY - m_view.offsetY) > EPS || w != m_outW || h != m_outH;
    m_outW = w;
    m_outH = h;
    m_view = view;
    if (!m_budgetSet) m_pictureBudget = pictures::budgetFor(double(w) * double(h));
    if (rescaled && m_queue) {
        // The old scale's rasters stand in until the new ones land; each goes once it is
        // replaced or a frame leaves it undrawn.
        for (auto it = m_stale.begin(); it != m_stale.end();)
            it = dropPicture(m_stale, it);
        // m_stale was just emptied, so the swap leaves m_pictures empty for the new scale. The
        // byte count needs no change, as it covers both caches.
        m_stale.swap(m_pictures);
        forgetScale();
    } else if (rescaled) {
        clearCaches();
    } else if (moved && !m_queue) {
        for (auto it = m_pictures.begin(); it != m_pictures.end();)
            it = it->second.whole ? std::next(it) : dropPicture(m_pictures, it);
    }
}

// Applies the view after the matrix: at scale 2 with offsetX 10, a translation of 5 canvas units
// ends at pixel 20.
Matrix SdlRenderer::toPixels(const Matrix& m) const {
    const double s = m_view.scale;
    return {m.a * s, m.b * s, m.c * s, m.d * s, m.tx * s + m_view.offsetX, m.ty * s + m_view.offsetY};
}

// The frame number rises before collect(), so rasters landing now carry this frame's number and
// the room made for them spares what the previous frame drew. Landing comes before any draw, so
// they can be shown in this same frame.
void SdlRenderer::beginFrame() {
    ++m_frame;
    m_textsThisFrame = 0;
    if (m_queue) {
        collect(UPLOAD_PER_FRAME);
        aheadRoom();
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
}

// Lists cache keys, so a picture held at several details has an entry for each, largest first.
// Stale rasters are left out although they count in m_pictureBytes.
std::vector<std::pair<std::string, std::size_t>> SdlRenderer::pictureSizes() const {
    std::vector<std::pair<std::string, std::size_t>> out;
    for (const auto& [path, tex] : m_pictures)
        out.emplace_back(path, std::size_t(tex.w) * tex.h * 4);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return out;
}

// Texts and masks are outside m_pictureBytes and so outside the picture budget.
std::size_t SdlRenderer::textBytes() const {
    std::size_t bytes = 0;
    for (const auto* cache : {&m_texts, &m_masks})
        for (const auto& [key, tex] : *cache)
            bytes += std::size_t(tex.w) * tex.h * 4;
    return bytes;
}

// Stale rasters not drawn in this frame go first, so that their bytes do not push current pictures
// out in makeRoom(). Without a queue this is the one place where the picture budget is enforced.
void SdlRenderer::endFrame() {
    for (auto it = m_stale.begin(); it != m_stale.end();)
        it = it->second.lastFrame < m_frame ? dropPicture(m_stale, it) : std::next(it);
    makeRoom(0, m_frame);
    aheadRoom();
    // Texts are swept only every 48th frame, so one can outlive TEXT_KEEP_FRAMES by up to 47
    // frames. Masks stay until forgetScale().
    if (m_frame % 48 != 0) return;
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        if (m_frame - it->second.lastFrame > TEXT_KEEP_FRAMES) {
            SDL_DestroyTexture(it->second.texture);
            it = m_texts.erase(it);
        } else {
            ++it;
        }
    }
}

// Copies the surface into a new texture, so the caller may free the surface afterwards. The pixels
// must already be ARGB8888, since SDL_UpdateTexture does not convert; the pitch lets the surface
// be a window into wider rows. On failure the returned texture is null, which callers test.
SdlRenderer::Tex SdlRenderer::upload(SDL_Surface* surface, Rect box, bool opaque, double density) {
    Tex tex;
    tex.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    surface->w, surface->h);
    if (!tex.texture) return tex;
    SDL_UpdateTexture(tex.texture, nullptr, surface->pixels, surface->pitch);
    SDL_SetTextureScaleMode(tex.texture, SDL_ScaleModeLinear);
    tex.w = surface->w;
    tex.h = surface->h;
    tex.box = box;
    tex.opaque = opaque;
    tex.density = density;
    tex.lastFrame = m_frame;
    return tex;
}

namespace {
// The slack absorbs rounding from mapping the window back through an inverted matrix; without it a
// crop that just fits could be judged too small.
bool covers(const Rect& outer, const Rect& inner) {
    constexpr double SLACK = 1e-6;
    return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK &&
           inner.x + inner.width <= outer.x + outer.width + SLACK &&
           inner.y + inner.height <= outer.y + outer.height + SLACK;
}
} // namespace

// Finds the part of `bounds`, in the picture's own units, that the window shows: the window's
// corners go back through the inverse matrix and their bounding box is cut with `bounds`. At scale
// 2 in an 800 x 600 window, an unmoved picture shows 0 to 400 by 0 to 300. Under rotation the box
// is larger than what is seen, never smaller. Empty when the matrix is flat, nothing overlaps or
// the window size is 0.
std::optional<Rect> SdlRenderer::seenPart(const Matrix& toCanvas, const Rect& bounds) const {
    const Matrix m = toPixels(toCanvas);
    if (std::abs(m.a * m.d - m.b * m.c) < EPS) return std::nullopt;
    const Matrix back = m.inverted();
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const Point corner : {Point{0, 0}, Point{double(m_outW), 0}, Point{0, double(m_outH)},
                               Point{double(m_outW), double(m_outH)}}) {
        const Point p = back.apply(corner);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    x0 = std::max(x0, bounds.x);
    y0 = std::max(y0, bounds.y);
    x1 = std::min(x1, bounds.x + bounds.width);
    y1 = std::min(y1, bounds.y + bounds.height);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

namespace {
// Detail 1 keeps the bare path as its key, which lets drawPicture() and preparePicture() look it
// up without building a string.
std::string keyOf(const std::string& path, int detail) {
    return detail > 1 ? path + "@" + std::to_string(detail) : path;
}

// Joining an absolute path to the pictures directory would replace the directory, and a ".." part
// could climb out of it. Whole parts are compared, so a name such as "a..b.svg" passes.
bool underPictures(const std::string& path) {
    const std::filesystem::path rel(path);
    return !rel.is_absolute() && std::find(rel.begin(), rel.end(), "..") == rel.end();
}
} // namespace

// Turns a finished raster into a cached texture, or records the failure so that picture() stops
// asking until the scale changes or the caches are cleared. A raster of an older generation is
// refused before m_pending is touched, because the same key may be pending again for the new
// scale.
SdlRenderer::Tex* SdlRenderer::land(RasterDone done) {
    if (done.job.generation != m_generation) return nullptr; // made for a scale gone
    const std::string& key = done.job.key;
    m_pending.erase(key);
    if (!done.raster.surface) {
        m_failed.insert(pictureOf(key));
        if (m_log) m_log->line("picture not drawn: " + done.error);
        return nullptr;
    }
    SDL_Surface* pixels = done.raster.surface.get();
    const double s = done.job.scale;
    const Rect covered{done.raster.region.x, done.raster.region.y, pixels->w / s, pixels->h / s};
    const SDL_Rect& used = done.used;
    SurfacePtr part;
    if (used.w != pixels->w || used.h != pixels->h) {
        // A view into the same pixels, not a copy, so `done` has to keep its surface until
        // upload() has read it. With a pitch of 4000, a used part at x 10, y 20 starts at byte 20
        // * 4000 + 10 * 4 = 80040.
        part.reset(SDL_CreateRGBSurfaceWithFormatFrom(
            static_cast<std::uint8_t*>(pixels->pixels) + std::ptrdiff_t(used.y) * pixels->pitch + used.x * 4,
            used.w, used.h, 32, pixels->pitch, SDL_PIXELFORMAT_ARGB8888));
        if (!part) {
            m_failed.insert(pictureOf(key));
            return nullptr;
        }
        pixels = part.get();
    }
    // Pixels back to picture units: at scale 2, a region starting at 5 whose used part begins at
    // pixel 10 puts the box at 5 + 10 / 2 = 10.
    const Rect box{covered.x + used.x / s, covered.y + used.y / s, used.w / s, used.h / s};
    Tex tex = upload(pixels, box, done.raster.opaque, s);
    if (!tex.texture) {
        m_failed.insert(pictureOf(key));
        if (m_log) m_log->line(std::string("picture not drawn: texture: ") + SDL_GetError());
        return nullptr;
    }
    tex.whole = done.raster.whole;
    // The whole rasterised region is kept, though the texture holds only its used part: picture()
    // tests against this, so a view reaching past the used part does not call for another raster.
    tex.covered = covered;
    // emplace() does not replace an existing key, so the old raster has to go first or the new
    // texture would be lost. Pointers to the old entry end here.
    if (auto it = m_pictures.find(key); it != m_pictures.end()) dropPicture(m_pictures, it);
    if (auto it = m_stale.find(key); it != m_stale.end()) dropPicture(m_stale, it);
    m_pictureBytes += std::size_t(tex.w) * tex.h * 4;
    return &m_pictures.emplace(key, tex).first->second;
}

// Asks for one raster; a null `seen` means the whole picture. A key already pending gets no second
// job even if another region is wanted now, since picture() checks the coverage again once the
// first has landed. The value kept in m_pending tells whether the job is already urgent.
void SdlRenderer::request(const std::string& key, const std::string& path, double density, const Rect* seen,
                          bool urgent) {
    if (const auto it = m_pending.find(key); it != m_pending.end()) {
        // Made ahead of need until now: it must not wait for room any more.
        if (urgent && !it->second) {
            it->second = true;
            m_queue->promote(key);
        }
        return;
    }
    ++m_stats.rasterMisses;
    if (!underPictures(path)) {
        m_failed.insert(path);
        if (m_log) m_log->line("picture not drawn: " + path + " is not under assets/pictures");
        return;
    }
    RasterJob job{key,          m_picturesDir / path,
                  density,      seen ? std::optional<Rect>(*seen) : std::nullopt,
                  m_generation, urgent};
    if (!m_queue) {
        land(rasteriseJob(std::move(job)));
        return;
    }
    m_pending.emplace(key, urgent);
    m_queue->submit(std::move(job));
}

// Lands finished rasters up to the size limit given to the queue, which spreads the uploads of a
// busy scene over several frames.
void SdlRenderer::collect(std::size_t maxBytes) {
    for (RasterDone& done : m_queue->take(maxBytes)) {
        // Read before the move below, after which `done` no longer holds the surface.
        const std::size_t bytes = done.bytes();
        // The old go before the new come, not after the frame: both would weigh at once. What
        // the last frame drew stays (this one most likely draws it again).
        if (done.job.generation == m_generation && done.raster.surface) makeRoom(bytes, m_frame - 1);
        if (land(std::move(done))) {
            ++m_stats.uploads;
            m_stats.uploadedBytes += bytes;
        }
    }
}

// Waits until nothing is pending, rasters made ahead included. Each round lands what is finished,
// which takes the keys out of m_pending; the last call puts back the limit lifted here.
void SdlRenderer::finishPending() {
    if (!m_queue) return;
    m_queue->limitAhead(SIZE_MAX); // every one of them is wanted now
    while (!m_pending.empty()) {
        m_queue->waitIdle();
        collect(SIZE_MAX);
        // If the queue still holds jobs back, m_pending would not empty and the loop would not
        // end.
        if (m_queue->held()) break;
    }
    aheadRoom();
}

// Looks for another raster of the same picture by halving the detail. For detail 4 it tries 2 and
// 1 at the current scale, then 4, 2 and 1 among the stale ones; for detail 1 only the stale ones
// are left to try.
SdlRenderer::Tex* SdlRenderer::standIn(const std::string& path, int detail) {
    // Finer first: the same picture at a lower detail, then the scale before.
    for (const PictureCache* cache : {&m_pictures, &m_stale}) {
        for (int d = cache == &m_pictures ? detail / 2 : detail; d >= 1; d /= 2) {
            auto it = const_cast<PictureCache*>(cache)->find(keyOf(path, d));
            if (it != cache->end()) return &it->second;
        }
    }
    return nullptr;
}

SdlRenderer::Tex* SdlRenderer::picture(const std::string& path, int detail, const Rect* seen) {
    std::string detailed;
    if (detail > 1) detailed = keyOf(path, detail);
    const std::string& key = detail > 1 ? detailed : path;
    // Raster pixels per picture unit: a view scale of 1.5 at detail 2 gives 3.
    const double s = m_view.scale * detail;
    if (auto it = m_pictures.find(key); it != m_pictures.end()) {
        if (it->second.whole || !seen || covers(it->second.covered, *seen)) {
            ++m_stats.rasterHits;
            it->second.lastFrame = m_frame;
            return &it->second;
        }
        // Seen beyond its cropped raster: it moves, so from now on it is rasterised whole;
        // aside, the crop is drawn as far as it reaches until then.
        if (m_queue) {
            // With a queue this only submits, so the cache is untouched and `it` stays valid for
            // the lines below.
            request(key, path, s, nullptr, true);
            ++m_stats.standIns;
            it->second.lastFrame = m_frame;
            return &it->second;
        }
        // Without a queue the crop is dropped and the code below makes the whole picture at once,
        // `seen` being null from here on.
        dropPicture(m_pictures, it);
        seen = nullptr;
    }
    if (path.empty() || m_failed.count(path)) return nullptr;
    if (!m_queue) {
        request(key, path, s, seen, true);
        // Looked up again because land() may have failed and left no entry.
        auto it = m_pictures.find(key);
        return it == m_pictures.end() ? nullptr : &it->second;
    }
    request(key, path, s, seen, true);
    Tex* tex = standIn(path, detail);
    if (tex) {
        ++m_stats.standIns;
        tex->lastFrame = m_frame;
    } else {
        ++m_stats.leftOut;
    }
    return tex;
}

// Makes the detail 1 raster before it is needed. True means it is ready or queued, false that it
// failed. The raster may be a crop to the window; if the picture then appears elsewhere, picture()
// finds the part missing and asks for the whole.
bool SdlRenderer::preparePicture(const std::string& path) {
    if (m_pictures.count(path)) return true;
    if (m_failed.count(path)) return false;
    // The counters are put back afterwards, so the statistics tell only of misses met while
    // drawing.
    const Stats before = m_stats;
    // Where it will most likely be drawn: at the canvas origin, as backdrops are.
    std::optional<Rect> seen;
    if (m_outW > 0 && m_outH > 0) seen = seenPart({}, Rect{-1e6, -1e6, 2e6, 2e6});
    request(path, path, m_view.scale, seen ? &*seen : nullptr, false);
    m_stats = before;
    return !m_failed.count(path);
}

void SdlRenderer::drawPicture(const Picture& pic, const Matrix& toCanvas, double alpha) {
    if (alpha <= 0) return;
    // How much the tree enlarges the picture decides the raster's detail.
    const double enlarged = std::max(std::hypot(toCanvas.a, toCanvas.b), std::hypot(toCanvas.c, toCanvas.d));
    const int detail = pictures::detailFor(enlarged);
    if (detail == 1) {
        // The common case first: a whole raster ready, drawn as it is.
        if (auto it = m_pictures.find(pic.path()); it != m_pictures.end() && it->second.whole) {
            ++m_stats.rasterHits;
            it->second.lastFrame = m_frame;
            drawTexture(it->second, toCanvas, alpha, 0xFFFFFF);
            return;
        }
    }
    // Nothing of it in the window: nothing to rasterise or draw.
    const std::optional<Rect> seen = seenPart(toCanvas, pic.contentBounds());
    // With an unknown window size seenPart() finds nothing either, so then the picture is not
    // skipped but asked for whole.
    if (!seen && m_outW > 0) return;
    Tex* tex = picture(pic.path(), detail, seen ? &*seen : nullptr);
    if (!tex) return;
    drawTexture(*tex, toCanvas, alpha, 0xFFFFFF);
}

// Gives the text's texture, set at the view's scale, or null when it is deferred or cannot be
// made. m_key is a shared buffer that roundedMask() also overwrites, so it must not change between
// the lookup and the emplace.
SdlRenderer::Tex* SdlRenderer::text(const TextField& field) {
    const double s = m_view.scale;
    const TextStyle style = styleOf(field, s);

    textKey(m_key, field.text, style);
    if (auto it = m_texts.find(m_key); it != m_texts.end()) {
        ++m_stats.textHits;
        it->second.lastFrame = m_frame;
        return &it->second;
    }
    // A scene's first frame may bring dozens of new text blocks: aside, they are set a few a
    // frame, the others left out until their turn.
    if (m_queue && m_textsThisFrame >= TEXTS_PER_FRAME) {
        ++m_stats.textsDeferred;
        return nullptr;
    }
    ++m_textsThisFrame;
    ++m_stats.textMisses;
    RenderedText r = m_fonts->render(field.text, style);
    if (!r.surface) return nullptr;
    // From pixels to canvas units: at scale 1.5 a surface 300 pixels wide makes a box 200 wide.
    Rect box{r.originX / s, r.originY / s, r.surface->w / s, r.surface->h / s};
    Tex tex = upload(r.surface.get(), box, false, s);
    if (!tex.texture) return nullptr;
    return &m_texts.emplace(m_key, tex).first->second;
}

void SdlRenderer::drawText(const TextField& field, const Matrix& toCanvas, double alpha) {
    if (alpha <= 0 || field.text.empty()) return;
    if (Tex* tex = text(field)) drawTexture(*tex, toCanvas, alpha, 0xFFFFFF);
}

// The key has neither position nor colour, so equal shapes share one mask and the box keeps the
// position of the first. The scale is not in it either, which holds because forgetScale() empties
// m_masks when the scale changes.
SdlRenderer::Tex* SdlRenderer::roundedMask(const Shape& shape) {
    m_key = std::to_string(shape.rect.width) + "x" + std::to_string(shape.rect.height) + "r" +
            std::to_string(shape.radius);
    if (auto it = m_masks.find(m_key); it != m_masks.end()) return &it->second;
    SurfacePtr mask = roundedRectMask(shape.rect.width, shape.rect.height, shape.radius, m_view.scale);
    if (!mask) return nullptr;
    const double s = m_view.scale;
    Tex tex = upload(mask.get(), {shape.rect.x, shape.rect.y, mask->w / s, mask->h / s}, false, s);
    if (!tex.texture) return nullptr;
    return &m_masks.emplace(m_key, tex).first->second;
}

void SdlRenderer::drawShape(const Shape& shape, const Matrix& toCanvas, double alpha) {
    if (alpha <= 0 || shape.rect.empty()) return;
    if (shape.radius > 0) {
        if (Tex* tex = roundedMask(shape)) {
            // Copies the record, not the texture, so that this shape's position does not alter the
            // shared mask; the colour comes as a tint.
            Tex placed = *tex;
            placed.box.x = shape.rect.x;
            placed.box.y = shape.rect.y;
            drawTexture(placed, toCanvas, alpha, shape.color);
        }
        return;
    }
    drawColoredQuad(shape.rect, toCanvas, alpha, shape.color);
}

// Cuts `src` and `dst` together to what the window shows; false means nothing is visible. For 100
// texels stretched over 4000 pixels from x = -1000 in a window 800 wide, a texel is 40 pixels, so
// texels 24 to 46 remain and land on -40 to 840. It maps left to right, so it must not be used for
// a flipped copy.
bool SdlRenderer::cropToOutput(const Tex& tex, SDL_FRect& dst, SDL_Rect& src) const {
    if (m_outW <= 0 || m_outH <= 0 || dst.w <= 0 || dst.h <= 0) return true;
    if (dst.x >= -1 && dst.y >= -1 && dst.x + dst.w <= m_outW + 1 && dst.y + dst.h <= m_outH + 1) return true;
    // A picture enlarged far past the window (a glow filling the screen) would be stretched
    // whole, off-window pixels too: only the texels the window shows are, with one more round
    // them so that the filtering at the window's edge is the same.
    const double sx = dst.w / tex.w, sy = dst.h / tex.h;
    const int u0 = std::max(0, int(std::floor(-dst.x / sx)) - 1);
    const int v0 = std::max(0, int(std::floor(-dst.y / sy)) - 1);
    const int u1 = std::min(tex.w, int(std::ceil((m_outW - dst.x) / sx)) + 1);
    const int v1 = std::min(tex.h, int(std::ceil((m_outH - dst.y) / sy)) + 1);
    if (u1 <= u0 || v1 <= v0) return false;
    src = {u0, v0, u1 - u0, v1 - v0};
    dst = {float(dst.x + u0 * sx), float(dst.y + v0 * sy), float(src.w * sx), float(src.h * sy)};
    return true;
}

// Draws a texture over its box: a plain or flipped copy while the axes stay straight, otherwise a
// quad. Blend, alpha and colour are set every time because they stay on the texture, which other
// draws share.
void SdlRenderer::drawTexture(const Tex& tex, const Matrix& toCanvas, double alpha, std::uint32_t tint) {
    ++m_stats.draws;
    const Matrix m = toPixels(toCanvas);
    const bool blend = !(tex.opaque && alpha >= 1);
    SDL_SetTextureBlendMode(tex.texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(tex.texture, alphaByte(alpha));
    SDL_SetTextureColorMod(tex.texture, Uint8(tint >> 16), Uint8(tint >> 8), Uint8(tint));
    const Rect& b = tex.box;
    if (std::abs(m.b) < EPS && std::abs(m.c) < EPS) {
        double x0 = m.a * b.x + m.tx, x1 = m.a * (b.x + b.width) + m.tx;
        double y0 = m.d * b.y + m.ty, y1 = m.d * (b.y + b.height) + m.ty;
        int flip = SDL_FLIP_NONE;
        // A mirroring matrix gives the edges in reverse, but SDL wants a positive size: with a =
        // -2 and tx = 300 a box from 0 to 50 runs from 300 to 200, and becomes 200 to 300 with a
        // flip.
        if (x1 < x0) {
            std::swap(x0, x1);
            flip |= SDL_FLIP_HORIZONTAL;
        }
        if (y1 < y0) {
            std::swap(y0, y1);
            flip |= SDL_FLIP_VERTICAL;
        }
        SDL_FRect dst{float(x0), float(y0), float(x1 - x0), float(y1 - y0)};
        if (std::abs(std::abs(m.a) - tex.density) < 1e-6 && std::abs(std::abs(m.d) - tex.density) < 1e-6) {
            // Drawn at the raster's own size: whole pixels keep it sharp (and on SDL's fast path).
            dst = {std::round(dst.x), std::round(dst.y), float(tex.w), float(tex.h)};
        }
        if (flip == SDL_FLIP_NONE) {
            SDL_Rect src{0, 0, tex.w, tex.h};
            if (!cropToOutput(tex, dst, src)) return;
            const bool whole = src.x == 0 && src.y == 0 && src.w == tex.w && src.h == tex.h;
            SDL_RenderCopyF(m_renderer, tex.texture, whole ? nullptr : &src, &dst);
        } else {
            SDL_RenderCopyExF(m_renderer, tex.texture, nullptr, &dst, 0, nullptr, SDL_RendererFlip(flip));
        }
        return;
    }
    // Rotated or skewed: a textured quad.
    const SDL_Color c = colorOf(tint, alpha);
    auto vertex = [&](double ux, double uy) {
        const Point p = m.apply({b.x + ux * b.width, b.y + uy * b.height});
        return SDL_Vertex{{float(p.x), float(p.y)}, c, {float(ux), float(uy)}};
    };
    // The corners go round the outline, as the cutting and the triangle fan in drawQuad() need a
    // convex polygon in order.
    drawQuad(tex.texture, {vertex(0, 0), vertex(1, 0), vertex(1, 1), vertex(0, 1)});
}

// Cuts the quad by the four window edges in turn, each pass working on the polygon the last one
// left, then draws the rest as triangles. The corners must form a convex outline; one that is not
// finite drops the whole quad.
void SdlRenderer::drawQuad(SDL_Texture* texture, const std::array<SDL_Vertex, 4>& corners) {
    // SDL's software renderer crashes on triangles that reach past its target, so the quad is
    // cut to the window first (its texture coordinates follow the cut linearly).
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0 || w <= 0 || h <= 0) return;
    for (const SDL_Vertex& v : corners)
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) return;
    std::vector<SDL_Vertex> poly(corners.begin(), corners.end()), next;
    // The colour is taken from `p` and not blended, which is right while all corners share one
    // colour, as both callers arrange.
    auto lerp = [](const SDL_Vertex& p, const SDL_Vertex& q, float t) {
        SDL_Vertex v = p;
        v.position.x = p.position.x + (q.position.x - p.position.x) * t;
        v.position.y = p.position.y + (q.position.y - p.position.y) * t;
        v.tex_coord.x = p.tex_coord.x + (q.tex_coord.x - p.tex_coord.x) * t;
        v.tex_coord.y = p.tex_coord.y + (q.tex_coord.y - p.tex_coord.y) * t;
        return v;
    };
    // Each edge of the window as "distance inside" of a vertex.
    const std::array<std::function<float(const SDL_Vertex&)>, 4> inside = {
        [](const SDL_Vertex& v) { return v.position.x; },
        [](const SDL_Vertex& v) { return v.position.y; },
        [w](const SDL_Vertex& v) { return float(w) - v.position.x; },
        [h](const SDL_Vertex& v) { return float(h) - v.position.y; },
    };
    for (const auto& d : inside) {
        next.clear();
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const SDL_Vertex& p = poly[i];
            const SDL_Vertex& q = poly[(i + 1) % poly.size()];
            const float dp = d(p), dq = d(q);
            if (dp >= 0) next.push_back(p);
            // Adds the crossing point where an edge passes from one side to the other. In a window
            // 800 wide, x from 700 to 900 gives distances 100 and -100, so t = 0.5 and the cut is
            // at 800. The signs differ here, so the divisor cannot be 0.
            if ((dp >= 0) != (dq >= 0)) next.push_back(lerp(p, q, dp / (dp - dq)));
        }
        poly.swap(next);
        // Fewer than three corners means that the quad lies outside this edge.
        if (poly.size() < 3) return;
    }
    for (SDL_Vertex& v : poly) { // rounding in the cut must not leave the window either
        v.position.x = std::clamp(v.position.x, 0.0f, float(w));
        v.position.y = std::clamp(v.position.y, 0.0f, float(h));
    }
    // A fan from corner 0: four corners give triangles 0 1 2 and 0 2 3, and each further corner
    // adds one more.
    std::vector<int> idx;
    for (int i = 1; i + 1 < int(poly.size()); ++i)
        idx.insert(idx.end(), {0, i, i + 1});
    SDL_RenderGeometry(m_renderer, texture, poly.data(), int(poly.size()), idx.data(), int(idx.size()));
}

// Fills a rectangle with one colour and no texture. Mirrored edges are only swapped, since a flat
// colour looks the same flipped; a rotated or skewed one goes through drawQuad().
void SdlRenderer::drawColoredQuad(const Rect& r, const Matrix& toCanvas, double alpha, std::uint32_t rgb) {
    ++m_stats.draws;
    const Matrix m = toPixels(toCanvas);
    const SDL_Color c = colorOf(rgb, alpha);
    if (std::abs(m.b) < EPS && std::abs(m.c) < EPS) {
        double x0 = m.a * r.x + m.tx, x1 = m.a * (r.x + r.width) + m.tx;
        double y0 = m.d * r.y + m.ty, y1 = m.d * (r.y + r.height) + m.ty;
        if (x1 < x0) std::swap(x0, x1);
        if (y1 < y0) std::swap(y0, y1);
        // Judged by the rounded byte, so an alpha of 0.999 becomes 255 and is drawn without
        // blending.
        SDL_SetRenderDrawBlendMode(m_renderer, c.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        const SDL_FRect dst{float(x0), float(y0), float(x1 - x0), float(y1 - y0)};
        SDL_RenderFillRectF(m_renderer, &dst);
        return;
    }
    auto vertex = [&](double px, double py) {
        const Point p = m.apply({px, py});
        return SDL_Vertex{{float(p.x), float(p.y)}, c, {0, 0}};
    };
    drawQuad(nullptr, {vertex(r.x, r.y), vertex(r.x + r.width, r.y), vertex(r.x + r.width, r.y + r.height),
                       vertex(r.x, r.y + r.height)});
}

} // namespace vako::platform::sdl
