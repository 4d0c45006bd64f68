// The day's result: the day, its check-ins and takings appear line by line, each with a talk
// sound, over 60 frames; a tap shows everything at once without the remaining sounds; the close
// button lets night fall. A 300 x 250 advert goes over its frame, with the innkeeper's tip of
// the day beneath until one shows.
//
// Timeline (the clip plays from frame 2): 5 day, 15 check-ins, 25 takings heading, 30 stays
// (no sound), 40 service, 50 total, 60 close button and stop.
#pragma once

#include "platform/clips.hpp"

#include <map>
#include <vector>

namespace vako {

class StartScene;
class PopButton;

class ResultPop : public platform::MovieClip {
  public:
    explicit ResultPop(platform::ClipLibrary& lib);

    static constexpr int LAST_FRAME = 60;
    static constexpr int AD_RELOAD_SEC = 300;

    int dayCnt = 0;
    int checkIn = 0;
    int stayIncome = 0;
    int serviceIncome = 0;
    int totalIncome = 0;

    StartScene* parentMC = nullptr;
    platform::TextField* day_text = nullptr;
    platform::TextField* checkIn_text = nullptr;
    platform::DisplayObject* uriage_text = nullptr;
    platform::TextField* stayIncome_text = nullptr;
    platform::TextField* serviceIncome_text = nullptr;
    platform::TextField* totalIncome_text = nullptr;
    PopButton* close_btn = nullptr;
    platform::DisplayObject* ad_300_250 = nullptr;

    void _set(StartScene* parentMC);
    void _open(int dayCnt, int checkIn, int stayIncome, int serviceIncome);
    void _close();
    /// A tap on the dialog: before the second-to-last frame, everything at once.
    void _skip();
    void startAnime();
    void setAd();
    void startAd();
    void stopAd();

  private:
    void showLine(platform::DisplayObject* line, bool talk);
    void showAll();
    /// Each line rises into place and fades in over a few frames as it appears.
    void settleLines();
    struct Rising {
        platform::DisplayObject* line;
        double restY;
        int frame;
    };
    std::vector<Rising> m_rising;
    std::map<platform::DisplayObject*, double> m_restY;
    void _close_btn();
    platform::DisplayObject* total_line = nullptr;
    platform::DisplayObject* day_plate = nullptr;
    platform::TextField* tip_text = nullptr;
    bool m_open = false;
};

} // namespace vako
