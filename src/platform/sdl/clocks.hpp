// The clocks of the desktop: a monotonic millisecond clock counted from its construction and
// the wall clock. ManualClock is the one tests and the headless driver move by hand.
#pragma once

#include "platform/services.hpp"

#include <chrono>
#include <cstdint>

namespace vako::platform::sdl {

/// Monotonic milliseconds since construction (std::chrono::steady_clock) and the system wall clock.
class SteadyClock : public Clock {
  public:
    SteadyClock() : m_start(std::chrono::steady_clock::now()) {}
    [[nodiscard]] std::int64_t nowMs() const override;
    [[nodiscard]] std::int64_t unixMs() const override;

  private:
    std::chrono::steady_clock::time_point m_start;
};

/// A clock that only moves when told; the wall clock moves with it.
class ManualClock : public Clock {
  public:
    explicit ManualClock(std::int64_t unixMsAtZero = 1'700'000'000'000) : m_unixAtZero(unixMsAtZero) {}
    [[nodiscard]] std::int64_t nowMs() const override { return m_now; }
    [[nodiscard]] std::int64_t unixMs() const override { return m_unixAtZero + m_now; }
    void advance(std::int64_t ms) { m_now += ms; }
    void set(std::int64_t ms) { m_now = ms; }

  private:
    std::int64_t m_now = 0;
    std::int64_t m_unixAtZero;
};

} // namespace vako::platform::sdl
