// A headless controller for tests: fake clock, device and audio, the real stage and clip
// library on the game's assets, and a save store in a fresh temporary directory.
#pragma once

#include "app/Main.hpp"
#include "platform/clips.hpp"
#include "platform/platform.hpp"
#include "store/MyFileObject.hpp"

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace vako::testing {

class Clock : public platform::Clock {
  public:
    std::int64_t ms = 0;
    std::int64_t unix = 1'800'000'000'000; // an ordinary day in 2027
    std::int64_t nowMs() const override { return ms; }
    std::int64_t unixMs() const override { return unix; }
    void advance(std::int64_t delta) {
        ms += delta;
        unix += delta;
    }
};

class Device : public platform::Device {
  public:
    int width = 640, height = 960;
    std::string os = "Linux";
    std::string makerText = "Linux desktop";
    bool keepAwake = false;
    int exitCode = -1;
    platform::AppNotices notices;
    int screenWidth() const override { return width; }
    int screenHeight() const override { return height; }
    std::string osName() const override { return os; }
    std::string maker() const override { return makerText; }
    void setKeepAwake(bool awake) override { keepAwake = awake; }
    void exitApp(int code) override { exitCode = code; }
    void setNotices(platform::AppNotices n) override { notices = std::move(n); }
};

/// Every play of every sound, in order.
struct Play {
    std::string sound;
    double gain;
    int passes;
};

class Audio : public platform::Audio {
  public:
    class Channel : public platform::SoundChannel {
      public:
        double g = 0;
        bool on = true;
        void stop() override { on = false; }
        void setGain(double gain) override { g = gain; }
        double gain() const override { return g; }
        bool playing() const override { return on; }
    };
    class Sound : public platform::Sound {
      public:
        Sound(Audio& a, std::string n) : audio(a), name(std::move(n)) {}
        std::shared_ptr<platform::SoundChannel> play(double gain, int passes) override {
            audio.plays.push_back({name, gain, passes});
            auto channel = std::make_shared<Channel>();
            channel->g = gain;
            audio.channels.push_back(channel);
            return channel;
        }
        Audio& audio;
        std::string name;
    };
    std::shared_ptr<platform::Sound> sound(const std::string& name) override {
        return std::make_shared<Sound>(*this, name);
    }
    void setAmbientMode() override { ++ambient; }

    std::vector<Play> plays;
    std::vector<std::shared_ptr<Channel>> channels;
    int ambient = 0;
    [[nodiscard]] int count(const std::string& name) const {
        int n = 0;
        for (const auto& p : plays)
            n += p.sound == name ? 1 : 0;
        return n;
    }
};

class Log : public platform::LogSink {
  public:
    std::vector<std::string> lines;
    void line(const std::string& text) override { lines.push_back(text); }
};

/// A fresh temporary directory, removed at the end.
struct TempDir {
    std::filesystem::path path;
    TempDir();
    ~TempDir();
};

class Harness {
  public:
    /// `assetsDir` defaults to the game's assets.
    explicit Harness(std::filesystem::path assetsDir = {});
    ~Harness();

    Clock clock;
    platform::Timers timers{clock};
    std::shared_ptr<platform::Stage> stage;
    std::unique_ptr<platform::ClipLibrary> clips;
    Device device;
    Audio audio;
    Log log;
    TempDir dir;
    platform::Platform platform;

    /// The store the game will open, before the game opens it (to prepare a save).
    std::shared_ptr<MyFileObject> store();
    /// Forgets the open store, as a restart of the program does.
    void closeStore();

    /// One frame at 24 fps (or `ms` milliseconds later).
    void frame(std::int64_t ms = 42);
    void frames(int n, std::int64_t ms = 42);
    /// A finger going down and up at canvas (x, y).
    void tap(double x, double y);
};

// ---- inline definitions ----

inline TempDir::TempDir() {
    std::random_device rd;
    path =
        std::filesystem::temp_directory_path() / ("vako_test_" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path);
}

inline TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

inline Harness::Harness(std::filesystem::path assetsDir) {
    if (assetsDir.empty()) assetsDir = VAKO_ASSETS_DIR;
    stage = std::make_shared<platform::Stage>();
    platform::Stage::setCurrent(stage.get());
    clips = std::make_unique<platform::ClipLibrary>(assetsDir);
    platform.stage = stage.get();
    platform.clips = clips.get();
    platform.clock = &clock;
    platform.timers = &timers;
    platform.device = &device;
    platform.audio = &audio;
    platform.log = &log;
    platform.storageDir = dir.path;
    MyFileObject::setStorage(dir.path, &log);
}

inline Harness::~Harness() {
    closeStore();
    platform::Stage::setCurrent(nullptr);
}

inline std::shared_ptr<MyFileObject> Harness::store() {
    return MyFileObject::getLocal("vako");
}

inline void Harness::closeStore() {
    MyFileObject::close("vako");
}

inline void Harness::frame(std::int64_t ms) {
    clock.advance(ms);
    timers.fireDue();
    if (stage->frameRate() > 0) stage->frame();
}

inline void Harness::frames(int n, std::int64_t ms) {
    for (int i = 0; i < n; ++i)
        frame(ms);
}

inline void Harness::tap(double x, double y) {
    stage->pointerDown(x, y);
    stage->pointerUp(x, y);
}

} // namespace vako::testing
