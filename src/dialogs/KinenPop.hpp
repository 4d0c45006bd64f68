// The anniversary notice: at nightfall, once the inn's total guests reach the next milestone,
// it celebrates it and pays ten times the milestone in gold when closed.
#pragma once

#include "platform/clips.hpp"

namespace vako {

class StartScene;
class PopButton;

class KinenPop : public platform::MovieClip {
  public:
    explicit KinenPop(platform::ClipLibrary& lib);

    int kinenNo = 0;
    /// The milestone reached.
    int totalGuest = 0;
    /// The celebration money: ten times the milestone.
    int money = 0;

    StartScene* parentMC = nullptr;
    platform::TextField* totalGuest_text = nullptr;
    platform::TextField* money_text = nullptr;
    PopButton* close_btn = nullptr;

    void _set(StartScene* parentMC);
    void _open(int kinenNo);
    void _close();

  private:
    void _close_btn();
};

} // namespace vako
