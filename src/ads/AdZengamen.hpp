// The web view of the full-screen advert. Its shape only: loading arrives with the advert
// work; until then it never shows a page.
#pragma once

#include <string>

namespace vako {

class Zengamen;

class AdZengamen {
  public:
    AdZengamen(Zengamen& oya2, std::string domain, int appID, std::string vNo);
    virtual ~AdZengamen() = default;
    AdZengamen(const AdZengamen&) = delete;
    AdZengamen& operator=(const AdZengamen&) = delete;

    virtual void _set(int x, int y);
    virtual void _start() { StartFlg = 1; }
    virtual void _stop() { StartFlg = 0; }

    Zengamen& oya2;
    std::string adUrl;
    std::string adUrl_ram;
    int ngFlg = 99;
    int compFlg = 0;
    /// 1 while the overlay wants the page shown; read by the controller.
    int StartFlg = 0;
    int adX = 0, adY = 0, adW = 480, adH = 400;
};

} // namespace vako
