// The compiled per-frame layout of a clip definition, applied to the clips built from it.
#pragma once

#include "platform/clip_def.hpp"

#include <map>
#include <memory>
#include <string>

namespace vako::platform {

/// The compiled per-frame layout of a ClipDef, shared by every clip built from it.
class Timeline {
  public:
    /// `pictureBounds` gives the bounds of every picture a key switches to (missing: empty).
    explicit Timeline(std::shared_ptr<const ClipDef> def, std::map<std::string, Rect> pictureBounds = {})
        : m_def(std::move(def)), m_pictureBounds(std::move(pictureBounds)) {}
    [[nodiscard]] const ClipDef& def() const { return *m_def; }
    /// Puts the children of `clip` into their state for `frame`: adds those whose span
    /// begins on it (or all on the first application; a child code removed stays removed
    /// until its span is entered again), removes those that do not exist on it (they keep
    /// their state), applies keyframed properties. A child that code moved into another
    /// container is left alone. Children of the definition are matched by position in
    /// clip.timelineChildren().
    void apply(MovieClip& clip, int frame) const;

    /// The keyed state of child `def` at `frame`, starting from its defined values.
    struct State {
        double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
        bool visible = true;
        std::string picture;
    };
    [[nodiscard]] static State stateAt(const ChildDef& def, int frame);

  private:
    std::shared_ptr<const ClipDef> m_def;
    std::map<std::string, Rect> m_pictureBounds;
};

} // namespace vako::platform
