// The full-screen advert overlay: a 480 x 400 advert page in the middle of the screen over a
// drawn background with a close button. Opened at the title; when the page does not arrive
// within 3 seconds it gives up silently, and after a failed page it stays away for the run.
#pragma once

#include "ads/AdZengamen.hpp"
#include "platform/display.hpp"
#include "platform/services.hpp"

#include <memory>
#include <string>

namespace vako {

class AdHost;

class Zengamen : public platform::MovieClip {
  public:
    Zengamen(AdHost& oya, platform::Stage* stage, std::string domain, int appID, std::string vNo,
             int kind = 1);
    ~Zengamen() override;

    /// Opens the overlay (shows the page at once when it arrived before).
    virtual void _start();
    /// Closes the overlay; `flg` is passed on to the controller.
    virtual void call_zengamen_stop(int flg);
    /// The web view's reports: the page passed and is shown / it failed.
    virtual void _complete();
    virtual void _error();

    static constexpr std::int64_t TIME_OUT_MS = 3000;
    static constexpr int PARKED = -3000;

    AdHost& oya;
    std::unique_ptr<AdZengamen> adZengamen;
    platform::MovieClip* haikei = nullptr;
    platform::DisplayObject* loading = nullptr;
    platform::DisplayObject* mememe = nullptr;
    /// 0 not yet shown; 2 shown; 9 failed.
    int stat = 0;
    int kind = 1;
    int timerFlg = 0;

  protected:
    void onTimeOut();
    void park();
    void disarm();
    void toTop();

  private:
    platform::Timers::Id m_timer = 0;
    bool m_removed = false;
};

} // namespace vako
