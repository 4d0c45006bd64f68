// Fakes of the platform services for tests, and TestPlatform, which bundles them with a
// stage and a clip library so that a test builds a whole Platform in one line:
//
//   vako::platform::fakes::TestPlatform tp;     // assets from the source tree
//   Main main(tp.platform());
//   tp.step(10);           // ten frames: clock + 1000/24 ms, timers, frame pass, render
//   tp.tap(320, 480);      // pointer down and up at a canvas point
//
// The namespace is `fakes`, not `testing`, so that it never clashes with GoogleTest's.
#pragma once

#include "platform/platform.hpp"
#include "platform/renderer.hpp"
#include "platform/testing/web_fakes.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vako::platform::fakes {

/// A clock that moves only when the test says so. Starts at 0 ms; the wall clock starts at
/// 2026-01-01 00:00:00 UTC unless set.
class FakeClock : public Clock {
  public:
    [[nodiscard]] std::int64_t nowMs() const override { return m_now; }
    [[nodiscard]] std::int64_t unixMs() const override { return m_unixStart + m_now; }
    void advance(std::int64_t ms) { m_now += ms; }
    /// Moves on `frames` frames at 24 fps: 1000/24 ms each, rounded so that 24 frames make
    /// exactly one second.
    void advanceFrames(int frames = 1);
    /// Sets the wall clock for the current instant.
    void setUnixMs(std::int64_t ms) { m_unixStart = ms - m_now; }
    void setUnixSeconds(std::int64_t s) { setUnixMs(s * 1000); }

  private:
    std::int64_t m_now = 0;
    std::int64_t m_unixStart = 1767225600000; // 2026-01-01T00:00:00Z
    int m_frameRemainder = 0;                 // 1000 * frames mod 24
};

/// Device facts set by the test; records keep-awake and exit; sends notices when told.
class FakeDevice : public Device {
  public:
    int width = CANVAS_WIDTH;
    int height = CANVAS_HEIGHT;
    std::string os = "Linux";
    std::string makerText = "Linux desktop";

    [[nodiscard]] int screenWidth() const override { return width; }
    [[nodiscard]] int screenHeight() const override { return height; }
    [[nodiscard]] std::string osName() const override { return os; }
    [[nodiscard]] std::string maker() const override { return makerText; }
    void setKeepAwake(bool awake) override {
        keepAwake = awake;
        keepAwakeCalls.push_back(awake);
    }
    void exitApp(int code) override { exitCode = code; }
    void setNotices(AppNotices n) override { notices = std::move(n); }

    /// Sends the notices as the system would.
    void suspend() const {
        if (notices.onSuspend) notices.onSuspend();
    }
    void resume() const {
        if (notices.onResume) notices.onResume();
    }
    void exit() const {
        if (notices.onExit) notices.onExit();
    }

    bool keepAwake = false;
    std::vector<bool> keepAwakeCalls;
    std::optional<int> exitCode;
    AppNotices notices;
};

/// A playing handle that only remembers what was done to it.
class RecordingChannel : public SoundChannel {
  public:
    RecordingChannel(std::string soundName, double g, int p)
        : name(std::move(soundName)), passes(p), m_gain(g) {
        gains.push_back(g);
    }
    void stop() override {
        if (m_playing) ++stops;
        m_playing = false;
    }
    void setGain(double g) override {
        m_gain = g;
        gains.push_back(g);
    }
    [[nodiscard]] double gain() const override { return m_gain; }
    [[nodiscard]] bool playing() const override { return m_playing; }
    /// The sound came to its end by itself.
    void finish() { m_playing = false; }

    const std::string name;
    const int passes;
    std::vector<double> gains; ///< the gain at play, then every change
    int stops = 0;

  private:
    double m_gain;
    bool m_playing = true;
};

class RecordingAudio;

class RecordingSound : public Sound {
  public:
    RecordingSound(RecordingAudio& audio, std::string name) : m_audio(audio), m_name(std::move(name)) {}
    std::shared_ptr<SoundChannel> play(double gain, int passes = 1) override;
    [[nodiscard]] const std::string& name() const { return m_name; }

  private:
    RecordingAudio& m_audio;
    std::string m_name;
};

