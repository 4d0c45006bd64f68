/*
 * Starts child programs, polls them to their end, and drives a private Xvfb display whose windows
 * it lists, captures and sends input to. Process, runToEnd and XServer share spawn for starting
 * and waitpid for collecting, mostly with waitFor repeating the check until a deadline. XServer
 * looks at windows over one Xlib connection opened in its constructor, while input goes through a
 * fresh xdotool process per call. Captures from shot can be scored against each other by alike.
 */
#include "real/real_session.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace vako::real {

bool waitFor(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        // The condition is tested before the deadline, so it runs at least once even with zero
        // seconds, and once more after the last sleep.
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "vako-real-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so it needs the string's own writable
    // buffer.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    path = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path, ec);
}

namespace {

// Returns as soon as the child is started; the caller must reap the pid. A null env hands on this
// process's environment, otherwise the child gets exactly the listed strings.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>* env, const fs::path& log,
            int extraFd = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Appending lets several children share a log, as successive xdotool calls do.
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // File actions run in order: descriptor 1 must already be the log when it is copied to 2.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // The copy on 3 has no close-on-exec flag, so it survives into the child while the original
    // descriptor closes.
    if (extraFd >= 0) posix_spawn_file_actions_adddup2(&actions, extraFd, 3);
    std::vector<char*> args;
    // The loop must go by reference: the pointers borrow the caller's strings, and a copy would be
    // gone before the spawn.
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    if (env) {
        for (const auto& e : *env)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
    }
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env ? envp.data() : environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so rc is what strerror gets, not errno.
    if (rc != 0) throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(rc));
    return pid;
}

// Follows the shell's convention: exit(3) gives 3, death by SIGKILL (9) gives 137.
std::optional<int> statusOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return std::nullopt;
}

} // namespace

Process::Process(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                 const fs::path& log)
    : m_log(log) {
    std::vector<std::string> e;
    for (const auto& [k, v] : env)
        e.push_back(k + "=" + v);
    m_pid = spawn(argv, &e, log);
}

Process::~Process() {
    // running() also reaps a child that has already ended, so the kill goes out only while the pid
    // still belongs to this child.
    if (running()) {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
}

bool Process::running() {
    // A stored status means the child was reaped. Its pid may since have been reused, so it must
    // not be waited on again.
    if (m_status) return false;
    int status = 0;
    const pid_t r = ::waitpid(m_pid, &status, WNOHANG);
    if (r == m_pid) {
        m_status = statusOf(status);
        // m_status doubles as the "reaped" mark, so it must hold some value from here on.
        if (!m_status) m_status = -1;
        return false;
    }
    // Zero means the child is there and has not ended; an error (-1) counts as not running.
    return r == 0;
}

void Process::signal(int sig) {
    if (running()) ::kill(m_pid, sig);
}

std::optional<int> Process::waitExit(double seconds) {
    if (!waitFor([this] { return !running(); }, seconds)) return std::nullopt;
    // Filled in by the running() call that ended the wait.
    return m_status;
}

std::string Process::output() const {
    // Reads the log as it stands, so it also works while the program still runs.
    std::ifstream in(m_log);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

namespace {
// Fields of /proc/PID/stat after the command's closing parenthesis: state, ppid, ...
bool statOf(pid_t pid, char& state, pid_t& parent) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return false;
    // The command may itself contain spaces and parentheses, so the last ')' is sought: "42 (a) b)
    // S 1" yields state S and parent 1.
    const auto close = line.rfind(')');
    if (close == std::string::npos) return false;
    std::istringstream rest(line.substr(close + 1));
    return bool(rest >> state >> parent);
}
} // namespace

std::vector<pid_t> childrenOf(pid_t pid) {
    std::vector<pid_t> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/proc", ec)) {
        const std::string name = e.path().filename().string();
        // Process folders have all-digit names; this check also keeps std::stol from being given
        // anything else.
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        char state = 0;
        pid_t parent = 0;
        // A process may end between the listing and this read; statOf then fails and the entry is
        // skipped.
        if (statOf(pid_t(std::stol(name)), state, parent) && parent == pid)
            out.push_back(pid_t(std::stol(name)));
    }
    return out;
}

