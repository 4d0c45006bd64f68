#include "dialogs/EndDayPop.hpp"

#include "dialogs/PopUtil.hpp"
#include "inn/StartScene.hpp"

namespace vako {

EndDayPop::EndDayPop(platform::ClipLibrary& lib) {
    lib.build(*this, "EndDayPop");
    day_text = findChild<platform::TextField>(this, "day_text");
    addFrameScript(END_FRAME, [this] { endAnime(); });
    gotoAndStop(1);
    visible = false;
    setMouseOff(*this);
}

void EndDayPop::_set(StartScene* parent) {
    parentMC = parent;
}

void EndDayPop::_open(int day) {
    dayCnt = day;
    pop::setText(day_text, "DAY " + std::to_string(dayCnt) + " END");
    visible = true;
    startAnime();
}

void EndDayPop::_close() {
    gotoAndStop(1);
    visible = false;
}

void EndDayPop::startAnime() {
    gotoAndPlay(2);
}

void EndDayPop::endAnime() {
    stop();
    if (parentMC) parentMC->closeEndDayPop();
}

} // namespace vako
