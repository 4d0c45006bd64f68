/*
 * Keeps one schedule, a base time plus a frame index, that frameDue advances and msUntilNext only
 * reads.
 */
#include "platform/frame_pacer.hpp"

namespace vako::platform {

bool FramePacer::frameDue(std::int64_t nowMs, int fps) {
    if (fps <= 0) {
        m_started = false;
        return false;
    }
    if (!m_started || fps != m_fps) {
        m_started = true;
        m_fps = fps;
        m_base = nowMs;
        m_index = 1;
        return true;
    }
    if (nowMs < dueAt(m_index)) return false;
    // At 30 fps, a frame 100 ms late restarts the schedule; at 99 ms it keeps its slot.
    if (nowMs - dueAt(m_index) >= MAX_LAG_FRAMES * 1000 / m_fps) {
        m_base = nowMs;
        m_index = 1;
        return true;
    }
    ++m_index;
    return true;
}

std::int64_t FramePacer::msUntilNext(std::int64_t nowMs, int fps) const {
    if (fps <= 0) return -1;
    // Zero because frameDue would start a new schedule at once.
    if (!m_started || fps != m_fps) return 0;
    const std::int64_t due = dueAt(m_index);
    return due > nowMs ? due - nowMs : 0;
}

} // namespace vako::platform
