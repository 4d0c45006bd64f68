// The reference advert server, on 127.0.0.1 only.
//   adserver [--port N] [--slow N] [--title 404|pagega|empty] [--oversized] [--loop]
//            [--garbage] [--adnet] [--push STATUS] [--nested] [--spanbomb] [--picturebomb]
//            [--styleloop] [--trickle]
//            [--root DIR]
// --root also serves the files of DIR at "/" (the browser build's site: build/web/site).
// While running, the same switches are set with /_switch?slow=3&title=404 (and ?refuse=N
// closes the port for N seconds, ?clear=1 ends every fault).
#include "ad_server.hpp"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) {
    g_stop = 1;
}
} // namespace

int main(int argc, char** argv) {
    int port = 8731;
    vako::adserver::Faults faults;
    std::string root;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (!arg.starts_with("--")) {
            std::fprintf(stderr, "adserver: unexpected %s\n", arg.c_str());
            return 2;
        }
        arg = arg.substr(2);
        const bool takesValue = arg == "port" || arg == "root" || arg == "slow" || arg == "title" || arg == "push";
        const std::string value = takesValue && i + 1 < argc ? argv[++i] : "";
        if (arg == "port") {
            port = std::atoi(value.c_str());
        } else if (arg == "root") {
            root = value;
        } else if (!vako::adserver::applySwitch(faults, arg, value)) {
            std::fprintf(stderr, "adserver: unknown switch --%s\n", arg.c_str());
            return 2;
        }
    }
    vako::adserver::AdServer server;
    server.setFaults(faults);
    if (!root.empty()) server.setStaticRoot(root);
    if (server.start(port) < 0) {
        std::fprintf(stderr, "adserver: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::fprintf(stderr, "adserver: listening on %s\n", server.origin().c_str());
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!g_stop)
        pause();
    server.stop();
    return 0;
}
