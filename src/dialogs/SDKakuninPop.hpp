// The day-start confirmation: asks before the inn opens for the day, and warns of a coming VIP
// day on its bar (the VIP-day look on the VIP day's eve, a countdown two and one days before).
#pragma once

#include "platform/clips.hpp"

namespace vako {

class StartScene;
class PopButton;

class SDKakuninPop : public platform::MovieClip {
  public:
    explicit SDKakuninPop(platform::ClipLibrary& lib);

    /// The scene's VIP countdown at opening: 0 on the eve of a VIP day.
    int vipDayCnt = 0;
    int VIPDAY_KANKAKU = 7;

    StartScene* parentMC = nullptr;
    PopButton* yes_btn = nullptr;
    PopButton* no_btn = nullptr;
    platform::MovieClip* vipInfo_bar = nullptr;
    platform::TextField* info_text = nullptr;

    void _set(StartScene* parentMC);
    void _open(int vipDayCnt);
    void _close();

  private:
    void _yes_btn();
    void _no_btn();
};

} // namespace vako
