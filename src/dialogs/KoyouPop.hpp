// The hiring dialog, opened from the night menu: the staff employed, the price of one more and,
// once confirmed, the hire itself with a notice of the new head count, after which the whole
// dialog closes. A hire is taken once per confirmation: from the confirmation's yes until the
// notice ends, the dialog's buttons take no touches.
#pragma once

#include "platform/clips.hpp"

#include <array>

namespace vako {

class StartScene;
class KoyouPop;

/// The notice "スタッフが{n}めいになりました。": frame 1 rests hidden, frame 2 shows it, and
/// reaching frame 36 ends it (its owner closes the hiring dialog). It covers the screen while
/// it plays, so no touch reaches what lies beneath.
class HiredPopup : public platform::MovieClip {
  public:
    static constexpr int END_FRAME = 36;

    explicit HiredPopup(platform::ClipLibrary& lib);
    void _set(KoyouPop* parentMC);
    /// Plays the notice from frame 2.
    void play2();

    KoyouPop* parentMC = nullptr;
    platform::TextField* staffNum_text = nullptr;
};

class KoyouPop : public platform::MovieClip {
  public:
    static constexpr int STAFF_MAX = 8;

    explicit KoyouPop(platform::ClipLibrary& lib);

    void _set(StartScene* parentMC);
    void _open(int staffNum);
    void _close();
    void openKakuninPop();
    void closeKakuninPop();
    void openKakunin2Pop(int staffNum);
    /// Called by the notice when it ends: everything closes together.
    void closeKakunin2Pop();
    /// Every simulation tick: the advert character shows exactly while one of the frames does.
    void play_loop();

    int staffNum = 0;
    int fuyasuHiyou = 0;
    int stat = 0;
    StartScene* parentMC = nullptr;

    std::array<platform::DisplayObject*, STAFF_MAX> staff{};
    platform::TextField* staffNum_text = nullptr;
    platform::DisplayObject* fuyasu_btn = nullptr;
    platform::TextField* money_text = nullptr;
    platform::TextField* info_text = nullptr;
    platform::DisplayObject* close_btn = nullptr;
    platform::MovieClip* kakunin_pop = nullptr;
    platform::TextField* kakunin_money_text = nullptr;
    platform::DisplayObject* yes_btn = nullptr;
    platform::DisplayObject* no_btn = nullptr;
    HiredPopup* kakunin2_pop = nullptr;
    platform::DisplayObject* waku1 = nullptr;
    platform::DisplayObject* waku2 = nullptr;
    platform::DisplayObject* ad_chara = nullptr;

    /// True from the confirmation's yes until the notice has ended.
    [[nodiscard]] bool hiring() const { return m_hiring; }

  private:
    void _close_btn();
    void _fuyasu_btn();
    void _yes_btn();
    void _no_btn();
    bool m_hiring = false;
};

} // namespace vako
