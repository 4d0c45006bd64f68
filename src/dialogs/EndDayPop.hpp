// The day-end banner: "DAY n END" drops in with the evening glow and fades; at its last frame
// (49, 47 frames after it began) it asks the scene to close it, which opens the result.
// Frame 1 is its hidden resting state.
#pragma once

#include "platform/clips.hpp"

namespace vako {

class StartScene;

class EndDayPop : public platform::MovieClip {
  public:
    explicit EndDayPop(platform::ClipLibrary& lib);

    static constexpr int END_FRAME = 49;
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
