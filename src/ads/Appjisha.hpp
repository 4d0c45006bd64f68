// An own-app promotion overlay (kind 1 from the night menu, kind 2 from the title): a page of
// our other apps filling nearly the whole visible display, under a close button in the top
// right and lettering in the top left of what the screen shows, whatever its shape.
#pragma once

#include "ads/AdAppJisha.hpp"
#include "platform/display.hpp"

#include <memory>
#include <string>

namespace vako {

class AdHost;

class Appjisha : public platform::MovieClip {
  public:
    /// `haikei`, `closePic` and `moji` name the backdrop, close-button and lettering clips.
    Appjisha(AdHost& oya, platform::Stage* stage, std::string domain, int appID, std::string vNo, int kind,
             std::string haikei, std::string closePic, std::string moji);
    ~Appjisha() override;

    /// Opens the overlay; the opener tells the controller first (call_appJisha_start).
    virtual void _start();
    /// Closes the overlay; `flg` is passed on to the controller.
    virtual void call_stop(int flg);
    /// The web view's reports.
    virtual void _complete();
    virtual void _error();

    /// The visible display in stage units for a screen of RX x RY, as the controller works it out.
    struct Display {
        int width, height;
    };
    static Display visibleDisplay(int RX, int RY, const std::string& osName, int stageWidth = 640,
                                  int stageHeight = 960);

    static constexpr int PARKED = -3000;

    AdHost& oya;
    platform::MovieClip* haikei = nullptr;
    platform::MovieClip* close_btn = nullptr;
    platform::MovieClip* moji = nullptr;
    platform::DisplayObject* _in = nullptr;
    platform::DisplayObject* loading = nullptr;
    std::unique_ptr<AdAppJisha> adZengamen;
    /// 0 not yet shown; 2 the page has arrived; 9 the last load failed.
    int stat = 0;
    int kind = 1;
    int displayWidth = 640;
    int displaynHeight = 960;
    std::string adUrl;
};

} // namespace vako
