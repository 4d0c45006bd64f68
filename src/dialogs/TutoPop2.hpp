// The tutorial page after the first day: what can be done at night.
// Shown once; the scene advances the tutorial stage when it is closed.
#pragma once

#include "platform/clips.hpp"

namespace vako {

class StartScene;
class PopButton;

class TutoPop2 : public platform::MovieClip {
  public:
    explicit TutoPop2(platform::ClipLibrary& lib);

    StartScene* parentMC = nullptr;
    PopButton* close_btn = nullptr;

    void _set(StartScene* parentMC);
    void _open();
    void _close();

  private:
    void _close_btn();
};

} // namespace vako
