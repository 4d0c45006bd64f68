// The pause screen: opened by the pause button or when the game is sent away during a day; the
// scene's tick stands while it is open. A 600 x 500 advert goes over its marker, with a framed
// picture of the inn beneath until one shows.
#pragma once

#include "platform/clips.hpp"

namespace vako {

class StartScene;
class PopButton;

class PausePop : public platform::MovieClip {
  public:
    explicit PausePop(platform::ClipLibrary& lib);

    static constexpr int AD_RELOAD_SEC = 900;

    StartScene* parentMC = nullptr;
    PopButton* close_btn = nullptr;
    platform::DisplayObject* ad_600_500 = nullptr;

    /// Places the advert slot over its marker, once.
    void _set(StartScene* parentMC);
    void _open();
    void _close();
    void setAd();
    void startAd();
    void stopAd();

  private:
    void _close_btn();
};

} // namespace vako
