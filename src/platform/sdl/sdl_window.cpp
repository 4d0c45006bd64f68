#include "platform/sdl/sdl_window.hpp"

#include <SDL_opengl.h>
#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <link.h>
#include <set>
#include <stdexcept>

namespace vako::platform::sdl {

RendererChoice rendererChoiceFrom(const char* value) {
    if (!value) return RendererChoice::Auto;
    if (std::strcmp(value, "software") == 0) return RendererChoice::Software;
    if (std::strcmp(value, "accelerated") == 0) return RendererChoice::Accelerated;
    return RendererChoice::Auto;
}

bool isSoftwareRasteriser(const std::string& glRenderer) {
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (glRenderer.find(name) != std::string::npos) return true;
    return false;
}

namespace {

// Whether the system shows any graphics device (a render node or a card).
bool anyGpu() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return false;
}

std::set<std::string> loadedModules() {
    std::set<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::set<std::string>*>(out)->insert(info->dlpi_name);
            return 0;
        },
        &names);
    return names;
}

// The OpenGL renderer string of this display, from a context on a hidden window of its own
// (empty when there is no OpenGL). The libraries the look loaded stay mapped to the end: the
// GL driver keeps allocations for the process's life, and once unloaded they can no longer
// be told apart from the game's own leaks.
std::string openGlRenderer() {
    const std::set<std::string> before = loadedModules();
    if (SDL_GL_LoadLibrary(nullptr) != 0) return {};
    std::string name;
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (probe) {
        if (SDL_GLContext gl = SDL_GL_CreateContext(probe)) {
            using GetString = const GLubyte*(APIENTRY*)(GLenum);
            auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            const GLubyte* text = getString ? getString(GL_RENDERER) : nullptr;
            if (text) name = reinterpret_cast<const char*>(text);
            SDL_GL_DeleteContext(gl);
        }
        SDL_DestroyWindow(probe);
    }
    for (const std::string& m : loadedModules())
        if (!before.count(m)) dlopen(m.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    SDL_GL_UnloadLibrary();
    return name;
}

} // namespace

SdlWindow::SdlWindow(const WindowOptions& options) {
    int w = options.width, h = options.height;
    if (w <= 0 || h <= 0) {
        w = CANVAS_WIDTH;
        h = CANVAS_HEIGHT;
        SDL_Rect usable;
        if (!options.headless && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
            // A portrait window as tall as fits, at most the canvas size.
            h = std::clamp(usable.h * 9 / 10, 240, CANVAS_HEIGHT);
            w = h * CANVAS_WIDTH / CANVAS_HEIGHT;
        }
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    m_window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!m_window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(m_window, 160, 240);
    if (!options.headless) {
        bool accelerated = options.renderer != RendererChoice::Software;
        if (options.renderer == RendererChoice::Software) {
            m_rendererNote = "software (VAKO_RENDERER)";
        } else if (options.renderer == RendererChoice::Accelerated) {
            m_rendererNote = "accelerated (VAKO_RENDERER)";
        } else if (!anyGpu()) {
            // Nothing but a rasteriser could draw here: not worth loading one to ask it.
            accelerated = false;
            m_rendererNote = "software (no GPU under /dev/dri)";
        } else if (const std::string gl = openGlRenderer(); isSoftwareRasteriser(gl)) {
            accelerated = false;
            m_rendererNote = "software (OpenGL here is " + gl + ")";
        }
        if (accelerated) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED);
        if (accelerated && m_renderer && m_rendererNote.empty()) {
            SDL_RendererInfo info;
            m_rendererNote = std::string("accelerated (") +
                             (SDL_GetRendererInfo(m_renderer, &info) == 0 ? info.name : "?") + ")";
        }
        if (!m_renderer && m_rendererNote.empty()) m_rendererNote = "software (no accelerated renderer)";
    }
    if (!m_renderer) {
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
        m_software = true;
    }
    if (!m_renderer) {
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
