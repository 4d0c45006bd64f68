// Draws the display tree's leaves with an SDL_Renderer. Canvas units become window pixels
// through the letterbox (StageScale) set with setView(). Pictures are rasterised once per
// (picture, scale) and kept as textures; when the scale changes they are rasterised again at
// the new one. A picture much larger than the window (a backdrop drawn for every window
// shape) is rasterised only around the part the window shows, until it is seen beyond it. A
// picture the tree shows enlarged (1.5x or more) gets a raster at 2x or 4x the scale, so that
// it stays sharp; smaller changes (a pop-up's bounce) reuse the 1x raster. Text blocks are
// rendered once per (text, style, scale) and dropped after a while unused, so unchanged text
// costs one texture copy a frame.
//
// With raster workers (setRasterThreads), no picture is rasterised on the frame loop: a miss
// is queued, and the frame draws the picture from another raster of it already made (a lower
// detail, or the scale before the last change) or leaves it out; finished rasters are uploaded
// at the start of a frame, a bounded amount a frame. Without workers (tests' default) a miss
// is rasterised at once, so that every frame is exact. The rules shared with other backends
// are in platform/picture_policy.hpp.
#pragma once

#include "platform/picture_policy.hpp"
#include "platform/renderer.hpp"
#include "platform/sdl/font_chain.hpp"
#include "platform/sdl/raster_queue.hpp"
#include "platform/services.hpp"
#include "platform/stage.hpp"

#include <SDL.h>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace vako::platform::sdl {

