// Services of the platform other than the display tree: clocks, timers, device facts and
// notices, sound, and the log sink. Game code sees only these interfaces; the SDL backend
// implements them for the desktop and platform/testing.hpp gives fakes for tests.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace vako::platform {

/// Both clocks of the platform. Milliseconds are counted from program start, monotonic.
class Clock {
  public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual std::int64_t nowMs() const = 0;
    /// Wall clock, milliseconds since the Unix epoch.
    [[nodiscard]] virtual std::int64_t unixMs() const = 0;
    [[nodiscard]] std::int64_t unixSeconds() const { return unixMs() / 1000; }
};

/// Repeating and one-shot timers, fired from the main loop (never from another thread).
class Timers {
  public:
    using Id = int;
    explicit Timers(const Clock& clock) : m_clock(clock) {}

    /// Fires `fn` once, `delayMs` from now.
    Id setTimeout(std::int64_t delayMs, std::function<void()> fn);
    /// Fires `fn` every `intervalMs` from now on, without drift (next due = last due + interval).
    Id setInterval(std::int64_t intervalMs, std::function<void()> fn);
    /// Cancels a timer; unknown ids are ignored. A timer may cancel itself while firing.
    void clear(Id id);
    /// Fires every timer that is due at the clock's now, in order of due time.
    void fireDue();
    /// Milliseconds until the next timer is due (-1 when none).
    [[nodiscard]] std::int64_t msUntilNext() const;
    [[nodiscard]] bool active(Id id) const;

  private:
    struct Entry {
        std::int64_t due;
        std::int64_t interval;                     // 0 for one-shot
        std::shared_ptr<std::function<void()>> fn; // shared: a timer may clear itself while firing
    };
    const Clock& m_clock;
    Id m_nextId = 1;
    std::map<Id, Entry> m_timers;
};

/// Suspend / resume / exit notices of the application.
struct AppNotices {
    std::function<void()> onSuspend;
    std::function<void()> onResume;
    std::function<void()> onExit;
};

/// Desktop input beyond the finger: keys and the mouse wheel. Set by the game, called by a
/// backend that has them, from the loop like every other event.
struct InputNotices {
    std::function<void()> onBack;  ///< Esc: the phone's back key
    std::function<void()> onPause; ///< Space: pause or resume the day
    /// The wheel turned with the pointer at canvas (x, y): the view moves as a drag by `dy`
    /// canvas units would move it (positive: as a finger going down).
    std::function<void(double x, double y, double dy)> onScroll;
};

class Device {
  public:
    virtual ~Device() = default;
    /// Screen (window) size in pixels.
    [[nodiscard]] virtual int screenWidth() const = 0;
    [[nodiscard]] virtual int screenHeight() const = 0;
    /// Operating-system name, e.g. "Linux".
    [[nodiscard]] virtual std::string osName() const = 0;
    /// Device maker text, e.g. "Linux desktop"; contains "iOS" only on iOS.
    [[nodiscard]] virtual std::string maker() const = 0;
    virtual void setKeepAwake(bool awake) = 0;
    /// Ends the program with `code` once the current callback returns.
    virtual void exitApp(int code) = 0;
    /// Where suspend, resume and exit notices go (one receiver).
    virtual void setNotices(AppNotices notices) = 0;
};

/// A sound being played.
class SoundChannel {
  public:
    virtual ~SoundChannel() = default;
    virtual void stop() = 0;
    /// Gain 0 ... 2.5; above 1 amplifies with clamping. Takes effect at once.
    virtual void setGain(double gain) = 0;
    [[nodiscard]] virtual double gain() const = 0;
    [[nodiscard]] virtual bool playing() const = 0;
};

/// A sound asset (effect or music) by name, e.g. "ClickSound", "Main1Sound".
class Sound {
  public:
    virtual ~Sound() = default;
    /// Plays from the start `passes` times in all (1 = once) at `gain` (0 ... 2.5).
    /// Music replaces the music playing before it.
    virtual std::shared_ptr<SoundChannel> play(double gain, int passes = 1) = 0;
};

class Audio {
  public:
    virtual ~Audio() = default;
    /// The sound of that name; an unknown name gives a sound that plays silently.
    virtual std::shared_ptr<Sound> sound(const std::string& name) = 0;
    /// Mixes with other apps' audio (iOS ambient mode); nothing on the desktop.
    virtual void setAmbientMode() {}
};

/// Where the few log lines of the game go (stderr by default).
class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void line(const std::string& text) = 0;
};

LogSink& stderrLog();

} // namespace vako::platform
