// A tutorial page: one picture and a close button; closing it tells the scene, which moves the
// tutorial on.
#pragma once

#include "platform/clips.hpp"

#include <string>

namespace vako {

class StartScene;
class PopButton;

class TutoPage : public platform::MovieClip {
  public:
    StartScene* parentMC = nullptr;
    PopButton* close_btn = nullptr;

    void _set(StartScene* parentMC);
    void _open();
    void _close();

  protected:
    using CloseOnScene = void (StartScene::*)();
    TutoPage(platform::ClipLibrary& lib, const std::string& def, CloseOnScene close);

  private:
    CloseOnScene close_;
    void _close_btn();
};

} // namespace vako