class SdlRenderer : public Renderer {
  public:
    /// `picturesDir` is assets/pictures; `log` receives one line per picture that fails to load.
    SdlRenderer(SDL_Renderer* renderer, std::filesystem::path picturesDir, LogSink* log = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Where the canvas sits in the output; a new scale drops the pictures rasterised at the old one.
    void setView(const StageScale& view);
    [[nodiscard]] const StageScale& view() const { return m_view; }

    void beginFrame() override;
    void drawPicture(const Picture& picture, const Matrix& toCanvas, double alpha) override;
    void drawText(const TextField& text, const Matrix& toCanvas, double alpha) override;
    void drawShape(const Shape& shape, const Matrix& toCanvas, double alpha) override;
    void endFrame() override;

    /// Rasterises pictures on `threads` workers from now on (0: on the calling thread, at once).
    void setRasterThreads(int threads);
    [[nodiscard]] bool rasterisesAside() const { return m_queue != nullptr; }
    /// Rasterises a picture at the current scale ahead of need: at once without workers (false
    /// if it failed), else queued behind the frame's own misses (true unless known to fail).
    bool preparePicture(const std::string& path);
    /// Whether a picture is rasterised at the current scale, queued, or has failed (nothing to
    /// prepare).
    [[nodiscard]] bool pictureSettled(const std::string& path) const {
        return m_pictures.count(path) || m_failed.count(path) || m_pending.count(path);
    }
    /// Whether preparing more pictures ahead of need would crowd the memory budget or the queue.
    /// The next scene's may take more of it: what they push out is the scene that is ending.
    [[nodiscard]] bool roomToPrepare(bool nextScene = false) const {
        return m_pictureBytes < (nextScene ? m_pictureBudget * 3 / 4 : m_pictureBudget / 2) &&
               m_pending.size() < MAX_QUEUED_AHEAD;
    }
    /// Rasters queued or being made.
    [[nodiscard]] std::size_t picturesPending() const { return m_pending.size(); }
    /// Waits for every queued raster and uploads them all (tests and snapshots: an exact frame).
    void finishPending();
    /// Lets the workers run for up to `ms` of wall time, or until they have nothing to do (a
    /// tool that steps frames faster than a window gives them a window's wait between frames).
    void waitForRasters(double ms) {
        if (m_queue) m_queue->waitIdleFor(ms);
    }
    /// Stops the workers from starting new rasters (tests: a frame while a picture is not ready).
    void holdRasters(bool held) {
        if (m_queue) m_queue->hold(held);
    }
    /// Forgets every cached texture.
    void clearCaches();
    /// Frees the rasters of pictures that `keep` says nothing can show any more (a scene that
    /// is gone) and that have not been drawn for `idleFrames`; returns the bytes freed.
    std::size_t releasePictures(const std::function<bool(const std::string&)>& keep, long idleFrames);
    /// The pictures (without their detail suffix) not drawn for `idleFrames` or more.
    [[nodiscard]] std::vector<std::string> idlePictures(long idleFrames) const;

    struct Stats {
        long rasterHits = 0, rasterMisses = 0;
        long standIns = 0;      // pictures drawn from another raster of theirs while theirs is made
        long leftOut = 0;       // pictures not drawn: no raster of theirs was ready
        long uploads = 0;       // rasters made aside and uploaded
        std::size_t uploadedBytes = 0;
        long textsDeferred = 0; // text blocks left out of a frame that had set its share
        long textHits = 0, textMisses = 0;
        long draws = 0;
    };
    [[nodiscard]] const Stats& stats() const { return m_stats; }
    void resetStats() { m_stats = {}; }
    [[nodiscard]] std::size_t cachedPictures() const { return m_pictures.size(); }
    [[nodiscard]] std::size_t cachedTexts() const { return m_texts.size(); }
    /// Bytes of the text blocks' textures (for measurements).
    [[nodiscard]] std::size_t textBytes() const;
    FontChain& fonts() { return *m_fonts; }

    /// New text blocks set in one frame when rasterising aside (more wait for the next frames).
    static constexpr int TEXTS_PER_FRAME = 12;
    /// Frames a text block may go undrawn before its texture is freed.
    static constexpr long TEXT_KEEP_FRAMES = 120;
    /// Picture texture memory kept before the least recently drawn pictures are freed
    /// (a long story of full-screen pages would otherwise keep every page). Unless set, it
    /// follows the window's pixel count (pictures::budgetFor).
    void setPictureBudget(std::size_t bytes) {
        m_pictureBudget = bytes;
        m_budgetSet = true;
    }
    [[nodiscard]] std::size_t pictureBudget() const { return m_pictureBudget; }
    /// Rasters prepared ahead that may wait in the queue at once.
    static constexpr std::size_t MAX_QUEUED_AHEAD = 8;
    /// Bytes of finished rasters uploaded in one frame (the rest wait for the next).
    /// As many may wait, made, for their turn.
    static constexpr std::size_t UPLOAD_PER_FRAME = std::size_t(16) << 20;
    [[nodiscard]] std::size_t pictureBytes() const { return m_pictureBytes; }
    /// Every cached picture raster and its size in bytes, largest first (for measurements).
    [[nodiscard]] std::vector<std::pair<std::string, std::size_t>> pictureSizes() const;

  private:
    struct Tex {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;   // pixels
        Rect box;           // canvas units the texture covers, in the object's coordinates
        double density = 1; // texture pixels per canvas unit
        bool opaque = false;
        bool whole = true; // false: only the part of the picture the window showed
        Rect covered;      // the part of the picture rasterised (box: the part of it drawn on)
        long lastFrame = 0;
    };
    using PictureCache = std::unordered_map<std::string, Tex>;
    /// `seen`: the part of the picture the window shows now, in its own units.
    Tex* picture(const std::string& path, int detail, const Rect* seen);
    /// The part of `bounds` (in the object's units) that lands in the window, if any.
    [[nodiscard]] std::optional<Rect> seenPart(const Matrix& toCanvas, const Rect& bounds) const;
    /// Frees a cached picture's texture; the next entry.
    PictureCache::iterator dropPicture(PictureCache& cache, PictureCache::iterator it);
    /// Forgets what belongs to the scale (texts, failures, queued rasters) but the pictures.
    void forgetScale();
    Tex* text(const TextField& field);
    Tex* roundedMask(const Shape& shape);
    void drawTexture(const Tex& tex, const Matrix& toCanvas, double alpha, std::uint32_t tint);
    /// Cuts an unflipped copy to the texels the output shows; false when it shows none.
    bool cropToOutput(const Tex& tex, SDL_FRect& dst, SDL_Rect& src) const;
    void drawColoredQuad(const Rect& r, const Matrix& toCanvas, double alpha, std::uint32_t rgb);
    void drawQuad(SDL_Texture* texture, const std::array<SDL_Vertex, 4>& corners);
    Tex upload(SDL_Surface* surface, Rect box, bool opaque, double density);
    /// Queues a raster of `path` for cache entry `key` unless one is queued already.
    void request(const std::string& key, const std::string& path, double density, const Rect* seen,
                 bool urgent);
    /// Makes a finished raster a cache entry (or notes its failure); null when it failed.
    Tex* land(RasterDone done);
    /// Uploads the rasters finished since the last frame, up to `maxBytes`.
    void collect(std::size_t maxBytes);
    /// Frees the least recently drawn pictures not drawn since frame `drawnSince` when
    /// `incoming` more bytes would pass the budget.
    void makeRoom(std::size_t incoming, long drawnSince);
    /// Tells the workers what the budget has left beside the rasters held: rasters prepared
    /// ahead of need wait for it, so that they never push out the ones a scene shows.
    void aheadRoom();
    /// Another raster of `path` to draw in its place while its own is made.
    Tex* standIn(const std::string& path, int detail);
    [[nodiscard]] Matrix toPixels(const Matrix& toCanvas) const;

    SDL_Renderer* m_renderer;
    std::filesystem::path m_picturesDir;
    LogSink* m_log;
    StageScale m_view;
    int m_outW = 0, m_outH = 0; // the output's pixels, as of the last setView
    std::unique_ptr<FontChain> m_fonts;
    PictureCache m_pictures; // at m_view.scale
    PictureCache m_stale;    // at the scale before, drawn until the new rasters land
    std::unique_ptr<RasterQueue> m_queue;
    std::unordered_map<std::string, bool> m_pending; // keys queued at this scale: urgent or ahead
    std::uint64_t m_generation = 0;                  // counts scale changes
    std::set<std::string> m_failed;                  // pictures that failed at this scale
    std::unordered_map<std::string, Tex> m_texts;
    std::unordered_map<std::string, Tex> m_masks;
    std::size_t m_pictureBytes = 0; // of m_pictures and m_stale
    std::size_t m_pictureBudget = pictures::BUDGET_AT_1X;
    bool m_budgetSet = false;
    std::string m_key; // reused for text keys
    long m_frame = 0;
    int m_textsThisFrame = 0;
    Stats m_stats;
};

} // namespace vako::platform::sdl
