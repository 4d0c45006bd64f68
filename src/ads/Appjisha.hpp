// An own-app promotion overlay (kind 1 from the night menu, kind 2 from the title). Its shape
// only: the drawing and the page arrive with the advert work; until then opening it shows
// nothing.
#pragma once

#include "ads/AdAppJisha.hpp"
#include "platform/display.hpp"

#include <memory>
#include <string>

namespace vako {

class AdHost;

class Appjisha : public platform::MovieClip {
  public:
    /// `haikei`, `closePic` and `moji` name the backdrop, close-button and lettering assets.
    Appjisha(AdHost& oya, platform::Stage* stage, std::string domain, int appID, std::string vNo, int kind,
             std::string haikei, std::string closePic, std::string moji);

    virtual void _start() {}
    /// Closes the overlay; `flg` is passed on to the controller.
    virtual void call_stop(int flg);

    AdHost& oya;
    std::unique_ptr<AdAppJisha> adZengamen;
    /// 0 not yet shown; 2 the page has arrived; 9 the last load failed.
    int stat = 0;
    int kind = 1;
    std::string adUrl;
};

} // namespace vako
