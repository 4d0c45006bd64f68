#include "platform/net/system_browser.hpp"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace vako::platform::net {

namespace {
// An address as it may appear in a log line: printable, and short.
std::string printable(const std::string& s) {
    // Control bytes become '?', so a line break in an address cannot split the log line.
    std::string out;
    for (unsigned char c : s.substr(0, 200))
        out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    return out;
}
} // namespace

XdgBrowser::XdgBrowser(LogSink* log, std::string program) : m_log(log), m_program(std::move(program)) {}

XdgBrowser::~XdgBrowser() {
    poll();
}

bool XdgBrowser::open(const std::string& url) {
    poll();
    if (!isWebAddress(url)) {
        if (m_log) m_log->line("browser: refused " + printable(url));
        return false;
    }
    std::string prog = m_program;
    std::string arg = url;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // The browser gets the standard three and nothing else of ours: not the window system's
    // socket, the transfers' sockets or the open font and save files.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    const int err = posix_spawnp(&pid, prog.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) {
        if (m_log) m_log->line("browser: cannot start " + prog + ": " + std::strerror(err));
        return false;
    }
    m_children.push_back(pid);
    return true;
}

void XdgBrowser::poll() {
    std::erase_if(m_children, [](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        // waitpid gives 0 for a child still running, which stays listed; ECHILD means there is
        // nothing left to reap.
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

} // namespace vako::platform::net
