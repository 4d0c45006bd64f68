// The display tree: a Flash-like hierarchy of objects drawn on a 640 x 960 canvas.
// Units are canvas units; y grows downwards; scale 1 is the authored size; alpha 0 to 1.
// Frames of a MovieClip are numbered from 1.
//
// Frame order (once per frame, driven by Stage::frame()):
//   1. every playing clip on the stage advances one frame (wrapping after its last) and runs
//      the script of each frame it enters; a gotoAndStop/gotoAndPlay called inside a frame
//      script takes effect when that script returns (and runs the target frame's script then);
//   2. enter-frame listeners run, in the order they were added;
//   3. the tree is drawn.
// A goto called from game code outside the frame pass runs the target frame's script at once;
// so does one called anywhere but in the clip's own frame script (a listener, another clip's
// script).
// A goto to the frame the clip already shows only sets playing or stopped (no script runs).
// The frame pass goes down the tree, a parent before its children, children bottom to top. It
// walks a snapshot of each child list taken before the parent advances: children a script
// removes are skipped, children added during the pass start advancing next frame.
//
// Pointer targets: the topmost visible object under the pointer that may be hit. Pictures and
// shapes are never targets themselves: a hit on one targets its container (as long as that
// container is mouseEnabled; otherwise the hit falls through to what lies below), and one
// with mouseEnabled false lets the pointer through. A clip with a hitArea is hit exactly
// where its hitArea is (visible or not) and is then the target itself.
#pragma once

#include "platform/event.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vako::platform {

class DisplayObjectContainer;
class MovieClip;
class Stage;
class Timeline;

struct Point {
    double x = 0;
    double y = 0;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    [[nodiscard]] bool empty() const { return width <= 0 || height <= 0; }
    [[nodiscard]] bool contains(double px, double py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
};

/// 2-D affine transform: (x', y') = (a x + c y + tx, b x + d y + ty).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    [[nodiscard]] Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    [[nodiscard]] Matrix operator*(const Matrix& inner) const;
    [[nodiscard]] Matrix inverted() const;
};

/// Anything that can sit in the display tree.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
  public:
    DisplayObject() = default;
    ~DisplayObject() override;

    std::string name;
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0; ///< degrees, clockwise
    double alpha = 1;
    bool visible = true;
    /// Whether this object itself may be the target of pointer events.
    bool mouseEnabled = true;

    [[nodiscard]] DisplayObjectContainer* parent() const { return m_parent; }
    /// The stage this object is on, or nullptr when it is not on a stage.
    [[nodiscard]] Stage* stage() const;
    /// The top of this object's branch: the stage's child holding it when it is on a stage
    /// (the stage itself for the stage), else its topmost ancestor (itself without a parent).
    [[nodiscard]] DisplayObject* root() const;

    /// Transform from this object's coordinates to its parent's.
    [[nodiscard]] Matrix localMatrix() const;
    /// Transform from this object's coordinates to the canvas.
    [[nodiscard]] Matrix concatenatedMatrix() const;
    [[nodiscard]] Point localToGlobal(Point p) const;
    [[nodiscard]] Point globalToLocal(Point p) const;
    /// The pointer position in this object's own coordinates.
    [[nodiscard]] double mouseX() const;
    [[nodiscard]] double mouseY() const;

    /// Bounds of what this object (and its children) draws, in its own coordinates.
    [[nodiscard]] virtual Rect contentBounds() const { return {}; }
    /// Bounds in the coordinates of `space` (nullptr: the canvas).
    [[nodiscard]] Rect getBounds(const DisplayObject* space) const;
    /// Width and height as seen in the parent (bounds times scale); setting them scales.
    [[nodiscard]] double width() const;
    [[nodiscard]] double height() const;
    void setWidth(double w);
    void setHeight(double h);

    /// Whether a canvas point falls on what this object draws (visible or not).
    [[nodiscard]] virtual bool hitTestPoint(double stageX, double stageY) const;

    /// Dispatches an event at this object: listeners here, then (if it bubbles) on each
    /// ancestor in turn, with currentTarget telling where each listener sits.
    void dispatchEvent(Event& event);

    virtual bool isContainer() const { return false; }
    /// Whether this object can be a pointer target (pictures and shapes cannot).
    virtual bool isInteractive() const { return true; }

  protected:
    void listenerAdded(const std::string& type) override;
    friend class DisplayObjectContainer;
    DisplayObjectContainer* m_parent = nullptr;
};

