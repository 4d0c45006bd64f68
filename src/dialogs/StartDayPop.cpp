#include "dialogs/StartDayPop.hpp"

#include "dialogs/PopUtil.hpp"
#include "inn/StartScene.hpp"

namespace vako {

StartDayPop::StartDayPop(platform::ClipLibrary& lib) {
    lib.build(*this, "StartDayPop");
    day_text = findChild<platform::TextField>(this, "day_text");
    addFrameScript(END_FRAME, [this] { endAnime(); });
    gotoAndStop(1);
    visible = false;
    setMouseOff(*this);
}

void StartDayPop::_set(StartScene* parent) {
    parentMC = parent;
}

void StartDayPop::_open(int day) {
    dayCnt = day;
    pop::setText(day_text, "DAY " + std::to_string(dayCnt) + " START");
    visible = true;
    startAnime();
}

void StartDayPop::_close() {
    gotoAndStop(1);
    visible = false;
}

void StartDayPop::startAnime() {
    gotoAndPlay(2);
}

void StartDayPop::endAnime() {
    stop();
    if (parentMC) parentMC->closeStartDayPop();
}

} // namespace vako
