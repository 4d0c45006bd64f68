/*
 * Opens a window with a renderer and converts between window coordinates, output pixels and canvas
 * units. Sizes are asked of SDL on each call and not stored, so a resize or a switch to full
 * screen needs no bookkeeping here.
 */
#include "platform/sdl/sdl_window.hpp"

#include <algorithm>
#include <stdexcept>

namespace vako::platform::sdl {

SdlWindow::SdlWindow(const WindowOptions& options) {
    int w = options.width, h = options.height;
    // Both sizes must be given: a width of 800 with height 0 falls back to the defaults for both.
    if (w <= 0 || h <= 0) {
        w = CANVAS_WIDTH;
        h = CANVAS_HEIGHT;
        SDL_Rect usable;
        if (!options.headless && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
            // A portrait window as tall as fits, at most the canvas size.
            h = std::clamp(usable.h * 9 / 10, 240, CANVAS_HEIGHT);
            // A usable height of 1040 gives 936, and so a width of 624.
            w = h * CANVAS_WIDTH / CANVAS_HEIGHT;
        }
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    m_window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!m_window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(m_window, 160, 240);
    if (!options.headless) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED);
    // Reached in headless mode, which skips the attempt above, and when no accelerated renderer
    // can be had.
    if (!m_renderer) {
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
        m_software = true;
    }
    if (!m_renderer) {
        // The destructor does not run when the constructor throws, so the window is released by
        // hand.
        SDL_DestroyWindow(m_window);
        throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        m_software = true;
}

SdlWindow::~SdlWindow() {
    // The renderer draws into the window and so goes first.
    SDL_DestroyRenderer(m_renderer);
    SDL_DestroyWindow(m_window);
}

void SdlWindow::outputSize(int& w, int& h) const {
    if (SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0) SDL_GetWindowSize(m_window, &w, &h);
}

StageScale SdlWindow::view() const {
    int w, h;
    outputSize(w, h);
    return StageScale::fit(w, h);
}

Point SdlWindow::toCanvas(int windowX, int windowY) const {
    int ww, wh, ow, oh;
    SDL_GetWindowSize(m_window, &ww, &wh);
    outputSize(ow, oh);
    // On a 500 wide window with 1000 pixels of output, x 100 becomes pixel 200. A size of zero
    // skips the division.
    const double px = ww > 0 ? windowX * double(ow) / ww : windowX;
    const double py = wh > 0 ? windowY * double(oh) / wh : windowY;
    return view().toCanvas(px, py);
}

void SdlWindow::resize(int w, int h) {
    SDL_SetWindowSize(m_window, w, h);
}

bool SdlWindow::fullscreen() const {
    // SDL's desktop flag includes the plain full screen bit, so either mode counts.
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::toggleFullscreen() {
    // The desktop's own mode: no mode switch, and the margins keep showing the scene around.
    SDL_SetWindowFullscreen(m_window, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

} // namespace vako::platform::sdl
