// One pop-up of the game scene: the drawn dialog, whether it stands open, and how it is shown
// and hidden. A dialog is shown by placing it at (0, 0) and calling its _open with the slot's
// arguments, hidden by calling its _close and moving it to x = 5000; a slot bound in place
// (the night menu) is only opened and closed where it stands. Until a dialog is bound (its
// class and its place in the layout exist) the slot still records opening and closing, and
// shows nothing.
//
// The dialog's class is known only where the slot is bound (StartScenePops.cpp): elsewhere
// the scene opens and closes its slots without including any dialog's header.
#pragma once

#include "platform/display.hpp"

#include <functional>

namespace vako {

template <class Pop, class... OpenArgs> class PopSlot {
  public:
    /// Where the dialog stands while closed.
    static constexpr double CLOSED_X = 5000;

    /// Binds the drawn dialog. `open` and `close` call its _open and _close.
    void bind(Pop* pop, platform::DisplayObjectContainer* drawn, std::function<void(OpenArgs...)> open,
              std::function<void()> close, bool inPlace) {
        m_pop = pop;
        m_drawn = drawn;
        m_open = std::move(open);
        m_close = std::move(close);
        m_inPlace = inPlace;
    }

    void open(OpenArgs... args) {
        m_shown = true;
        if (!m_pop) return;
        if (!m_inPlace) {
            m_drawn->x = 0;
            m_drawn->y = 0;
        }
        m_open(args...);
    }

    void close() {
        m_shown = false;
        if (!m_pop) return;
        m_close();
        if (!m_inPlace) m_drawn->x = CLOSED_X;
    }

    /// Opened and not closed since, whether or not a dialog is drawn.
    [[nodiscard]] bool shown() const { return m_shown; }
    [[nodiscard]] Pop* get() const { return m_pop; }
    /// The drawn dialog as a display object (null while unbound).
    [[nodiscard]] platform::DisplayObjectContainer* drawn() const { return m_drawn; }
    Pop* operator->() const { return m_pop; }
    explicit operator bool() const { return m_pop != nullptr; }

  private:
    Pop* m_pop = nullptr;
    platform::DisplayObjectContainer* m_drawn = nullptr;
    std::function<void(OpenArgs...)> m_open;
    std::function<void()> m_close;
    bool m_inPlace = false;
    bool m_shown = false;
};

} // namespace vako