/// Records every play with its channel. Names listed in `music` behave as music: playing one
/// stops the music channel playing before it.
class RecordingAudio : public Audio {
  public:
    std::shared_ptr<Sound> sound(const std::string& name) override;
    void setAmbientMode() override { ambient = true; }

    struct Play {
        std::string name;
        double gain;
        int passes;
        std::shared_ptr<RecordingChannel> channel;
    };
    std::vector<Play> plays;
    std::set<std::string> music;
    bool ambient = false;

    /// Plays of `name` so far.
    [[nodiscard]] int count(const std::string& name) const;
    /// The last play of `name` (nullptr if none).
    [[nodiscard]] const Play* last(const std::string& name) const;
    /// Channels still playing.
    [[nodiscard]] std::vector<std::shared_ptr<RecordingChannel>> playing() const;

  private:
    friend class RecordingSound;
    std::shared_ptr<SoundChannel> record(const std::string& name, double gain, int passes);
    std::shared_ptr<RecordingChannel> m_music;
};

/// Lists the draw calls of each rendered frame.
class RecordingRenderer : public Renderer {
  public:
    enum class Kind { Picture, Text, Shape };
    struct Draw {
        Kind kind;
        const DisplayObject* object;
        std::string what; ///< picture path, text, or shape name
        Matrix toCanvas;
        double alpha;
    };
    void beginFrame() override {
        draws.clear();
        ++frames;
    }
    void drawPicture(const Picture& p, const Matrix& m, double a) override {
        draws.push_back({Kind::Picture, &p, p.path(), m, a});
    }
    void drawText(const TextField& t, const Matrix& m, double a) override {
        draws.push_back({Kind::Text, &t, t.text, m, a});
    }
    void drawShape(const Shape& s, const Matrix& m, double a) override {
        draws.push_back({Kind::Shape, &s, s.name, m, a});
    }
    void endFrame() override {}

    std::vector<Draw> draws; ///< of the last frame
    int frames = 0;
    /// Whether the last frame drew `what` (a picture path or a text).
    [[nodiscard]] bool drew(const std::string& what) const;
};

class CapturingLog : public LogSink {
  public:
    void line(const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

/// A whole platform of fakes around a real stage and clip library.
class TestPlatform {
  public:
    /// `assetsDir` defaults to the source tree's assets; storage is a fresh temporary
    /// directory (0700) removed again by the destructor. Makes its stage the current one.
    explicit TestPlatform(std::filesystem::path assetsDir = VAKO_ASSETS_DIR);
    ~TestPlatform();
    TestPlatform(const TestPlatform&) = delete;
    TestPlatform& operator=(const TestPlatform&) = delete;

    [[nodiscard]] Platform platform();

    /// One loop pass per frame: clock + 1000/24 ms, due timers, the frame pass, render.
    /// While the frame rate is 0 the clock and timers still move but no frame happens.
    void step(int frames = 1);
    /// Moves the clock on by `ms` in frame-sized steps, running frames as the loop would.
    void runFor(std::int64_t ms);
    /// Moves only the clock (and fires due timers), no frames.
    void advanceClock(std::int64_t ms);

    void press(double x, double y) { stage.pointerDown(x, y); }
    void move(double x, double y) { stage.pointerMove(x, y); }
    void release(double x, double y) { stage.pointerUp(x, y); }
    /// Down and up at the same canvas point, without a frame in between.
    void tap(double x, double y) {
        press(x, y);
        release(x, y);
    }
    /// Taps the centre of what `obj` draws (its hit area for a clip that has one), as a
    /// player would tap a button; returns the canvas point tapped.
    Point tap(const DisplayObject& obj);
    /// Down at one point, `frames` frames of moves in straight steps, up at the other.
    void drag(Point from, Point to, int frames = 6);

    FakeClock clock;
    Timers timers{clock};
    FakeDevice device;
    RecordingAudio audio;
    CapturingLog log;
    Stage stage;
    ClipLibrary clips;
    RecordingRenderer renderer;
    FakeHttp http;
    FakeWebViews webViews;
    RecordingBrowser browser;
    std::filesystem::path storageDir;

  private:
    Stage* m_previousStage = nullptr;
};

} // namespace vako::platform::fakes