bool alive(pid_t pid) {
    char state = 0;
    pid_t parent = 0;
    // A zombie keeps its stat file until its parent reaps it, so the file's existence alone is not
    // enough.
    return statOf(pid, state, parent) && state != 'Z' && state != 'X';
}

int runToEnd(const std::vector<std::string>& argv, const fs::path& log, double seconds) {
    const pid_t pid = spawn(argv, nullptr, log);
    int status = 0;
    std::optional<int> code;
    waitFor(
        [&] {
            // Reaps the child on the poll that finds it ended, which leaves code set and skips the
            // kill below.
            if (::waitpid(pid, &status, WNOHANG) != pid) return false;
            code = statusOf(status);
            return true;
        },
        seconds);
    // The deadline passed with the child unreaped: it is killed and collected, and -1 is returned.
    if (!code) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return -1;
    }
    return *code;
}

double alike(const Shot& a, const Shot& b, Rect r, int tolerance) {
    if (a.width != b.width || a.height != b.height) return 0;
    // Clips the rectangle to the image: x = -5 with w = 20 compares columns 0 to 14.
    const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
    const int x1 = std::min(a.width, r.x + r.w), y1 = std::min(a.height, r.y + r.h);
    long same = 0, all = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t p = a.at(x, y), q = b.at(x, y);
            bool near = true;
            // Visits blue, green and red in turn. With tolerance 40, blue values 0x30 and 0x60
            // differ by 48, so the pixel does not count.
            for (int shift = 0; shift <= 16; shift += 8) {
                const int d = int((p >> shift) & 0xff) - int((q >> shift) & 0xff);
                if (d > tolerance || d < -tolerance) near = false;
            }
            same += near;
            ++all;
        }
    }
    // A rectangle wholly outside the image compares no pixels and scores 0, not a match.
    return all ? double(same) / double(all) : 0;
}

XServer::XServer() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    // -displayfd: the server picks a free display number and writes it once it accepts clients.
    m_pid = spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"},
                  nullptr, m_logs.path / "xvfb.log", fds[1]);
    ::close(fds[1]);
    std::string number;
    // The parent's write end is closed by now, so a server that dies early causes end of file and
    // ends the loop without using up the timeout.
    pollfd p{fds[0], POLLIN, 0};
    // The number may arrive in pieces; only the newline shows that it is complete.
    while (number.find('\n') == std::string::npos && ::poll(&p, 1, 60000) == 1) {
        char buf[16];
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        number.append(buf, std::size_t(n));
    }
    ::close(fds[0]);
    if (number.find('\n') == std::string::npos) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        throw std::runtime_error("Xvfb did not start (is the package xvfb installed?)");
    }
    // "7\n" becomes the display name ":7".
    number.resize(number.find('\n'));
    std::ostringstream name;
    name << ':' << number;
    m_name = name.str();
    m_dpy = XOpenDisplay(m_name.c_str());
    if (!m_dpy) throw std::runtime_error("cannot open display " + m_name);
}

XServer::~XServer() {
    // The connection closes before the server is stopped, because Xlib's default handler exits the
    // whole process when a connection breaks.
    if (m_dpy) XCloseDisplay(m_dpy);
    ::kill(m_pid, SIGTERM);
    int status = 0;
    if (!waitFor([&] { return ::waitpid(m_pid, &status, WNOHANG) == m_pid; }, 20)) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, &status, 0);
    }
}

std::vector<unsigned long> XServer::windows() {
    std::vector<unsigned long> out;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(m_dpy, DefaultRootWindow(m_dpy), &root, &parent, &children, &n)) return out;
    for (unsigned i = 0; i < n; ++i) {
        XWindowAttributes a;
        // Leaves out unmapped windows and InputOnly ones, which have no pixels to read.
        if (XGetWindowAttributes(m_dpy, children[i], &a) && a.map_state == IsViewable &&
            a.c_class == InputOutput)
            out.push_back(children[i]);
    }
    if (children) XFree(children);
    return out;
}

