/*
 * Moves picture jobs through three stages: queued in one of two deques, running on a worker, then
 * finished in m_done until take() collects them. One mutex guards all the shared state, and
 * workers let go of it only while rasteriseJob() runs. canStart() decides whether a worker may
 * pick a job; waitIdle() rests on the same test, so whatever changes its outcome has to notify the
 * matching condition variable.
 */
#include "platform/sdl/raster_queue.hpp"

#include <algorithm>
#include <exception>

namespace vako::platform::sdl {

RasterDone rasteriseJob(RasterJob job) {
    RasterDone done;
    try {
        done.raster = rasteriseSvg(job.file, job.scale, job.visible ? &*job.visible : nullptr);
        SDL_Surface* pixels = done.raster.surface.get();
        done.used = {0, 0, pixels->w, pixels->h};
        // Wide transparent margins (an overlay drawn in a whole room's frame) are neither kept
        // nor blended every frame: the texture holds what is drawn, with a clear pixel round it
        // for smooth edges.
        if (!done.raster.opaque) {
            SDL_Rect drawn = drawnBounds(pixels);
            // A picture with nothing drawn still gets one pixel, so the used part is never empty.
            if (drawn.w == 0) drawn = {0, 0, 1, 1};
            // Trimmed only when it saves over a fifth: of 1000 by 500 pixels, the drawn part must
            // cover fewer than 400000.
            if (double(drawn.w) * drawn.h < 0.8 * double(pixels->w) * pixels->h) done.used = drawn;
        }
    } catch (const std::exception& e) {
        done.raster = {};
        done.error = e.what();
    }
    // Moved last, as the file and visible part are read above; a failed job also carries its key
    // back.
    done.job = std::move(job);
    return done;
}

RasterQueue::RasterQueue(int threads, std::size_t maxWaiting) : m_maxWaiting(maxWaiting) {
    for (int i = 0; i < std::max(1, threads); ++i)
        m_threads.emplace_back([this] { work(); });
}

RasterQueue::~RasterQueue() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_urgent.clear();
        m_ahead.clear();
    }
    m_wake.notify_all();
    for (auto& t : m_threads)
        t.join();
}

void RasterQueue::submit(RasterJob job) {
    {
        std::lock_guard lock(m_mutex);
        (job.urgent ? m_urgent : m_ahead).push_back(std::move(job));
    }
    m_wake.notify_one();
}

std::vector<RasterDone> RasterQueue::take(std::size_t maxBytes) {
    std::lock_guard lock(m_mutex);
    std::vector<RasterDone> out;
    std::size_t bytes = 0, n = 0;
    // With maxBytes 10 and rasters of 6, 3 and 4 bytes, the first two go (9) and the third stays.
    while (n < m_done.size() && (n == 0 || bytes + m_done[n].bytes() <= maxBytes)) {
        bytes += m_done[n].bytes();
        ++n;
    }
    out.reserve(n);
    std::move(m_done.begin(), m_done.begin() + std::ptrdiff_t(n), std::back_inserter(out));
    m_done.erase(m_done.begin(), m_done.begin() + std::ptrdiff_t(n));
    m_doneBytes -= bytes;
    if (n > 0) m_wake.notify_all();
    return out;
}

void RasterQueue::promote(const std::string& key) {
    {
        std::lock_guard lock(m_mutex);
        const auto it =
            std::find_if(m_ahead.begin(), m_ahead.end(), [&](const RasterJob& j) { return j.key == key; });
        // Not found when it is already urgent, running or finished; nothing needs doing then.
        if (it == m_ahead.end()) return;
        it->urgent = true;
        m_urgent.push_back(std::move(*it));
        m_ahead.erase(it);
    }
    m_wake.notify_one();
}

void RasterQueue::dropBefore(std::uint64_t generation) {
    std::lock_guard lock(m_mutex);
    // Only queued jobs go; one already running still finishes and comes out of take() with its old
    // generation.
    for (auto* q : {&m_urgent, &m_ahead})
        q->erase(std::remove_if(q->begin(), q->end(),
                                [generation](const RasterJob& j) { return j.generation < generation; }),
                 q->end());
    m_idle.notify_all();
}

bool RasterQueue::canStart() const {
    if (m_held || m_doneBytes >= m_maxWaiting) return false;
    // Urgent jobs ignore m_aheadRoom but not the limit above: with 90 bytes done, room 80 and
    // maximum 100, only an urgent job starts.
    return !m_urgent.empty() || (!m_ahead.empty() && m_doneBytes < m_aheadRoom);
}

bool RasterQueue::resting() const {
    return m_running == 0 && !canStart();
}

void RasterQueue::waitIdle() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return resting(); });
}

void RasterQueue::waitIdleFor(double ms) {
    std::unique_lock lock(m_mutex);
    m_idle.wait_for(lock, std::chrono::duration<double, std::milli>(ms), [this] { return resting(); });
}

std::size_t RasterQueue::busy() const {
    std::lock_guard lock(m_mutex);
    return m_urgent.size() + m_ahead.size() + std::size_t(m_running);
}

void RasterQueue::hold(bool held) {
    {
        std::lock_guard lock(m_mutex);
        m_held = held;
    }
    m_wake.notify_all();
    m_idle.notify_all();
}

void RasterQueue::limitAhead(std::size_t bytes) {
    {
        std::lock_guard lock(m_mutex);
        if (bytes == m_aheadRoom) return;
        m_aheadRoom = bytes;
    }
    m_wake.notify_all();
    m_idle.notify_all(); // less room may leave nothing to start
}

void RasterQueue::work() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || canStart(); });
        if (m_stop) return;
        // canStart() held under this same lock, so the chosen deque has a front.
        auto& q = m_urgent.empty() ? m_ahead : m_urgent;
        RasterJob job = std::move(q.front());
        q.pop_front();
        // Counted before the unlock, so a waiter never sees the job as neither queued nor running.
        ++m_running;
        lock.unlock();
        RasterDone done = rasteriseJob(std::move(job));
        lock.lock();
        --m_running;
        m_doneBytes += done.bytes();
        m_done.push_back(std::move(done));
        m_idle.notify_all();
    }
}

} // namespace vako::platform::sdl
