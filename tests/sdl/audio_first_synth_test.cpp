// The first tune of a start plays at its own level even when it is made while the effects'
// synthesiser is still being set up on its worker. fluidsynth's one-time set-up fills its
// dither table with rand() before its default modulators: a synthesiser made in between gets
// none of them and plays far too loud. This test holds the worker inside that set-up by
// standing in for rand(), and starts the tune meanwhile.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/sdl/audio.hpp"
#include "sdl/audio_capture.hpp"

namespace {

std::atomic<bool> g_holdWorkers{false};
std::atomic<bool> g_heldOne{false};
std::thread::id g_testThread;
std::mutex g_mutex;
std::condition_variable g_released;
bool g_release = false;

bool calledFromFluidSynth(void* caller) {
    Dl_info info{};
    return ::dladdr(caller, &info) != 0 && info.dli_fname && std::strstr(info.dli_fname, "libfluidsynth");
}

} // namespace

// Every rand() of the test program comes here; once armed, the first call fluidsynth makes on
// another thread than the test's is held until the test lets it go.
extern "C" int rand() noexcept {
    using Rand = int (*)();
    static const auto real = reinterpret_cast<Rand>(::dlsym(RTLD_NEXT, "rand"));
    if (g_holdWorkers.load() && std::this_thread::get_id() != g_testThread &&
        calledFromFluidSynth(__builtin_return_address(0)) && !g_heldOne.exchange(true)) {
        std::unique_lock lock(g_mutex);
        g_released.wait_for(lock, std::chrono::seconds(3), [] { return g_release; });
    }
    return real();
}

namespace vako::test {
namespace {

using platform::sdl::SdlAudio;

const std::filesystem::path kAssets = std::filesystem::path(VAKO_SOURCE_DIR) / "assets";

class FirstSynthTest : public DiskAudioTest {
  protected:
    // Plays two seconds of the day's tune with the effects' worker held in fluidsynth's
    // set-up, and ends the process: 0 if the tune kept its level.
    [[noreturn]] void playTheFirstTune() {
        g_testThread = std::this_thread::get_id();
        g_holdWorkers = true;
        {
            SdlAudio audio(kAssets, m_log);
            if (!audio.deviceOpen()) std::_Exit(3);
            // The worker makes its synthesiser at once; a prepared library never gets there.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
            while (!g_heldOne && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            auto music = audio.sound("Main1Sound")->play(0.7, 1);
            {
                std::lock_guard lock(g_mutex);
                g_release = true;
            }
            g_released.notify_all();
            if (!music->playing()) std::_Exit(4);
            if (!waitUntil([&] { return audio.musicSounding(); })) std::_Exit(5);
            waitForMore(2 * 176400); // two seconds of music
            music->stop();
        }
        const auto out = captured();
        const int peak = peakOf(out);
        const auto rail =
            std::count_if(out.begin(), out.end(), [](std::int16_t v) { return v >= 32767 || v <= -32767; });
        std::fprintf(stderr, "peak %d, %ld samples on the rail\n", peak, static_cast<long>(rail));
        // Over its whole length the tune peaks near 0.6 of full scale at this gain.
        std::_Exit(rail == 0 && peak > 0.05 * 32767 && peak < 0.7 * 32767 ? 0 : 1);
    }
};

// In a process of its own, where fluidsynth has not been set up yet.
TEST_F(FirstSynthTest, ATuneMadeWhileTheEffectsAreSetUpPlaysAtItsOwnLevel) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(playTheFirstTune(), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace vako::test
