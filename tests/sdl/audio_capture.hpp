// Test helpers for the desktop audio: SDL's disk driver writes everything the mixer plays
// into a file, which the tests read back and measure.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/services.hpp"

namespace vako::test {

class CollectLog final : public platform::LogSink {
  public:
    void line(const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

/// A measured span of the captured output: from the first to the last non-silent frame.
struct Span {
    std::size_t first = 0;
    std::size_t last = 0;
    bool found = false;
    [[nodiscard]] std::size_t frames() const { return found ? last - first + 1 : 0; }
};

inline Span nonSilent(const std::vector<std::int16_t>& s) {
    Span span;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == 0) continue;
        if (!span.found) span.first = i / 2;
        span.found = true;
        span.last = i / 2;
    }
    return span;
}

inline int peakOf(const std::vector<std::int16_t>& s, std::size_t fromFrame = 0,
                  std::size_t toFrame = SIZE_MAX) {
    int peak = 0;
    for (std::size_t i = fromFrame * 2; i < s.size() && i < toFrame * 2; ++i)
        peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return peak;
}

/// Waits (without sleeping for a fixed time) until `done` holds; fails after a few seconds.
inline bool waitUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

/// Points SDL's audio at the disk driver (no real-time pacing) and a fresh temp folder.
class DiskAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static int serial = 0;
        m_dir = std::filesystem::temp_directory_path() /
                ("vako_audio_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::create_directories(m_dir / "assets" / "sounds");
        std::filesystem::create_directories(m_dir / "assets" / "music");
        m_capture = m_dir / "capture.raw";
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", m_capture.c_str(), 1);
        ::setenv("SDL_DISKAUDIODELAY", "0", 1);
    }
    void TearDown() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    /// Writes a sound definition into the test's assets.
    void writeSound(const std::string& name, const std::string& json) {
        std::ofstream(m_dir / "assets" / "sounds" / (name + ".json")) << json;
    }
    [[nodiscard]] std::filesystem::path assets() const { return m_dir / "assets"; }

    /// Bytes the driver has written so far.
    [[nodiscard]] std::uintmax_t written() const {
        std::error_code ec;
        const auto size = std::filesystem::file_size(m_capture, ec);
        return ec ? 0 : size;
    }
    /// Waits until the driver has written `bytes` more than now.
    void waitForMore(std::uintmax_t bytes) const {
        const auto target = written() + bytes;
        ASSERT_TRUE(waitUntil([&] { return written() >= target; }));
    }
    /// Waits until a play is over and its last samples are in the file. The mixer says a play
    /// is over while the device still holds the buffer with its end: closing the device then
    /// would drop that buffer, or not, as the threads happen to run. Once the driver has
    /// written a few buffers more, the end is written.
    [[nodiscard]] bool playedOut(const std::function<bool()>& playing) const {
        if (!waitUntil([&] { return !playing(); })) return false;
        const auto target = written() + 64 * 1024;
        return waitUntil([&] { return written() >= target; });
    }
    /// Everything played, as interleaved stereo samples (read after the audio is closed).
    [[nodiscard]] std::vector<std::int16_t> captured() const {
        std::ifstream in(m_capture, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        std::vector<std::int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }

    std::filesystem::path m_dir;
    std::filesystem::path m_capture;
    CollectLog m_log;
};

/// A 441 Hz sine of `ms` milliseconds normalised to `peak`, with short soft edges.
inline std::string toneJson(double peak, int ms) {
    return R"({"peak": )" + std::to_string(peak) + R"(, "ms": )" + std::to_string(ms) +
           R"(, "tones": [{"wave": "sine", "hz": 441, "ms": )" + std::to_string(ms) +
           R"(, "vel": 1, "attack": 3, "decay": 1000000}]})";
}

} // namespace vako::test
