// Turns SDL window and application events into the game's suspend, resume and exit notices.
// Focus lost, hidden, minimised (and the mobile "entering background") suspend; focus
// gained, shown, restored (and "entered foreground") resume; SDL_QUIT exits. One
// suspension gives one notice however many events announce it, and likewise for resume.
#pragma once

#include "platform/services.hpp"

#include <SDL.h>

namespace vako::platform::sdl {

enum class Notice { None, Suspend, Resume, Exit };

/// The notice an event stands for, before de-duplication.
Notice noticeOf(const SDL_Event& event);

class NoticeMapper {
  public:
    void setNotices(AppNotices notices) { m_notices = std::move(notices); }
    /// Handles one event; returns the notice delivered (None when the event meant nothing
    /// new). Exit is delivered every time.
    Notice handle(const SDL_Event& event);
    [[nodiscard]] bool suspended() const { return m_suspended; }
    [[nodiscard]] bool hasExitReceiver() const { return static_cast<bool>(m_notices.onExit); }

  private:
    AppNotices m_notices;
    bool m_suspended = false;
};

} // namespace vako::platform::sdl
