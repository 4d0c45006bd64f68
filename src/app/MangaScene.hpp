// The opening story scene: plays the story clip once from frame 2 and ends in the game scene.
// Inert until the controller's settle check calls _start.
#pragma once

#include "platform/display.hpp"

namespace vako {

class Main;
class OpeningMovie;

class MangaScene : public platform::MovieClip {
  public:
    MangaScene(int sceneNo, Main* parentMC);

    void _start();
    void _remove() {}
    void startAd() {}
    void stopAd() {}
    void startManga();

    // Called by the story clip.
    void setMainSound1();
    void stopMainSound();
    void setMainSound3();
    void endManga();
    /// The story's last page: the inn is made ready while it is read.
    void prepareInn();

    OpeningMovie* op_manga = nullptr;
    platform::DisplayObject* loading = nullptr;
    Main* parentMC = nullptr;
};

} // namespace vako
