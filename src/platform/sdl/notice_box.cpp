#include "platform/sdl/notice_box.hpp"

#include <SDL.h>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace vako::platform::sdl {

namespace {

std::atomic<pid_t> g_boxOwner{0}; // the process showing a box, while it shows one

// In the child SDL forks to draw the box: die with the process that waits for it.
void boxChildDiesWithOwner() {
    const pid_t owner = g_boxOwner.load();
    if (owner == 0) return;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != owner) ::_exit(1); // the owner was gone before the line above
}

bool noScreen() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

} // namespace

void showStartupNotice(const std::string& line, const std::string& text) {
    std::cerr << "vako: " << line << '\n' << std::flush;
    if (noScreen()) return;
    static const bool hooked = ::pthread_atfork(nullptr, nullptr, boxChildDiesWithOwner) == 0;
    (void)hooked;
    // With the video driver up, SDL draws the box through it (on X11 in a child it forks);
    // without, it only tries helper programs a desktop may lack. No signal handlers of SDL's:
    // they would turn SIGTERM into an event that nobody waiting on the box reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    g_boxOwner = ::getpid();
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "vako", text.c_str(), nullptr) != 0)
        std::cerr << "vako: no message box: " << SDL_GetError() << '\n';
    g_boxOwner = 0;
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_NO_SIGNAL_HANDLERS);
}

} // namespace vako::platform::sdl
