// The day-start banner: "DAY n START" slides in with the sunrise, rests and flies off; at its
// last frame (61, 59 frames after it began) it asks the scene to close it.
// Frame 1 is its hidden resting state.
#pragma once

#include "platform/clips.hpp"

namespace vako {

class StartScene;

class StartDayPop : public platform::MovieClip {
  public:
    explicit StartDayPop(platform::ClipLibrary& lib);

    static constexpr int END_FRAME = 61;
    int dayCnt = 0;

    StartScene* parentMC = nullptr;
    platform::TextField* day_text = nullptr;

    void _set(StartScene* parentMC);
    void _open(int dayCnt);
    void _close();
    /// Plays from frame 2.
    void startAnime();
    /// Asks the scene to close the banner.
    void endAnime();
};

} // namespace vako
