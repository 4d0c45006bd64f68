#include "ads/InterAdMC.hpp"

namespace vako {

InterAdMC::InterAdMC(AdHost& controller, std::string pageUrl) : main(controller), url(std::move(pageUrl)) {
    name = "interAdMC";
    visible = false;
}

} // namespace vako
