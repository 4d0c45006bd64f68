// Drives the desktop platform without a screen, for tests and benchmarks: SDL's offscreen
// video driver, the software renderer, a ManualClock moved one frame (1000/24 ms) per step,
// a scripted pointer at canvas coordinates (sent through SDL as mouse events, so the window
// mapping is exercised), and frame captures as PNG.
#pragma once

#include "platform/sdl/asset_dir.hpp"
#include "platform/sdl/clocks.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/sdl/svg_raster.hpp"

#include <cstdint>
#include <filesystem>
#include <string>

namespace vako::platform::sdl {

struct HeadlessOptions {
    int width = CANVAS_WIDTH;
    int height = CANVAS_HEIGHT;
    std::filesystem::path assetsDir = findAssetsDir();
    std::filesystem::path storageDir; ///< empty: a fresh temporary directory
    Audio* audio = nullptr;           ///< null: sounds play silently; else this (not owned)
    /// Rasterise undrawn pictures ahead as the window does (off by default: tests stay lean).
    bool prepareAhead = false;
    /// Raster workers (see AppOptions); 0, the default, rasterises at once so that every frame
    /// and snapshot is exact.
    int rasterThreads = 0;
    /// Draw each frame (off: frames run undrawn, for simulations; capture() still draws).
    bool draw = true;
    /// What "opens the browser": a program that does nothing, so that no test opens a window.
    std::string browserProgram = "true";
};

class Headless {
  public:
    explicit Headless(HeadlessOptions options = {});
    ~Headless();

    SdlApp& app() { return *m_app; }
    Platform& platform() { return m_app->platform(); }
    Stage& stage() { return m_app->stage(); }
    ManualClock& clock() { return m_clock; }

    /// Moves the clock on one frame period at a time and runs a loop pass after each; with
    /// the frame rate above 0 every step renders one frame. Returns frames rendered.
    long step(int frames = 1);
    /// Moves the clock by `ms` and runs one pass (timers due fire; a frame if one is due).
    void advance(std::int64_t ms);

    /// The pointer at canvas coordinates, delivered on the next pass (step or advance(0)).
    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);
    /// Press and release at one point, delivered at once.
    void tap(double x, double y);
    /// Delivers queued events (and due timers) without moving the clock.
    void flush() { advance(0); }

    /// Waits until every picture queued for the raster workers is made and uploaded.
    void finishRasters() { m_app->renderer().finishPending(); }

    /// Resizes the window as a user would.
    void resize(int w, int h);

    /// Renders the stage as it is now and returns the output pixels (ARGB8888).
    SurfacePtr capture();
    /// capture() written as PNG; throws std::runtime_error on failure.
    void savePng(const std::filesystem::path& file);
    /// One pixel of a capture as 0xAARRGGBB.
    static std::uint32_t pixel(SDL_Surface* surface, int x, int y);

  private:
    void pushMouse(Uint32 type, double x, double y);
    std::filesystem::path m_tempDir;
    ManualClock m_clock;
    std::unique_ptr<SdlApp> m_app;
    std::int64_t m_stepIndex = 0; // frame periods stepped, for exact 1000/24 ms steps
};

} // namespace vako::platform::sdl
