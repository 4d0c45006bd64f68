/*
 * Runs an `SdlApp` under a manual clock, so time moves only through `step` and `advance`, each of
 * which moves the clock before running a loop pass. Pointer calls merely queue SDL events, and a
 * later pass delivers them. `capture` draws the stage directly, without a pass, and reads the
 * pixels back. Without a given storage directory, the object makes a temporary one and removes it
 * at the end.
 */
#include "platform/sdl/headless.hpp"

#include <SDL_image.h>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace vako::platform::sdl {

namespace {
std::filesystem::path makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vako-headless-XXXXXX").string();
    // `mkdtemp` replaces the X characters in place, so `pattern` holds the real directory name
    // afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory");
    return pattern;
}
} // namespace

Headless::Headless(HeadlessOptions options) {
    AppOptions app;
    app.headless = true;
    app.width = options.width;
    app.height = options.height;
    app.assetsDir = options.assetsDir;
    if (options.storageDir.empty()) {
        m_tempDir = makeTempDir();
        app.storageDir = m_tempDir / "data";
    } else {
        app.storageDir = options.storageDir;
    }
    // The app receives a pointer to the member clock, which is declared before `m_app` and
    // therefore outlives it.
    app.clock = &m_clock;
    app.sound = false;
    app.audio = options.audio;
    app.prepareAhead = options.prepareAhead;
    app.rasterThreads = options.rasterThreads;
    app.draw = options.draw;
    app.browserProgram = options.browserProgram;
    m_app = std::make_unique<SdlApp>(app);
    // Time passes only when the test says so.
    m_app->setWaiter([](SDL_Event& event, std::int64_t) { return SDL_PollEvent(&event) == 1; });
}

Headless::~Headless() {
    // The app goes first, so that its storage directory is not removed while it still exists.
    m_app.reset();
    if (!m_tempDir.empty()) {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_tempDir, ec);
    }
}

long Headless::step(int frames) {
    const long before = m_app->framesRendered();
    for (int i = 0; i < frames && !m_app->exiting(); ++i) {
        // Subtracting two rounded-down totals spreads the fraction of 1000/24 without drift: the
        // first steps are 41, 42 and 42 ms, and 24 steps make exactly 1000 ms.
        const std::int64_t from = m_stepIndex * 1000 / 24;
        ++m_stepIndex;
        m_clock.advance(m_stepIndex * 1000 / 24 - from);
        m_app->pass(0);
    }
    return m_app->framesRendered() - before;
}

void Headless::advance(std::int64_t ms) {
    m_clock.advance(ms);
    m_app->pass(0);
}

void Headless::pushMouse(Uint32 type, double x, double y) {
    // Canvas units to window coordinates (output pixels and window points agree headless).
    const Point p = m_app->window().view().toWindow(x, y);
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = SDL_GetWindowID(m_app->window().window());
        e.motion.x = static_cast<Sint32>(std::lround(p.x));
        e.motion.y = static_cast<Sint32>(std::lround(p.y));
        e.motion.state = 0;
    } else {
        e.button.windowID = SDL_GetWindowID(m_app->window().window());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(std::lround(p.x));
        e.button.y = static_cast<Sint32>(std::lround(p.y));
    }
    // SDL copies the event into its queue, so the local one may go out of scope.
    SDL_PushEvent(&e);
}

void Headless::pointerDown(double x, double y) {
    pushMouse(SDL_MOUSEBUTTONDOWN, x, y);
}
void Headless::pointerMove(double x, double y) {
    pushMouse(SDL_MOUSEMOTION, x, y);
}
void Headless::pointerUp(double x, double y) {
    pushMouse(SDL_MOUSEBUTTONUP, x, y);
}

void Headless::tap(double x, double y) {
    pointerDown(x, y);
    // The press gets a pass of its own before the release is queued.
    flush();
    pointerUp(x, y);
    flush();
}

void Headless::resize(int w, int h) {
    m_app->window().resize(w, h);
    flush();
}

SurfacePtr Headless::capture() {
    SdlRenderer& r = m_app->renderer();
    r.setView(m_app->window().view());
    m_app->stage().render(r);
    m_app->webViews().draw(m_app->window().view());
    int w, h;
    m_app->window().outputSize(w, h);
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) throw std::runtime_error(SDL_GetError());
    // The pixels are read before presenting, because SDL leaves the back buffer's contents
    // undefined afterwards.
    if (SDL_RenderReadPixels(m_app->window().renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels,
                             out->pitch) != 0) {
        throw std::runtime_error(std::string("cannot read the frame: ") + SDL_GetError());
    }
    SDL_RenderPresent(m_app->window().renderer());
    return out;
}

void Headless::savePng(const std::filesystem::path& file) {
    SurfacePtr s = capture();
    if (IMG_SavePNG(s.get(), file.c_str()) != 0) {
        throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
    }
}

std::uint32_t Headless::pixel(SDL_Surface* surface, int x, int y) {
    // Points outside the surface read as 0, which cannot be told from a fully transparent black
    // pixel.
    if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) return 0;
    // The pitch is in bytes, so dividing by 4 gives pixels per row; this holds for 32-bit surfaces
    // such as those from `capture`.
    return static_cast<const std::uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x];
}

} // namespace vako::platform::sdl
