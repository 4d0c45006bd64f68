// Rasterises pictures on worker threads, so that the frame loop only uploads them. Every job
// opens its own librsvg handle and draws into its own cairo surface on the worker that runs
// it: neither is ever shared between threads. A finished raster waits, trimmed of its clear
// margins, until the frame loop takes it.
//
// Jobs for pictures the frame wants now run before those prepared ahead of need, and only
// these wait for room: the rasters held (told by the owner) and those made but not taken yet
// share one budget. Jobs of an older generation (a scale gone) still queued are dropped unrun.
#pragma once

#include "platform/display.hpp"
#include "platform/sdl/svg_raster.hpp"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vako::platform::sdl {

struct RasterJob {
    std::string key; ///< the cache entry it fills
    std::filesystem::path file;
    double scale = 1;
    std::optional<Rect> visible; ///< rasterise only around this part (see rasteriseSvg)
    std::uint64_t generation = 0;
    bool urgent = false; ///< wanted by a frame now, not ahead of need
};

/// A finished job: the raster (null surface on failure, with the reason in `error`) and the
/// part of it that holds every drawn pixel.
struct RasterDone {
    RasterJob job;
    SvgRaster raster;
    SDL_Rect used{0, 0, 0, 0};
    std::string error;
    [[nodiscard]] std::size_t bytes() const { return std::size_t(used.w) * used.h * 4; }
};

/// Runs one job where it is called (the worker's body, and the frame loop's when no workers).
RasterDone rasteriseJob(RasterJob job);

class RasterQueue {
  public:
    /// Starts `threads` workers (at least one). They start no job while finished ones of
    /// `maxWaiting` bytes or more wait to be taken: a frame loop taking a bounded amount a frame
    /// would otherwise have rasters pile up in memory.
    explicit RasterQueue(int threads, std::size_t maxWaiting = SIZE_MAX);
    /// Drops what is queued and waits for the jobs running to end.
    ~RasterQueue();
    RasterQueue(const RasterQueue&) = delete;
    RasterQueue& operator=(const RasterQueue&) = delete;

    void submit(RasterJob job);
    /// Finished jobs, oldest first, until their bytes pass `maxBytes` (at least one is taken).
    std::vector<RasterDone> take(std::size_t maxBytes = SIZE_MAX);
    /// A queued job ahead of need for cache entry `key` is wanted now: it runs with the urgent.
    void promote(const std::string& key);
    /// Forgets queued jobs of generations before `generation`.
    void dropBefore(std::uint64_t generation);
    /// Blocks until no job is queued or running (finished ones wait to be taken), or none can
    /// start (held, or as many waiting as may).
    void waitIdle();
    /// The same, giving up after `ms` milliseconds of wall time.
    void waitIdleFor(double ms);
    /// Jobs queued or running.
    [[nodiscard]] std::size_t busy() const;
    /// Held, the workers start no new job (tests use it to see a frame while a picture is not
    /// ready yet); waitIdle() while held returns once the running ones end.
    void hold(bool held);
    /// Jobs ahead of need start only while the finished rasters waiting to be taken weigh less
    /// than `bytes` (what the budget has left beside the rasters held); urgent ones always may.
    void limitAhead(std::size_t bytes);

    [[nodiscard]] bool held() const {
        std::lock_guard lock(m_mutex);
        return m_held;
    }

  private:
    void work();
    [[nodiscard]] bool resting() const;  // with the lock held
    [[nodiscard]] bool canStart() const; // with the lock held

    mutable std::mutex m_mutex;
    std::condition_variable m_wake; // a job came, or the queue stops
    std::condition_variable m_idle; // a job ended
    std::deque<RasterJob> m_urgent, m_ahead;
    std::vector<RasterDone> m_done;
    std::size_t m_doneBytes = 0, m_maxWaiting, m_aheadRoom = SIZE_MAX;
    int m_running = 0;
    bool m_stop = false;
    bool m_held = false;
    std::vector<std::thread> m_threads;
};

} // namespace vako::platform::sdl
