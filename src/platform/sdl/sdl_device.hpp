// Device facts and services of the desktop: the window's size in pixels, the platform name
// from SDL, keep-awake through the screen saver switch, and the exit request of the loop.
#pragma once

#include "platform/sdl/notices.hpp"
#include "platform/services.hpp"

#include <SDL.h>
#include <optional>

namespace vako::platform::sdl {

class SdlDevice : public Device {
  public:
    /// `window` may be null (sizes then read 640 x 960).
    explicit SdlDevice(SDL_Window* window) : m_window(window) {}

    [[nodiscard]] int screenWidth() const override;
    [[nodiscard]] int screenHeight() const override;
    [[nodiscard]] std::string osName() const override;
    [[nodiscard]] std::string maker() const override;
    void setKeepAwake(bool awake) override;
    void exitApp(int code) override { m_exitCode = code; }
    void setNotices(AppNotices notices) override { m_mapper.setNotices(std::move(notices)); }

    [[nodiscard]] bool keepAwake() const { return m_keepAwake; }
    /// The exit code asked for by exitApp, if it was called.
    [[nodiscard]] const std::optional<int>& exitRequested() const { return m_exitCode; }
    NoticeMapper& notices() { return m_mapper; }

  private:
    SDL_Window* m_window;
    bool m_keepAwake = false;
    std::optional<int> m_exitCode;
    NoticeMapper m_mapper;
};

} // namespace vako::platform::sdl
