/*
 * Answers size and platform queries by asking SDL afresh on each call, so a resized window shows
 * in the next call without any notification. The keep-awake flag is stored beside SDL's own switch
 * so that it can be read back.
 */
#include "platform/sdl/sdl_device.hpp"

#include "platform/stage.hpp"

namespace vako::platform::sdl {

namespace {
// The drawable size in pixels, which differs from the window size on high-density screens.
void pixelSize(SDL_Window* window, int& w, int& h) {
    w = CANVAS_WIDTH;
    h = CANVAS_HEIGHT;
    if (!window) return;
    // Without a renderer, or when its query fails, the window's own size stands in.
    if (SDL_Renderer* r = SDL_GetRenderer(window); r && SDL_GetRendererOutputSize(r, &w, &h) == 0) return;
    SDL_GetWindowSize(window, &w, &h);
}
} // namespace

int SdlDevice::screenWidth() const {
    int w, h;
    pixelSize(m_window, w, h);
    return w;
}

int SdlDevice::screenHeight() const {
    int w, h;
    pixelSize(m_window, w, h);
    return h;
}

std::string SdlDevice::osName() const {
    return SDL_GetPlatform();
}

std::string SdlDevice::maker() const {
    return std::string(SDL_GetPlatform()) + " desktop";
}

void SdlDevice::setKeepAwake(bool awake) {
    m_keepAwake = awake;
    if (awake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

} // namespace vako::platform::sdl
