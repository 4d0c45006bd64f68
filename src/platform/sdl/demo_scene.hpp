// A small scene that shows the desktop platform at work before the game takes over: the inn's
// front hall with a bouncing guest that can be dragged about (a four-frame clip whose frame
// script counts its hops), a bell button that rings on touch-down at gain 2.5, and Japanese text.
// Pictures come from assets/pictures/demo/.
#pragma once

#include "platform/platform.hpp"

#include <memory>

namespace vako::platform::sdl {

class DemoScene : public MovieClip {
  public:
    explicit DemoScene(Platform& platform);
    ~DemoScene() override;

    [[nodiscard]] int rings() const { return m_rings; }
    [[nodiscard]] int hops() const { return m_hops; }
    [[nodiscard]] MovieClip& guest() { return *m_guest; }
    [[nodiscard]] DisplayObject& bell() { return *m_bell; }
    [[nodiscard]] TextField& counter() { return *m_counter; }

    /// Where the guest and the bell sit on the canvas.
    static constexpr double GUEST_X = 320, GUEST_Y = 800;
    static constexpr double BELL_X = 320, BELL_Y = 600;

  private:
    void ring();
    void showCounts();
    void dragTo(double stageX, double stageY);

    Platform& m_platform;
    std::shared_ptr<Sound> m_bellSound;
    std::shared_ptr<MovieClip> m_guest;
    std::shared_ptr<MovieClip> m_bell;
    std::shared_ptr<TextField> m_counter;
    int m_rings = 0;
    int m_hops = 0;
    bool m_dragging = false;
    Point m_grab; // guest position minus pointer when the drag began
};

} // namespace vako::platform::sdl
