/*
 * Plays a day banner whose wording, end frame and closing scene method come from the subclass
 * constructor, so the timeline handling is written once.
 */
#include "dialogs/DayBanner.hpp"

#include "dialogs/PopUtil.hpp"
#include "inn/StartScene.hpp"

#include <utility>

namespace vako {

DayBanner::DayBanner(platform::ClipLibrary& lib, const std::string& def, int endFrame, std::string word,
                     CloseOnScene close)
    : word_(std::move(word)), close_(close) {
    lib.build(*this, def);
    day_text = findChild<platform::TextField>(this, "day_text");
    addFrameScript(endFrame, [this] { endAnime(); });
    gotoAndStop(1);
    visible = false;
    setMouseOff(*this);
}

void DayBanner::_set(StartScene* parent) {
    parentMC = parent;
}

void DayBanner::_open(int day) {
    dayCnt = day;
    // Day 3 with the word END gives "DAY 3 END".
    pop::setText(day_text, "DAY " + std::to_string(dayCnt) + " " + word_);
    visible = true;
    startAnime();
}

void DayBanner::_close() {
    gotoAndStop(1);
    visible = false;
}

void DayBanner::startAnime() {
    gotoAndPlay(2);
}

void DayBanner::endAnime() {
    stop();
    // close_ is a member pointer, so this calls whichever scene method the subclass passed in.
    if (parentMC) (parentMC->*close_)();
}

} // namespace vako
