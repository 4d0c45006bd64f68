// The VIP notice: opens after the day-start banner on a VIP day; a tap anywhere on it closes it
// (without the click sound: the notice's own fanfare has just played).
#pragma once

#include "platform/clips.hpp"

namespace vako {

class StartScene;

class VipDayPop : public platform::MovieClip {
  public:
    explicit VipDayPop(platform::ClipLibrary& lib);

    StartScene* parentMC = nullptr;

    void _set(StartScene* parentMC);
    void _open();
    void _close();

  private:
    void _tap();
    bool m_wired = false;
};

} // namespace vako
