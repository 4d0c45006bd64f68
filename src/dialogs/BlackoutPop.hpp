// The short blackout that ends a couple scene: the screen fades to night and back. It plays by
// frames from frame 2; at frame 16, with the screen dark, the room goes back to its guest asleep
// alone (with a soft step sound), and at frame 36 the scene closes it. Frame 1 rests hidden.
// While it plays it covers the screen, so no tap reaches the field beneath.
#pragma once

#include "platform/clips.hpp"

namespace vako {

class StartScene;

class BlackoutPop : public platform::MovieClip {
  public:
    static constexpr int END_ICHA_FRAME = 16;
    static constexpr int END_FRAME = 36;

    explicit BlackoutPop(platform::ClipLibrary& lib);

    void _set(StartScene* parentMC);
    /// Keeps the room and plays the blackout from frame 2.
    void _open(int roomNo);
    /// Back to frame 1, stopped and hidden.
    void _close();
    void startAnime();
    /// The last frame: asks the scene to close the blackout.
    void endAnime();
    /// The dark middle: asks the scene to end the couple scene in the room.
    void endIchaRoom();

    StartScene* parentMC = nullptr;
    int roomNo = -1;
};

} // namespace vako
