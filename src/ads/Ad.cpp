#include "ads/Ad.hpp"

namespace vako {

Ad::Ad(AdHost& oyaMain, platform::Stage* stage, std::string url, int adNo)
    : oya(oyaMain), target_stage(stage), AdNo(adNo), adUrl(std::move(url)) {}

void Ad::_setOnly(int x, int y, int width, int height, int reloadSec) {
    adX = x;
    adY = y;
    adW = width;
    adH = height;
    reload_sec = reloadSec;
}

void Ad::_set(int x, int y, int width, int height, int reloadSec) {
    _setOnly(x, y, width, height, reloadSec);
}

void Ad::_setDisplayFotter(int reloadSec) {
    // Without the screen facts of the advert work the band sits at the canvas's bottom edge.
    _set(0, 960 - 100, 640, 100, reloadSec);
}

} // namespace vako
