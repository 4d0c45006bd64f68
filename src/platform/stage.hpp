// The stage: root of the display tree, the 640 x 960 canvas, the frame pass and pointer input.
// It knows nothing of windows: a backend maps window pixels to canvas units with
// StageScale and feeds pointer events here in canvas coordinates.
#pragma once

#include "platform/display.hpp"
#include "platform/enter_frame.hpp"

#include <deque>
#include <functional>
#include <vector>

namespace vako::platform {

class Renderer;

inline constexpr int CANVAS_WIDTH = 640;
inline constexpr int CANVAS_HEIGHT = 960;

/// How the canvas sits in a window of W x H pixels: scale s = min(W/640, H/960), centred.
/// Content outside the canvas shows in the margins.
struct StageScale {
    double scale = 1;
    double offsetX = 0; ///< window pixel of canvas x = 0
    double offsetY = 0; ///< window pixel of canvas y = 0

    static StageScale fit(int windowWidth, int windowHeight);
    [[nodiscard]] Point toCanvas(double px, double py) const {
        return {(px - offsetX) / scale, (py - offsetY) / scale};
    }
    [[nodiscard]] Point toWindow(double cx, double cy) const {
        return {cx * scale + offsetX, cy * scale + offsetY};
    }
};

class Stage : public DisplayObjectContainer {
  public:
    Stage();
    ~Stage() override;

    /// Frames per second in force (24 while running, 0 while suspended: no frames).
    [[nodiscard]] int frameRate() const { return m_frameRate; }
    void setFrameRate(int fps) { m_frameRate = fps; }

    /// Steps 1 and 2 of the frame order (see display.hpp): advance clips, run enter-frame
    /// listeners. Drawing (step 3) is render(). Does nothing while the frame rate is 0.
    void frame();
    void render(Renderer& renderer) const;

    /// Pointer input in canvas coordinates (single pointer). Each event goes to hitTarget()
    /// (the stage itself when nothing is hit) and bubbles; before it, objects the pointer
    /// has left get a roll-out (innermost first).
    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);
    /// The pointer left the window: every object under it gets a roll-out.
    void pointerLeave();
    [[nodiscard]] Point pointer() const { return m_pointer; }

    /// The object that would receive a pointer event at canvas (x, y), or nullptr.
    [[nodiscard]] DisplayObject* hitTarget(double x, double y) const;

    /// Clip definitions of a scene about to be shown (the inn, while a story ends): the backend
    /// reads them and makes ready, in spare time, the pictures their first frame shows, so
    /// that the switch waits for none of it. Replaces the list; an empty one forgets it.
    void prepareAhead(std::vector<std::string> definitions) {
        m_prepare = std::move(definitions);
        ++m_prepareCount;
    }
    [[nodiscard]] const std::vector<std::string>& preparing() const { return m_prepare; }
    /// Changes with every prepareAhead call.
    [[nodiscard]] unsigned long preparingCount() const { return m_prepareCount; }

    /// The stage of the running program (set by the backend); enter-frame listeners and
    /// mouseX/mouseY of objects off the display list use it.
    static Stage* current();
    static void setCurrent(Stage* stage);

    Stage* stageSelf() { return this; }

  private:
    void dispatchPointer(const char* type, double x, double y);
    void updateRollOut(DisplayObject* target);
    void advanceTree(DisplayObjectContainer& container);
    std::deque<std::vector<DisplayObjectContainer*>> m_snapshots; // advanceTree's, by depth
    std::size_t m_advanceDepth = 0;
    int m_frameRate = 24;
    std::vector<std::string> m_prepare;
    unsigned long m_prepareCount = 0;
    Point m_pointer;
    // The chain (target first) under the pointer at the last event, for roll-out.
    std::vector<std::weak_ptr<DisplayObject>> m_pointerOver;
};

} // namespace vako::platform
