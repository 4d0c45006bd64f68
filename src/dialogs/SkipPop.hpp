// The skip confirmation: once every room is taken, the player may end the day at once.
#pragma once

#include "platform/clips.hpp"

namespace vako {

class StartScene;
class PopButton;

class SkipPop : public platform::MovieClip {
  public:
    explicit SkipPop(platform::ClipLibrary& lib);

    StartScene* parentMC = nullptr;
    PopButton* yes_btn = nullptr;
    PopButton* no_btn = nullptr;

    void _set(StartScene* parentMC);
    void _open();
    void _close();

  private:
    void _yes_btn();
    void _no_btn();
};

} // namespace vako
