// The real program as a player starts it: a private X server (Xvfb), the built executable as a
// process of its own on it, its window's pixels read back through Xlib, and the player's mouse
// and keys as real X input through xdotool. Every wait polls a condition with a generous
// deadline: the suite runs on busy machines.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

using Display = struct _XDisplay;

namespace vako::real {

namespace fs = std::filesystem;

/// Polls `done` every 50 ms until it holds or `seconds` pass; returns whether it held.
bool waitFor(const std::function<bool()>& done, double seconds);

/// A temporary folder, removed with everything in it.
struct TempDir {
    fs::path path;
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

/// A program started with `argv` in `env` (nothing inherited), its output in `log`.
class Process {
  public:
    Process(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
            const fs::path& log);
    ~Process(); ///< kills it (SIGKILL) if it still runs
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    [[nodiscard]] pid_t pid() const { return m_pid; }
    /// Whether it still runs (reaps it when it ended).
    bool running();
    void signal(int sig);
    /// Its exit status once it ended within `seconds`: the exit code, or 128 + the signal.
    std::optional<int> waitExit(double seconds);
    [[nodiscard]] std::string output() const;

  private:
    pid_t m_pid = -1;
    std::optional<int> m_status;
    fs::path m_log;
};

/// The processes whose parent is `pid`.
std::vector<pid_t> childrenOf(pid_t pid);
/// Whether process `pid` exists and is not a zombie.
bool alive(pid_t pid);

/// Runs a program to its end; returns its exit code (-1 when it could not run).
int runToEnd(const std::vector<std::string>& argv, const fs::path& log, double seconds = 300);

/// Pixels of a window, 0x00RRGGBB row by row.
struct Shot {
    int width = 0, height = 0;
    std::vector<std::uint32_t> px;
    [[nodiscard]] std::uint32_t at(int x, int y) const { return px[std::size_t(y) * width + x]; }
};

struct Rect {
    int x, y, w, h;
};

/// Share of the pixels of `r` where `a` and `b` differ by at most `tolerance` per channel.
double alike(const Shot& a, const Shot& b, Rect r, int tolerance = 40);

/// A private X server on a display number it picks itself.
class XServer {
  public:
    XServer(); ///< throws std::runtime_error when Xvfb does not start
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    [[nodiscard]] const std::string& display() const { return m_name; }

    /// The mapped top-level windows of process `pid` (by _NET_WM_PID), or of any process but
    /// the ones in `notOf` when `pid` is 0.
    std::vector<unsigned long> windowsOf(pid_t pid, const std::vector<pid_t>& notOf = {});
    /// Every mapped top-level window.
    std::vector<unsigned long> windows();
    bool size(unsigned long window, int& w, int& h);
    std::optional<Shot> shot(unsigned long window);

    /// A click of the left button at window pixel (x, y), as real X input.
    void click(unsigned long window, int x, int y);
    /// A turn of the mouse wheel (`clicks` > 0 down, < 0 up) with the pointer at (x, y).
    void wheel(unsigned long window, int x, int y, int clicks);
    /// A key (an X keysym name: "Escape", "space", "Return") pressed and released.
    void key(const std::string& keysym);
    /// The same, with the keyboard's focus given to `window` first.
    void key(unsigned long window, const std::string& keysym);

  private:
    void xdotool(const std::vector<std::string>& args);
    bool origin(unsigned long window, int& x, int& y);

    pid_t m_pid = -1;
    std::string m_name;
    Display* m_dpy = nullptr;
    TempDir m_logs;
};

} // namespace vako::real
