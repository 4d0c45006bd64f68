// The web view of an own-app promotion. Its shape only: loading arrives with the advert work;
// until then it never shows a page.
#pragma once

#include <string>

namespace vako {

class Appjisha;

class AdAppJisha {
  public:
    AdAppJisha(Appjisha& oya2, std::string adUrl);
    virtual ~AdAppJisha() = default;
    AdAppJisha(const AdAppJisha&) = delete;
    AdAppJisha& operator=(const AdAppJisha&) = delete;

    virtual void _set(int x, int y, int width, int height);
    virtual void _start() { StartFlg = 1; }
    virtual void _stop() { StartFlg = 0; }

    Appjisha& oya2;
    std::string adUrl;
    std::string adUrl_ram;
    int ngFlg = 99;
    int compFlg = 0;
    /// 1 while the overlay wants the page shown; read by the controller.
    int StartFlg = 0;
    int adX = 0, adY = 0, adW = 0, adH = 0;
};

} // namespace vako
