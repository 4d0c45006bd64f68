// Decides when the next frame is due. Frame k after the schedule began is due at
// base + k * 1000 / fps (exact integer arithmetic), so late wake-ups never accumulate drift.
// A loop that falls far behind (a stall, a debugger) starts a new schedule instead of
// rendering a burst of catch-up frames: at most one frame is rendered per pass.
#pragma once

#include <cstdint>

namespace vako::platform {

class FramePacer {
  public:
    /// How far behind (in frame periods) the loop may fall before the schedule restarts.
    static constexpr int MAX_LAG_FRAMES = 3;

    /// True when a frame is due at `nowMs` for `fps`; consumes that frame slot.
    /// fps <= 0 means no frames (and the schedule restarts when frames come back).
    bool frameDue(std::int64_t nowMs, int fps);
    /// Milliseconds from `nowMs` until the next frame is due (0 if due now, -1 for fps <= 0).
    [[nodiscard]] std::int64_t msUntilNext(std::int64_t nowMs, int fps) const;
    /// Forgets the schedule; the next call to frameDue renders at once.
    void reset() { m_started = false; }
    [[nodiscard]] std::int64_t framesOnSchedule() const { return m_index; }

  private:
    [[nodiscard]] std::int64_t dueAt(std::int64_t index) const { return m_base + index * 1000 / m_fps; }
    bool m_started = false;
    int m_fps = 0;
    std::int64_t m_base = 0;
    std::int64_t m_index = 0; // frames rendered on this schedule
};

} // namespace vako::platform
