// The desktop platform: owns every platform service (window, renderer, clocks, timers, device,
// sound, clip library, stage, storage directory) and runs the main loop on one thread.
//
// One pass of the loop: wait for input until the next frame or timer is due, handle every
// pending event (pointer, window notices), fire due timers, run the loop tasks, then render at
// most one frame if one is due (frame k of a schedule is due at base + k * 1000 / fps, so the
// pace does not drift). With the frame rate at 0 nothing is drawn and the loop sleeps in
// SDL_WaitEventTimeout until an event or a timer. When a frame leaves enough time before the
// next, one picture that sits in the tree undrawn (hidden, or on another frame of its clip) is
// rasterised ahead, so that showing it later does not stall a frame (of a stopped clip, only
// its next frame's); with raster workers, several are queued for them after every frame. So
// are the first frame's pictures of a scene the stage says comes next (Stage::prepareAhead),
// whose definitions are read one a pass. Pictures that nothing in the tree can show any more (a scene that
// ended) are released two seconds after they were last drawn; the tree is walked for that only when its top
// changed or an unseen picture is not one the last walk found, and a picture that leaves the tree otherwise
// waits for the picture budget.
#pragma once

#include "platform/frame_pacer.hpp"
#include "platform/net/curl_http.hpp"
#include "platform/net/system_browser.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/asset_dir.hpp"
#include "platform/sdl/clocks.hpp"
#include "platform/sdl/sdl_device.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "platform/sdl/sdl_webviews.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "platform/storage/StorageLock.hpp"

#include <SDL.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace vako::platform::sdl {

struct AppOptions {
    bool headless = false;
    int width = 0, height = 0; ///< window size; 0 picks one (headless: 640 x 960)
    std::filesystem::path assetsDir = findAssetsDir();
    std::filesystem::path storageDir; ///< empty: $XDG_DATA_HOME/vako or ~/.local/share/vako
    const Clock* clock = nullptr;     ///< null: the steady clock; tests pass a ManualClock
    bool sound = true;                ///< false: silent sounds (headless tests)
    Audio* audio = nullptr;           ///< a sound service to use instead (not owned; tests' recorders)
    std::string title = "vako";
    std::string browserProgram = "xdg-open"; ///< what opens addresses in the user's browser
    bool prepareAhead = true;                ///< rasterise undrawn pictures of the tree in spare time
    /// Workers that rasterise pictures off the frame loop; 0 rasterises on it, at once (the
    /// frames are then exact, as tests want), -1 picks a number for the machine.
    int rasterThreads = -1;
    /// Draw each frame. Off, the frames still run (clips, scripts, timers), nothing is drawn:
    /// for simulations that only want the game's course; capture() still draws on demand.
    bool draw = true;
    /// Hold the storage directory's lock while running (one copy per save); the constructor
    /// throws storage::StorageBusy, before any window opens, when another copy holds it.
    bool lockStorage = true;
    /// Which renderer the window gets (the game passes VAKO_RENDERER's).
    RendererChoice renderer = RendererChoice::Auto;
};

/// Keeps SDL (video, events, timer) and SDL_ttf initialised while alive.
class SdlLibraries {
  public:
    explicit SdlLibraries(bool headless);
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;
};

class SdlApp {
  public:
    /// Throws std::runtime_error when SDL, the window or the fonts cannot be set up.
    explicit SdlApp(AppOptions options = {});
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    /// Everything the game receives.
    Platform& platform() { return m_platform; }

    /// Frames a picture that nothing in the tree can show any more is kept after its last draw.
    static constexpr long RELEASE_IDLE_FRAMES = 48;

    /// Runs passes until the program is asked to end; returns the exit code.
    int run();
    /// One pass of the loop, waiting at most `maxWaitMs` for input (-1: as long as nothing is
    /// due). Returns false once the program should end.
    bool pass(std::int64_t maxWaitMs = -1);
    /// Handles one SDL event as the loop does.
    void handleEvent(const SDL_Event& event);
    /// Draws the stage as it is now and presents it (no frame pass).
    void render();

