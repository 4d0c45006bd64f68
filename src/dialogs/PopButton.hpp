// A dialog's push button: a kit button definition (frame 1 up, frame 2 pressed, a hit area)
// built as this class. Like every button of the game it acts when the finger goes down: it
// shows its pressed look, plays its click sound when it has one, then runs its action. The
// look goes back up when the finger lifts or slides off, and when the button is released.
#pragma once

#include "platform/clips.hpp"

#include <functional>
#include <string>

namespace vako {

class PopButton : public platform::MovieClip {
  public:
    using Action = std::function<void()>;

    PopButton(platform::ClipLibrary& lib, const std::string& def);

    /// Builds definition `def` as a PopButton wherever a layout names it.
    static void registerAs(platform::ClipLibrary& lib, const std::string& def);
    /// Registers every button of the dialog kit (KitYesButton, KitNoButton, KitCloseButton,
    /// KitOkButton, KitGoButton, KitArrowLeft, KitArrowRight).
    static void registerKit(platform::ClipLibrary& lib);

    /// Arms the button: a finger going down plays `click` (if given) and then runs `onPress`.
    /// Arming again replaces both.
    void wire(Action onPress, Action click = {});
    /// Disarms the button and shows it up again; a press then does nothing.
    void release();

    [[nodiscard]] bool wired() const { return static_cast<bool>(m_onPress); }
    [[nodiscard]] bool pressed() const { return currentFrame() == kPressedFrame && totalFrames() >= 2; }

  private:
    static constexpr int kPressedFrame = 2;
    void down();
    void up();
    Action m_onPress;
    Action m_click;
};

} // namespace vako
