// The SDL window and its renderer, and where the 640 x 960 canvas sits in it. The canvas is
// shown whole, as large as fits, centred (our own letterbox, not SDL's logical size, so that
// what the game draws outside the canvas shows in the margins).
#pragma once

#include "platform/stage.hpp"

#include <SDL.h>
#include <string>

namespace vako::platform::sdl {

/// Which renderer a window gets. Auto: the accelerated one, unless it is a software
/// rasteriser behind OpenGL (a machine without a GPU: a virtual machine, a remote desktop,
/// Xvfb), where SDL's own software renderer is faster and lighter for this game.
enum class RendererChoice { Auto, Software, Accelerated };

/// The choice VAKO_RENDERER asks for ("software", "accelerated"; anything else or unset: Auto).
RendererChoice rendererChoiceFrom(const char* value);
/// Whether an OpenGL renderer string names a software rasteriser (llvmpipe, softpipe, swrast).
bool isSoftwareRasteriser(const std::string& glRenderer);

struct WindowOptions {
    bool headless = false; ///< offscreen video driver and the software renderer
    int width = 0;         ///< 0: headless 640, window fits the desktop
    int height = 0;        ///< 0: headless 960, window fits the desktop
    std::string title = "vako";
    RendererChoice renderer = RendererChoice::Auto; ///< ignored headless (always software)
};

class SdlWindow {
  public:
    /// SDL's video subsystem must be initialised. Throws std::runtime_error on failure.
    explicit SdlWindow(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    [[nodiscard]] SDL_Window* window() const { return m_window; }
    [[nodiscard]] SDL_Renderer* renderer() const { return m_renderer; }
    [[nodiscard]] bool software() const { return m_software; }
    /// One line saying which renderer was chosen and why (empty headless).
    [[nodiscard]] const std::string& rendererNote() const { return m_rendererNote; }

    /// Output size in pixels (larger than the window size on high-density screens).
    void outputSize(int& w, int& h) const;
    /// The letterbox for the current output size.
    [[nodiscard]] StageScale view() const;
    /// A mouse event position (window coordinates) in canvas units.
    [[nodiscard]] Point toCanvas(int windowX, int windowY) const;
    /// Resizes the window (the headless tests use this as a user would drag the frame).
    void resize(int w, int h);
    /// Switches between the window and the whole screen (F11); the letterbox follows the
    /// output size either way.
    void toggleFullscreen();
    [[nodiscard]] bool fullscreen() const;

  private:
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    bool m_software = false;
    std::string m_rendererNote;
};

} // namespace vako::platform::sdl
