// The day-end banner: "DAY n END" drops in with the evening glow and fades; at its last frame
// (49, 47 frames after it began) it asks the scene to close it, which opens the result.
#pragma once

#include "dialogs/DayBanner.hpp"

namespace vako {

class EndDayPop : public DayBanner {
  public:
    explicit EndDayPop(platform::ClipLibrary& lib);

    static constexpr int END_FRAME = 49;
};

} // namespace vako
