/*
 * Both readings truncate a std::chrono duration to whole milliseconds; system_clock may jump when
 * the system time is set, steady_clock cannot.
 */
#include "platform/sdl/clocks.hpp"

namespace vako::platform::sdl {

std::int64_t SteadyClock::nowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now() - m_start).count();
}

std::int64_t SteadyClock::unixMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace vako::platform::sdl
