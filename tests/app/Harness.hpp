// A headless controller for tests: the platform's test fakes (fake clock, device and
// recording audio around a real stage and clip library) and a save store in a fresh
// temporary directory.
#pragma once

#include "app/Main.hpp"
#include "platform/clips.hpp"
#include "platform/testing.hpp"
#include "store/MyFileObject.hpp"

#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace vako::testing {

/// A fresh temporary directory, removed at the end.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() /
               ("vako_test_" + std::to_string(rd()) + "_" + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

class Harness {
  public:
    explicit Harness(const std::filesystem::path& assetsDir = VAKO_ASSETS_DIR)
        : tp(assetsDir), clock(tp.clock), device(tp.device), audio(tp.audio), stage(tp.stage),
          clips(tp.clips), platform(tp.platform()) {
        audio.music = {"Main1Sound", "Main2Sound", "Main3Sound", "Main4Sound"};
        MyFileObject::setStorage(tp.storageDir, &tp.log);
    }
    ~Harness() { closeStore(); }
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    platform::fakes::TestPlatform tp;
    platform::fakes::FakeClock& clock;
    platform::fakes::FakeDevice& device;
    platform::fakes::RecordingAudio& audio;
    platform::Stage& stage;
    platform::ClipLibrary& clips;
    platform::Platform platform;

    /// The store the game will open, before the game opens it (to prepare a save).
    std::shared_ptr<MyFileObject> store() { return MyFileObject::getLocal("vako"); }
    /// Forgets the open store, as a restart of the program does.
    void closeStore() { MyFileObject::close("vako"); }

    /// One frame at 24 fps.
    void frame() { tp.step(1); }
    /// One frame `ms` milliseconds after the last (no frame while the frame rate is 0).
    void frame(std::int64_t ms) {
        tp.advanceClock(ms);
        if (stage.frameRate() > 0) stage.frame();
    }
    void frames(int n) { tp.step(n); }
    void frames(int n, std::int64_t ms) {
        for (int i = 0; i < n; ++i)
            frame(ms);
    }
    /// A finger going down and up at canvas (x, y).
    void tap(double x, double y) { tp.tap(x, y); }
};

} // namespace vako::testing
