// One advert slot: a web view over a rectangle of the canvas that loads an advert page from the
// advert server, refreshes it every reload_sec seconds while shown, retries 10 s after a
// failure, recognises blank and error pages by their titles, and opens a tapped advert's link
// in the system browser. Coordinates are canvas (stage) units; a hidden slot keeps its
// rectangle moved to y = -1000. Every show and hide is reported to the controller (oya).
#pragma once

#include "ads/AdHost.hpp"
#include "common/AdSlot.hpp"
#include "platform/services.hpp"
#include "platform/web.hpp"

#include <memory>
#include <string>

namespace vako::platform {
class Stage;
}

namespace vako {

class Ad : public AdSlot {
  public:
    /// Creates the web view (hidden until placed) and sets adUrl to `url` + "&airVer=" + the
    /// runtime version.
    Ad(AdHost& oya, platform::Stage* target_stage, std::string url, int AdNo);
    ~Ad() override;
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    /// Places the slot without loading: shown there if started, loaded and passed, else hidden.
    void _setOnly(int x, int y, int width, int height, int reload_sec) override;
    /// _setOnly, then loads at once if never loaded, failed, or due (timerCnt >= reload_sec).
    virtual void _set(int x, int y, int width, int height, int reload_sec);

    // The placement family: banners 100 units high at an edge of the stage ("Stage") or of
    // what the screen shows ("Display"); the first of each pair loads (_set), the second
    // only places (_setOnly).
    virtual void _setStageHeader(int reload_sec);
    virtual void _setOnlyStageHeader(int reload_sec);
    virtual void _setStageFotter(int reload_sec);
    virtual void _setOnlyStageFotter(int reload_sec);
    virtual void _setDisplayHeader(int reload_sec);
    virtual void _setOnlyDisplayHeader(int reload_sec);
    virtual void _setDisplayFotter(int reload_sec);
    virtual void _setOnlyDisplayFotter(int reload_sec);
    virtual void _setDisplayFotter2(int reload_sec);
    virtual void _setDisplayBanner(int y, int reload_sec);
    virtual void _setOnlyDisplayBanner(int y, int reload_sec);

    /// Loads a fresh advert.
    virtual void _reload();
    /// The owner wants the slot shown / no longer wants it.
    void _start() override;
    void _stop() override;
    /// Interruption (suspension, a full-screen overlay): hide and stop the timer; and its end.
    virtual void _chudan();
    virtual void _onActive();

    /// A title that marks a failed page: empty, or containing "404", "Not" or "ページが"
    /// (case-sensitive, inside words too).
    [[nodiscard]] static bool isFailedTitle(const std::string& title);
    /// The runtime version in a packaging descriptor: the last "/"-part of its namespace, cut
    /// to an integer ("…/3.9" gives 3); 0 when it cannot be read.
    [[nodiscard]] static int runtimeVersion(const std::string& descriptor);

    std::shared_ptr<platform::WebView> webView;
    AdHost& oya;
    platform::Stage* target_stage = nullptr;
    int AdNo = 0;
    std::string adUrl;
    std::string adUrl_ram;
    int adX = 0, adY = 0, adW = 0, adH = 0;
    int reload_sec = 0;
    int reload_sec_ng = 10;
    int ngFlg = 99;
    int compFlg = 0;
    int StartFlg = 0;
    int timerFlg = 0;
    int timerCnt = 0;
    long long timeStamp = 0;

  protected:
    // The web view's events.
    void onConmplete(const std::string& title);
    void onWebViewError();
    void onWebViewLocChanging(platform::WebView::LocationChange& change);
    void onTimer();

  private:
    struct Banner {
        int x, y, width;
    };
    enum class Edge { StageHeader, StageFotter, DisplayHeader, DisplayFotter, DisplayFotter2, DisplayBanner };
    [[nodiscard]] Banner banner(Edge edge, int y = 0) const;
    void load();
    void show();
    void hide();
    void startTimer();
    void stopTimer();

    platform::Timers::Id m_timer = 0;
    bool m_hasTimer = false;    // created at the first _start, then reused
    bool m_interrupted = false; // between _chudan and the next _start or _onActive
    std::string m_passedRam;    // the address of the last page that passed (what a refresh leaves on screen)
};

} // namespace vako
