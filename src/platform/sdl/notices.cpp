/*
 * Classifies each SDL event without state, then lets the mapper's m_suspended flag decide whether
 * a suspend or resume is news.
 */
#include "platform/sdl/notices.hpp"

namespace vako::platform::sdl {

Notice noticeOf(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        return Notice::Exit;
    case SDL_APP_WILLENTERBACKGROUND:
        return Notice::Suspend;
    case SDL_APP_DIDENTERFOREGROUND:
        return Notice::Resume;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            return Notice::Suspend;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            return Notice::Resume;
        default:
            return Notice::None;
        }
    default:
        return Notice::None;
    }
}

Notice NoticeMapper::handle(const SDL_Event& event) {
    switch (noticeOf(event)) {
    case Notice::Suspend:
        if (m_suspended) return Notice::None;
        // Set before the callback, so suspended() is already true inside it. Focus lost followed
        // by minimised calls onSuspend once; the second event returns None.
        m_suspended = true;
        if (m_notices.onSuspend) m_notices.onSuspend();
        return Notice::Suspend;
    case Notice::Resume:
        // A window shown or focused before any suspension ends here.
        if (!m_suspended) return Notice::None;
        m_suspended = false;
        if (m_notices.onResume) m_notices.onResume();
        return Notice::Resume;
    case Notice::Exit:
        // The callback runs before Exit is returned, so SdlApp can then read an exit code
        // requested in it.
        if (m_notices.onExit) m_notices.onExit();
        return Notice::Exit;
    case Notice::None:
        break;
    }
    return Notice::None;
}

} // namespace vako::platform::sdl