std::vector<unsigned long> XServer::windowsOf(pid_t pid, const std::vector<pid_t>& notOf) {
    const Atom wmPid = XInternAtom(m_dpy, "_NET_WM_PID", False);
    std::vector<unsigned long> out;
    for (unsigned long w : windows()) {
        Atom type;
        int format;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // Stays 0 for a window without a usable _NET_WM_PID; with pid 0 such a window is listed
        // unless notOf contains 0.
        pid_t owner = 0;
        if (XGetWindowProperty(m_dpy, w, wmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                               &data) == Success &&
            data) {
            // Xlib delivers format-32 items as unsigned long, even where that type has 64 bits.
            if (count == 1 && format == 32) owner = pid_t(*reinterpret_cast<unsigned long*>(data));
            XFree(data);
        }
        const bool excluded = std::find(notOf.begin(), notOf.end(), owner) != notOf.end();
        if (pid ? owner == pid : !excluded) out.push_back(w);
    }
    return out;
}

bool XServer::size(unsigned long window, int& w, int& h) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(m_dpy, window, &a)) return false;
    w = a.width;
    h = a.height;
    return true;
}

bool XServer::origin(unsigned long window, int& x, int& y) {
    Window child;
    return XTranslateCoordinates(m_dpy, window, DefaultRootWindow(m_dpy), 0, 0, &x, &y, &child);
}

std::optional<Shot> XServer::shot(unsigned long window) {
    int w = 0, h = 0;
    if (!size(window, w, h) || w <= 0 || h <= 0) return std::nullopt;
    // The window must be viewable and lie within the screen, or the server answers with a BadMatch
    // error.
    XImage* img = XGetImage(m_dpy, window, 0, 0, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
    if (!img) return std::nullopt;
    Shot s;
    s.width = w;
    s.height = h;
    s.px.resize(std::size_t(w) * h);
    // XGetPixel takes care of the image's row padding and byte order; the mask clears everything
    // above the 24 colour bits.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.px[std::size_t(y) * w + x] = std::uint32_t(XGetPixel(img, x, y)) & 0xffffffu;
    XDestroyImage(img);
    return s;
}

void XServer::xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    // Only these two variables are passed, so the input goes to this server and not to the desktop
    // the tests run from.
    std::vector<std::string> env{"DISPLAY=" + m_name,
                                 std::string("PATH=") + (std::getenv("PATH") ?: "/usr/bin")};
    const pid_t pid = spawn(argv, &env, m_logs.path / "xdotool.log");
    int status = 0;
    if (!waitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, 30)) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        throw std::runtime_error("xdotool hung");
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("xdotool failed");
}

void XServer::click(unsigned long window, int x, int y) {
    int ox = 0, oy = 0;
    origin(window, ox, oy);
    // xdotool moves in screen coordinates: pixel (10, 20) of a window at (100, 50) becomes (110,
    // 70).
    xdotool({"mousemove", std::to_string(ox + x), std::to_string(oy + y), "click", "1"});
}

void XServer::wheel(unsigned long window, int x, int y, int clicks) {
    int ox = 0, oy = 0;
    origin(window, ox, oy);
    // X reports the wheel as buttons, 5 for down and 4 for up; clicks = -3 presses button 4 three
    // times.
    xdotool({"mousemove", std::to_string(ox + x), std::to_string(oy + y), "click", "--repeat",
             std::to_string(std::abs(clicks)), "--delay", "30", clicks > 0 ? "5" : "4"});
}

void XServer::key(const std::string& keysym) {
    xdotool({"key", keysym});
}

void XServer::key(unsigned long window, const std::string& keysym) {
    // One xdotool call runs both commands in order, so the focus request precedes the key.
    xdotool({"windowfocus", std::to_string(window), "key", keysym});
}

} // namespace vako::real
