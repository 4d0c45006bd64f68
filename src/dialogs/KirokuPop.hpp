// The records: money, rooms, staff, total guests, the eavesdrop completion rate and the play
// time, with a 300 x 250 advert (the innkeeper's tip beneath until one shows), and the opening
// story replayed after a confirmation.
#pragma once

#include "platform/clips.hpp"

#include <array>
#include <string>

namespace vako {

class StartScene;
class PopButton;

class KirokuPop : public platform::MovieClip {
  public:
    explicit KirokuPop(platform::ClipLibrary& lib);

    static constexpr int SERIF_COUNT_MAX = 200;
    static constexpr int SERIF_NUM_MAX = 150;
    static constexpr int AD_RELOAD_SEC = 300;

    /// 1 while open.
    int stat = 0;
    int money = 0;
    int roomNum = 0;
    int staffNum = 0;
    int totalGuest = 0;
    /// The scene's eavesdrop completion records, shared (0, 1, 10 or 11 per conversation).
    std::array<int, SERIF_NUM_MAX>* serifCompArray = nullptr;

    StartScene* parentMC = nullptr;
    platform::TextField* money_text = nullptr;
    platform::TextField* roomNum_text = nullptr;
    platform::TextField* staff_text = nullptr;
    platform::TextField* totalGuest_text = nullptr;
    platform::TextField* compPer_text = nullptr;
    platform::TextField* playTime_text = nullptr;
    PopButton* close_btn = nullptr;
    PopButton* op_btn = nullptr;
    platform::MovieClip* kakunin_pop = nullptr;
    PopButton* yes_btn = nullptr;
    PopButton* no_btn = nullptr;
    platform::DisplayObject* ad_300_250 = nullptr;

    void _set(StartScene* parentMC, std::array<int, SERIF_NUM_MAX>& serifCompArray);
    void _open();
    void _close();
    /// While open, shows the play time (whole seconds) as hours, minutes and seconds.
    void dispPlayTime(double playTime);
    void openOpKakuninPop();
    void closeOpKakuninPop();
    void setAd();
    void startAd();
    void stopAd();

    /// "{h}:{m}:{s}", each at least two digits.
    static std::string playTimeText(double playTime);
    /// The completion rate in percent of SERIF_COUNT_MAX, with two decimals.
    static std::string compPerText(const std::array<int, SERIF_NUM_MAX>& records);

  private:
    void _close_btn();
    void _op_btn();
    void _yes_btn();
    void _no_btn();
};

} // namespace vako
