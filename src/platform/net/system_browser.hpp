// Opens addresses in the user's browser through xdg-open, started with posix_spawnp and an
// argument vector (no shell ever sees the address), with no descriptor but the standard three.
// Only http and https addresses are opened; anything else is refused and logged. Finished
// children are reaped on the next open or poll.
#pragma once

#include "platform/services.hpp"
#include "platform/web.hpp"

#include <string>
#include <sys/types.h>
#include <vector>

namespace vako::platform::net {

class XdgBrowser : public SystemBrowser {
  public:
    /// `program` is looked up on PATH (tests pass a recorder of their own).
    explicit XdgBrowser(LogSink* log = nullptr, std::string program = "xdg-open");
    ~XdgBrowser() override;
    bool open(const std::string& url) override;
    /// Reaps children that have ended.
    void poll();

  private:
    LogSink* m_log;
    std::string m_program;
    std::vector<pid_t> m_children;
};

} // namespace vako::platform::net
