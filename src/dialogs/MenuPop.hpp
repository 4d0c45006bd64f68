// The night menu, the player's hub between days: a list (the help, the recommended apps) with
// its cursor, and the buttons to open the inn for the next day, to hire and to see the
// records. It stands in its place on the game screen and is only shown and hidden.
#pragma once

#include "platform/clips.hpp"

#include <vector>

namespace vako {

class StartScene;
class PopButton;

class MenuPop : public platform::MovieClip {
  public:
    explicit MenuPop(platform::ClipLibrary& lib);

    /// Number of list items, given by the scene.
    int LIST_NUM_MAX = 2;
    static constexpr int LIST_HEIGHT = 60;
    /// The cursor's drawn horizontal position.
    int CURSOR_STD_X = 0;

    StartScene* parentMC = nullptr;
    std::vector<platform::MovieClip*> list;
    platform::MovieClip* _cursor = nullptr;
    PopButton* start_btn = nullptr;
    PopButton* koyou_btn = nullptr;
    PopButton* kiroku_btn = nullptr;

    void _set(StartScene* parentMC, int LIST_NUM_MAX);
    void _open();
    void _close();
    /// The cursor onto list item listNo.
    void setCursor(int listNo);

  private:
    void _list(int listNo);
};

} // namespace vako
