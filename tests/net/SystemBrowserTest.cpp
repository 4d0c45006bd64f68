// The system browser as the game starts it: the real opener's name looked up on PATH, where a
// fake xdg-open of the test's records what it was given and which descriptors it holds.
#include "platform/net/system_browser.hpp"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vako {
namespace {

namespace fs = std::filesystem;

// The listing is written to ".part" first and renamed last, so an ".args" file exists only once
// both it and its ".fds" partner are complete. `$$` is the shell's process id, which gives each
// start its own file names. For one address the file holds two lines: "1", then the address.
constexpr const char* FAKE_OPENER = R"SH(#!/bin/sh
# Records its arguments (the count first) and the descriptors it was started with.
out="$VAKO_TEST_OPENER_DIR/$$"
{ printf '%s\n' "$#"; for a in "$@"; do printf '%s\n' "$a"; done; } > "$out.part"
ls /proc/self/fd > "$out.fds"
mv "$out.part" "$out.args"
)SH";

// `args` keeps the count the script wrote as its first entry, so one argument makes two entries.
struct Record {
    std::vector<std::string> args;
    std::vector<std::string> fds;
};

// A file that cannot be opened gives an empty list, and the newline at the end of the last line
// adds no empty entry.
std::vector<std::string> lines(const fs::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

struct SystemBrowserTest : ::testing::Test {
    fs::path dir;
    std::string oldPath;
    void SetUp() override {
        // The process id in the name keeps test programs running side by side out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("vako-opener-" + std::to_string(getpid()));
        fs::create_directories(dir / "bin");
        const fs::path opener = dir / "bin" / "xdg-open";
        std::ofstream(opener) << FAKE_OPENER;
        // A PATH search passes over a file without the execute bit and would go on to a real
        // xdg-open.
        fs::permissions(opener, fs::perms::owner_all);
        oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        // The fake's folder goes first so that it wins; the old PATH stays behind it because the
        // script itself needs `ls` and `mv`.
        setenv("PATH", ((dir / "bin").string() + ":" + oldPath).c_str(), 1);
        // The script inherits this variable and finds its output folder through it.
        setenv("VAKO_TEST_OPENER_DIR", dir.c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath.c_str(), 1);
        fs::remove_all(dir);
    }
    // Waits for every child to end, then reads what each opener recorded.
    std::vector<Record> records() {
        // Each pass reaps one child, and only ECHILD, meaning no children are left, ends the loop;
        // an interrupted wait just tries again.
        for (;;) {
            int status = 0;
            if (waitpid(-1, &status, 0) < 0 && errno == ECHILD) break;
        }
        std::vector<Record> out;
        // Directory order is unspecified, so the records come back in no useful order. The
        // extension test passes over `bin` and the ".fds" files.
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".args") {
                fs::path fds = e.path();
                out.push_back({lines(e.path()), lines(fds.replace_extension(".fds"))});
            }
        return out;
    }
};

TEST_F(SystemBrowserTest, WebAddressesOpenAsOneArgumentAndNothingElseOpens) {
    // The accepted rows show that the scheme's case does not matter and that shell characters must
    // arrive untouched. The refused ones have another scheme or none, a space or control
    // character, or no host.
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"http://127.0.0.1:8731/shop/komugi?from=ad&x=1", true},
        {"https://example.test/a;b?q='$(touch${IFS}x)'#frag", true},
        {"HTTPS://example.test/upper", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"vako://open", false},
        {"intent://x#Intent;end", false},
        {"http://example.test/a b", false},
        {"http://example.test/\n--help", false},
        {"https://example.test/\x01", false},
        {"http://", false},
        {"//example.test/x", false},
        {"", false},
    };
    std::vector<std::string> expected;
    {
        platform::net::XdgBrowser browser;
        for (const auto& c : cases) {
            EXPECT_EQ(browser.open(c.url), c.opens) << c.url;
            if (c.opens) expected.push_back(c.url);
        }
    }
    std::vector<std::string> seen;
    for (const Record& r : records()) {
        // Had the address been split in two, the count would be "2" and there would be three
        // entries. The assertion also guards the indexing below.
        ASSERT_EQ(r.args.size(), 2u) << "one argument";
        EXPECT_EQ(r.args[0], "1");
        seen.push_back(r.args[1]);
    }
    // Both lists are sorted because the records follow directory order, not the order of the
    // calls.
    std::sort(seen.begin(), seen.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(seen, expected);
}

TEST_F(SystemBrowserTest, TheBrowserGetsNoDescriptorOfTheGames) {
    // Descriptors a game holds open without close-on-exec: a file and a socket.
    const int file = open("/dev/null", O_RDONLY);
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    // Numbers from 3 up show that both opens succeeded and that neither took a standard slot,
    // which would spoil the count of four below.
    ASSERT_GE(file, 3);
    ASSERT_GE(sock, 3);
    {
        platform::net::XdgBrowser browser;
        ASSERT_TRUE(browser.open("https://example.test/"));
    }
    const auto recs = records();
    close(file);
    close(sock);
    ASSERT_EQ(recs.size(), 1u);
    // The standard three, and the one the listing itself opens to read the directory.
    EXPECT_EQ(recs[0].fds.size(), 4u) << ::testing::PrintToString(recs[0].fds);
}

} // namespace
} // namespace vako