    /// A task run on every pass of the loop (network polling and the like).
    void addLoopTask(std::function<void()> task) { m_tasks.push_back(std::move(task)); }
    /// Replaces the wait between passes; `wait(event, ms)` returns true when it filled `event`.
    /// Tests use it to move a fake clock instead of sleeping.
    void setWaiter(std::function<bool(SDL_Event&, std::int64_t)> wait) { m_wait = std::move(wait); }

    [[nodiscard]] bool exiting() const { return m_exiting; }
    [[nodiscard]] int exitCode() const { return m_exitCode; }
    [[nodiscard]] long framesRendered() const { return m_frames; }
    /// Canvas units the view moves per notch of the mouse wheel.
    static constexpr double WHEEL_STEP = 60;

    Stage& stage() { return *m_stage; }
    ClipLibrary& clips() { return *m_clips; }
    Timers& timers() { return *m_timers; }
    SdlDevice& device() { return *m_device; }
    SdlWindow& window() { return *m_window; }
    SdlRenderer& renderer() { return *m_renderer; }
    net::CurlHttp& http() { return *m_http; }
    SdlWebViews& webViews() { return *m_webViews; }
    FramePacer& pacer() { return m_pacer; }
    [[nodiscard]] const Clock& clock() const { return *m_clock; }

  private:
    [[nodiscard]] std::int64_t waitMs() const;
    void prepareAhead();
    /// Reads one definition of the scene the stage prepares, queueing its first frame's pictures.
    void readNextSceneDefinition();
    void requestExit(int code);
    void setWindowIcon();
    void releaseUnshown();
    void releaseLeftScene();
    /// Frees the rasters nothing in the tree (whose top is `top`) can show, idle `idleFrames` or more.
    void releaseNotInTree(std::size_t top, long idleFrames);

    AppOptions m_options;
    SdlLibraries m_libraries;
    std::filesystem::path m_storageDir;
    std::unique_ptr<storage::StorageLock> m_lock; // released after everything else is gone
    SteadyClock m_steady;
    const Clock* m_clock;
    std::unique_ptr<SdlWindow> m_window;
    std::unique_ptr<SdlRenderer> m_renderer;
    std::unique_ptr<SdlDevice> m_device;
    std::unique_ptr<Timers> m_timers;
    std::unique_ptr<Audio> m_audio;
    std::unique_ptr<ClipLibrary> m_clips;
    std::shared_ptr<Stage> m_stage;
    std::unique_ptr<net::CurlHttp> m_http;
    std::unique_ptr<net::XdgBrowser> m_browser;
    std::unique_ptr<SdlWebViews> m_webViews;
    InputNotices m_input;
    Platform m_platform;
    FramePacer m_pacer;
    std::vector<std::function<void()>> m_tasks;
    std::function<bool(SDL_Event&, std::int64_t)> m_wait;
    bool m_exiting = false;
    int m_exitCode = 0;
    long m_frames = 0;
    bool m_pointerDown = false;
    bool m_pointerOnWeb = false;           // the press went to a web view, and so do its moves and release
    bool m_redraw = false;                 // the window needs drawing though no frame is due
    std::vector<std::string> m_toPrepare;  // pictures in the tree not yet rasterised
    std::vector<std::string> m_nextScene;  // pictures of the next scene's first frame to make
    std::vector<std::string> m_defsToRead; // definitions of the next scene not read yet
    std::unordered_set<std::string> m_defsRead;
    unsigned long m_preparingCount = 0; // the stage's preparingCount() they came from
    long m_lastSurvey = -1000;          // frame of the last look for them
    std::size_t m_trimmedAt = 0;        // the renderer's uploadedBytes at the last trim
    long m_trimAfter = -1;              // frame after which freed rasters' pages go back
    static constexpr std::size_t TRIM_AFTER_UPLOADS = std::size_t(16) << 20;
    long m_lastRelease = 0;                   // frame of the last look for pictures nothing shows
    std::unordered_set<std::string> m_inTree; // pictures the tree could show at the last walk
    std::size_t m_treeTop = 0;                // treeTop() at the last walk
};

} // namespace vako::platform::sdl
