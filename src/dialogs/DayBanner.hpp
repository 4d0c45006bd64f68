// The banners that open and close a day: "DAY n <word>" plays once from frame 2 and, at its
// last frame, asks the scene to close it. Frame 1 is the hidden resting state.
#pragma once

#include "platform/clips.hpp"

#include <string>

namespace vako {

class StartScene;

class DayBanner : public platform::MovieClip {
  public:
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

  protected:
    using CloseOnScene = void (StartScene::*)();
    DayBanner(platform::ClipLibrary& lib, const std::string& def, int endFrame, std::string word,
              CloseOnScene close);

  private:
    std::string word_;
    CloseOnScene close_;
};

} // namespace vako
