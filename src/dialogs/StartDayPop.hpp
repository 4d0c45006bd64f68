// The day-start banner: "DAY n START" slides in with the sunrise, rests and flies off; at its
// last frame (61, 59 frames after it began) it asks the scene to close it.
#pragma once

#include "dialogs/DayBanner.hpp"

namespace vako {

class StartDayPop : public DayBanner {
  public:
    explicit StartDayPop(platform::ClipLibrary& lib);

    static constexpr int END_FRAME = 61;
};

} // namespace vako
