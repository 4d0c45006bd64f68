// The full-screen advert overlay. Its shape only: the drawing, the page and its time-out
// arrive with the advert work; until then opening it shows nothing and tells nobody.
#pragma once

#include "ads/AdZengamen.hpp"
#include "platform/display.hpp"

#include <memory>
#include <string>

namespace vako {

class AdHost;

class Zengamen : public platform::MovieClip {
  public:
    Zengamen(AdHost& oya, platform::Stage* stage, std::string domain, int appID, std::string vNo,
             int kind = 1);

    virtual void _start() {}
    /// Closes the overlay; `flg` is passed on to the controller.
    virtual void call_zengamen_stop(int flg);
    virtual void _complete() {}
    virtual void _error() {}

    AdHost& oya;
    std::unique_ptr<AdZengamen> adZengamen;
    /// 0 not yet shown; 2 shown; 9 failed.
    int stat = 0;
    int kind = 1;
};

} // namespace vako
