// The browser platform: owns every platform service (canvas renderer, clocks, timers, device,
// sound, clip library, stage, HTTP, web views, the browser's tabs) and runs the game from the
// page's animation frames, one thread as on the desktop.
//
// One animation frame: fire due timers, deliver finished transfers, then run and draw at most
// one game frame when one is due on the 24 fps schedule (the frame pacer it shares with the desktop). Input
// and page notices arrive from the page between animation frames and are handled at once. A
// hidden page gets no animation frames: it is suspended (frame rate 0) until shown again.
#pragma once

#include "platform/browser/browser_audio.hpp"
#include "platform/browser/browser_net.hpp"
#include "platform/browser/canvas_renderer.hpp"
#include "platform/frame_pacer.hpp"
#include "platform/platform.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vako::platform::browser {

/// Milliseconds since the page started (monotonic) and the wall clock.
class PageClock final : public Clock {
  public:
    [[nodiscard]] std::int64_t nowMs() const override;
    [[nodiscard]] std::int64_t unixMs() const override;
};

class PageDevice final : public Device {
  public:
    [[nodiscard]] int screenWidth() const override;
    [[nodiscard]] int screenHeight() const override;
    [[nodiscard]] std::string osName() const override { return "Web"; }
    [[nodiscard]] std::string maker() const override { return "Web browser"; }
    void setKeepAwake(bool awake) override;
    void exitApp(int code) override { m_exit = code; }
    void setNotices(AppNotices notices) override { m_notices = std::move(notices); }
    [[nodiscard]] const AppNotices& notices() const { return m_notices; }
    [[nodiscard]] std::optional<int> exitRequested() const { return m_exit; }

  private:
    AppNotices m_notices;
    std::optional<int> m_exit;
};

/// Pointer events from the page, in canvas pixels.
enum class PointerKind { Down = 0, Move = 1, Up = 2, Leave = 3 };

class BrowserApp {
  public:
    BrowserApp();
    ~BrowserApp();
    BrowserApp(const BrowserApp&) = delete;
    BrowserApp& operator=(const BrowserApp&) = delete;

    Platform& platform() { return m_platform; }
    /// Hands the loop to the page's animation frames; returns at once.
    void start();
    /// One animation frame of the page.
    void pass();
    void pointer(PointerKind kind, double px, double py);
    void visibility(bool visible);

    /// "scale offsetX offsetY" of the letterbox in canvas pixels.
    [[nodiscard]] std::string viewText() const {
        return std::to_string(m_view.scale) + " " + std::to_string(m_view.offsetX) + " " +
               std::to_string(m_view.offsetY);
    }
    /// The page's canvas in canvas units (the letterboxed 640 x 960 and its margins).
    [[nodiscard]] Rect windowInCanvas() const {
        const Point a = m_view.toCanvas(0, 0), b = m_view.toCanvas(m_outW, m_outH);
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    /// The running app (the page's callbacks reach it here).
    static BrowserApp* current();

  private:
    void render();

    PageClock m_clock;
    std::unique_ptr<CanvasRenderer> m_renderer;
    std::unique_ptr<PageDevice> m_device;
    std::unique_ptr<Timers> m_timers;
    std::unique_ptr<BrowserAudio> m_audio;
    std::unique_ptr<ClipLibrary> m_clips;
    std::shared_ptr<Stage> m_stage;
    std::unique_ptr<FetchHttp> m_http;
    std::unique_ptr<FrameWebViews> m_webViews;
    std::unique_ptr<TabBrowser> m_browser;
    Platform m_platform;
    FramePacer m_pacer;
    bool m_pointerDown = false;
    bool m_suspended = false;
    long m_frames = 0;
    StageScale m_view;
    int m_outW = 0, m_outH = 0;
};

} // namespace vako::platform::browser
