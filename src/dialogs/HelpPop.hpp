// The help: seven topics, each a drawn page; tapping a topic shows its page. It always opens on
// the first page.
#pragma once

#include "platform/clips.hpp"

#include <array>

namespace vako {

class StartScene;
class PopButton;

class HelpPop : public platform::MovieClip {
  public:
    explicit HelpPop(platform::ClipLibrary& lib);

    static constexpr int LIST_MAX = 7;
    /// The topic shown, 1 to 7.
    int pageNo = 1;

    StartScene* parentMC = nullptr;
    std::array<platform::MovieClip*, LIST_MAX> list{};
    platform::MovieClip* setsumei = nullptr;
    platform::MovieClip* _cursor = nullptr;
    PopButton* close_btn = nullptr;

    void _set(StartScene* parentMC);
    void _open();
    void _close();
    void changePage(int pageNo);
    /// Called each tick; the help does not animate with the game.
    void play_loop() {}

  private:
    void _list(int i);
    void _close_btn();
};

} // namespace vako
