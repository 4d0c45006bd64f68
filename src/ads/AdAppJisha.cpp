#include "ads/AdAppJisha.hpp"

namespace vako {

AdAppJisha::AdAppJisha(Appjisha& overlay, std::string url) : oya2(overlay), adUrl(std::move(url)) {}

void AdAppJisha::_set(int x, int y, int width, int height) {
    adX = x;
    adY = y;
    adW = width;
    adH = height;
}

} // namespace vako
