// The expansion dialog: names the next slot to build and its price; yes has the scene build
// it (then the notice tells the new room count), or plays the money-short animation.
#pragma once

#include "platform/clips.hpp"

namespace vako {

class StartScene;

class ZouchikuPop : public platform::MovieClip {
  public:
    explicit ZouchikuPop(platform::ClipLibrary& lib);

    void _set(StartScene* parentMC);
    void _open(int roomNo);
    void _close();

    int roomNo = -1;
    int money = 0;
    StartScene* parentMC = nullptr;

    platform::TextField* roomNo_text = nullptr;
    platform::TextField* money_text = nullptr;
    platform::DisplayObject* yes_btn = nullptr;
    platform::DisplayObject* close_btn = nullptr;

  private:
    void _yes_btn();
    void _close_btn();
};

/// The notice after building: "げんざいのへやすう：{n}へや". The whole notice is its button.
class ZouchikugoPop : public platform::MovieClip {
  public:
    explicit ZouchikugoPop(platform::ClipLibrary& lib);

    void _set(StartScene* parentMC);
    void _open(int roomNum);
    void _close();

    StartScene* parentMC = nullptr;
    platform::TextField* roomNum_text = nullptr;
};

/// The money-short animation: frame 1 rests; played from frame 2, it asks the scene to close
/// it on reaching frame 25. It takes no touches, so whatever lies beneath stays as it was.
class FusokuPop : public platform::MovieClip {
  public:
    static constexpr int END_FRAME = 25;

    explicit FusokuPop(platform::ClipLibrary& lib);

    void _set(StartScene* parentMC);
    /// The argument is not used.
    void _open(int roomNo);
    void _close();
    void startAnime();
    void endAnime();

    StartScene* parentMC = nullptr;
};

} // namespace vako
