// A child process commits a growing record in a loop and is killed with SIGKILL at random
// moments. After every kill the store must reopen with the last record whose flush returned,
// or the one being committed when the kill came: never an older, empty or damaged one.
#include "StoreTestUtil.hpp"

#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <random>

namespace vako::testing {
namespace {

// The record committed with counter n. It only grows (as the game's record does: keys are
// never removed, and the secondary copy keeps keys the live record lacks), from a few
// hundred bytes to tens of KB, so commits also move the slots apart; the long text makes
// the record big and its size swing.
json recordFor(std::int64_t n) {
    json r = json::object();
    const int keys = 20 + static_cast<int>(std::min<std::int64_t>(n, 300));
    for (int i = 0; i < keys; ++i)
        r["k" + std::to_string(i)] = static_cast<std::int64_t>(n * 1000 + i);
    r["tail"] = std::string(static_cast<std::size_t>((n * 997) % 40000), static_cast<char>('a' + n % 26));
    r["savelastIterator"] = n;
    r["used_mfo_version_no_logx"] = "1.0.6";
    return r;
}

[[noreturn]] void child(const fs::path& dir, int out) {
    static CapturingLog quiet;
    MyFileObject::setStorage(dir, &quiet);
    auto s = MyFileObject::getLocal("vako");
    while (true) {
        s->data = recordFor(s->loadedIterator() + 1);
        if (!s->flush()) ::_exit(3);
        const std::int64_t done = s->loadedIterator();
        if (::write(out, &done, sizeof done) != static_cast<ssize_t>(sizeof done)) ::_exit(4);
    }
}

TEST_F(StoreTest, KilledAtRandomMomentsNeverLosesACommit) {
    std::mt19937 rng(20261223);
    // The store starts with a first record, so every round begins from a known one.
    {
        auto s = MyFileObject::getLocal("vako");
        s->data = recordFor(2);
        ASSERT_TRUE(s->flush());
    }
    std::int64_t verified = 2;
    restart();

    int openedMidCommit = 0;
    int tornSlots = 0;
    for (int round = 0; round < 220; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            child(dir, fds[1]);
        }
        ::close(fds[1]);
        // Let it make a random number of commits, then kill it at a random point of the next.
        const int wait = static_cast<int>(rng() % 6);
        std::int64_t returned = 0;
        for (int i = 0; i < wait; ++i)
            if (::read(fds[0], &returned, sizeof returned) != static_cast<ssize_t>(sizeof returned)) break;
        std::atomic<unsigned> spin{static_cast<unsigned>(rng() % 20000)};
        while (spin.load(std::memory_order_relaxed) > 0)
            spin.fetch_sub(1, std::memory_order_relaxed);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << WEXITSTATUS(status);
        std::int64_t more = 0;
        while (::read(fds[0], &more, sizeof more) == static_cast<ssize_t>(sizeof more))
            returned = more;
        ::close(fds[0]);

        const std::int64_t last = returned > 0 ? returned : verified;
        for (const auto& slot : st::scanSlots(readBytes(file("_prim"))).slots)
            tornSlots += slot.valid ? 0 : 1;
        restart();
        auto s = MyFileObject::getLocal("vako");
        const std::int64_t got = s->loadedIterator();
        SCOPED_TRACE("round " + std::to_string(round) + ": last returned " + std::to_string(last) +
                     ", opened " + std::to_string(got));
        ASSERT_TRUE(got == last || got == last + 1);
        ASSERT_TRUE(s->fileStatus() == MyFileObject::READ_SUCCESS);
        ASSERT_EQ(s->data, recordFor(got));
        openedMidCommit += got == last + 1 ? 1 : 0;
        verified = got;
        restart();
    }
    RecordProperty("opened_with_the_commit_in_flight", openedMidCommit);
    RecordProperty("torn_slots_seen", tornSlots);
}

} // namespace
} // namespace vako::testing