/// An object holding ordered children; later children are drawn on top.
class DisplayObjectContainer : public DisplayObject {
  public:
    ~DisplayObjectContainer() override;

    /// Whether pointer events may reach the children; when false this container becomes the
    /// target in their place.
    bool mouseChildren = true;

    /// Adds (or moves) a child on top. Returns the child.
    DisplayObject* addChild(std::shared_ptr<DisplayObject> child);
    DisplayObject* addChildAt(std::shared_ptr<DisplayObject> child, int index);
    /// Takes a child off; it stays alive as long as someone holds it. Returns the shared
    /// pointer that the container held (null when it was not a child).
    std::shared_ptr<DisplayObject> removeChild(DisplayObject* child);
    [[nodiscard]] bool contains(const DisplayObject* obj) const;
    [[nodiscard]] DisplayObject* getChildByName(const std::string& name) const;
    [[nodiscard]] DisplayObject* getChildAt(int index) const;
    [[nodiscard]] int getChildIndex(const DisplayObject* child) const;
    /// Moves a child to `index` (numChildren() - 1 brings it to the top).
    void setChildIndex(DisplayObject* child, int index);
    [[nodiscard]] int numChildren() const { return static_cast<int>(m_children.size()); }
    [[nodiscard]] const std::vector<std::shared_ptr<DisplayObject>>& children() const { return m_children; }

    /// The child named `name` as T; throws std::logic_error naming the missing piece when it
    /// is absent or of another kind (the asset contract test finds these before a player).
    template <class T> T& child(const std::string& childName) const {
        auto* obj = dynamic_cast<T*>(getChildByName(childName));
        if (!obj) throwMissingChild(childName);
        return *obj;
    }

    [[nodiscard]] Rect contentBounds() const override;
    /// Whether the point falls on any child (each by its own shape, not the union of bounds).
    bool hitTestPoint(double stageX, double stageY) const override;
    bool isContainer() const override { return true; }
    /// This as a clip, or null (the frame walk asks it of every container, faster than a cast).
    virtual MovieClip* asMovieClip() { return nullptr; }

  private:
    friend class Stage;
    [[noreturn]] void throwMissingChild(const std::string& childName) const;
    std::vector<std::shared_ptr<DisplayObject>> m_children;
    // While the stage's frame walk is inside this container, children taken off stay alive
    // here until it leaves: the walk may still hold them.
    int m_walks = 0;
    std::vector<std::shared_ptr<DisplayObject>> m_departed;
};

/// A container with a timeline of frames (1-based). A clip with one frame is a sprite.
class MovieClip : public DisplayObjectContainer {
  public:
    MovieClip();
    ~MovieClip() override;

    [[nodiscard]] int currentFrame() const { return m_currentFrame; }
    [[nodiscard]] int totalFrames() const { return m_totalFrames; }
    [[nodiscard]] bool isPlaying() const { return m_playing; }

    void play();
    void stop();
    void gotoAndPlay(int frame);
    void gotoAndStop(int frame);
    /// Goes to a labelled frame; throws std::invalid_argument naming an unknown label.
    void gotoAndPlay(const std::string& label);
    void gotoAndStop(const std::string& label);
    /// Frame labels (from the clip definition, or added by code).
    [[nodiscard]] const std::map<std::string, int>& labels() const { return m_labels; }
    void addLabel(const std::string& label, int frame) { m_labels[label] = frame; }
    /// The frame of `label`, 0 when there is none.
    [[nodiscard]] int frameOfLabel(const std::string& label) const;
    /// The label of the current frame or the nearest labelled frame before it ("" if none).
    [[nodiscard]] std::string currentLabel() const;
    void nextFrame(); ///< moves one frame on and stops (stays on the last frame)
    void prevFrame(); ///< moves one frame back and stops (stays on frame 1)

    /// Sets the script run whenever the clip enters `frame` (replacing an earlier one);
    /// an empty function removes it. Frames outside 1..totalFrames are ignored.
    void addFrameScript(int frame, std::function<void()> script);

    /// Makes the clip `frames` long (at least 1); without a timeline from an asset a clip has 1.
    void setTotalFrames(int frames);
    /// The per-frame layout from a clip definition: which children exist on which frames and
    /// their keyframed properties. Applied on every frame change before the frame's script.
    void setTimeline(std::shared_ptr<const Timeline> timeline);
    [[nodiscard]] const Timeline* timeline() const { return m_timeline.get(); }
    /// One object per child of the timeline's definition (same order), whether or not it is
    /// on the current frame. Filled by ClipLibrary::build; the variants of a costume (children
    /// sharing a name, one per frame) stay empty until their frame is first entered.
    [[nodiscard]] const std::vector<std::shared_ptr<DisplayObject>>& timelineChildren() const {
        return m_timelineChildren;
    }
    /// Lets go of the costume variants built for other frames than the current one; worn
    /// again, they are built afresh. For a clip whose owner keeps no hold on them (a pooled
    /// figure that changes type for good).
    void releaseUnwornVariants();

    /// A child used as this clip's hit area: pointer hits on it count as hits on this clip.
    /// It is usually hidden and never itself a target.
    DisplayObject* hitArea = nullptr;

    /// Advances one frame if playing (step 1 of the frame order). Called by the stage.
    void advanceFrame();

    bool hitTestPoint(double stageX, double stageY) const override;
    MovieClip* asMovieClip() override { return this; }

  private:
    friend class ClipLibrary;
    friend class Timeline;
    void gotoFrame(int frame, bool play);
    void enterFrame(int frame);
    int m_currentFrame = 1;
    int m_totalFrames = 1;
    bool m_playing = true;
    std::map<int, std::shared_ptr<std::function<void()>>> m_scripts; // shared: a script may replace itself
    std::map<std::string, int> m_labels;
    std::shared_ptr<const Timeline> m_timeline;
    std::vector<std::shared_ptr<DisplayObject>> m_timelineChildren;
    std::function<std::shared_ptr<DisplayObject>(std::size_t)> m_makeChild; // for the empty ones
    std::vector<std::size_t> m_variants; // the children built only when worn
    int m_appliedFrame = 0; // last frame the timeline was applied for (0: none yet)
    // A goto inside a frame script is kept here and done when the script returns.
    bool m_inScript = false;
    int m_pendingFrame = 0;
};

/// One vector picture from assets/pictures, drawn with its origin at this object's origin.
class Picture : public DisplayObject {
  public:
    Picture() = default;
    /// `path` is relative to assets/pictures (e.g. "rooms/room02.svg"); `bounds` is the
    /// picture's viewBox in canvas units, known without rasterising it.
    Picture(std::string path, Rect bounds) : m_path(std::move(path)), m_bounds(bounds) {}

    [[nodiscard]] const std::string& path() const { return m_path; }
    void setPicture(std::string path, Rect bounds);
    /// Whether the picture has no transparent pixels (drawn with blending off).
    bool opaque = false;

    [[nodiscard]] Rect contentBounds() const override { return m_bounds; }
    bool isInteractive() const override { return false; }

  private:
    std::string m_path;
    Rect m_bounds;
};

/// A filled (optionally rounded) rectangle; used for hit areas and shades, not as art.
class Shape : public DisplayObject {
  public:
    Rect rect;
    std::uint32_t color = 0x000000; ///< RGB
    double radius = 0;

    [[nodiscard]] Rect contentBounds() const override { return rect; }
    bool isInteractive() const override { return false; }
};

enum class TextAlign { Left, Center, Right };

/// Which face draws a text: `Body` is the game's Japanese font throughout; `Numerals` draws
/// digits, Latin letters and their punctuation in a rounded bold face and the rest as `Body`.
enum class TextFace { Body, Numerals };

/// Text in the game's font (Motoya L Maruberi, with VL PGothic for glyphs it lacks).
/// The box is (0, 0, width, height) in own coordinates; text starts at its top.
class TextField : public DisplayObject {
  public:
    TextField() { mouseEnabled = false; }

    std::string text;                   ///< UTF-8; "\n" breaks a line
    std::uint32_t textColor = 0x000000; ///< RGB
    double size = 24;                   ///< font size in canvas units
    TextAlign align = TextAlign::Left;
    double leading = 4; ///< extra space between lines
    bool multiline = false;
    bool wordWrap = false; ///< wraps at `width` (between any two kana or kanji)
    bool bold = false;
    TextFace face = TextFace::Body;
    double width_ = 200; ///< box width
    double height_ = 40; ///< box height
    /// Outline drawn around the glyphs (0 = none), in canvas units, and its colour.
    double outline = 0;
    std::uint32_t outlineColor = 0xFFFFFF;

    [[nodiscard]] Rect contentBounds() const override { return {0, 0, width_, height_}; }
};

} // namespace vako::platform
