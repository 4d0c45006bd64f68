// Step 2 of the frame order (display.hpp): the enter-frame listeners of every object, run once
// a frame in the order they were added. It sits below the display tree: objects register
// here as they add listeners, and the stage runs them after advancing the clips.
#pragma once

namespace vako::platform {

class DisplayObject;

/// Enter-frame listeners of every object, on the display list or not, in the order added.
/// DisplayObject::addEventListener(ENTER_FRAME, ...) registers here. There is one registry
/// for the program: whichever stage runs a frame pass runs them all.
class EnterFrameRegistry {
  public:
    /// Registers the enter-frame listeners of `obj` not yet known (by the order they were added).
    static void add(DisplayObject* obj);
    /// Forgets every enter-frame listener of `obj` (its destructor calls this).
    static void remove(DisplayObject* obj);
    /// Runs every listener once, in the order added; listeners added meanwhile wait for the
    /// next pass, removed ones (and those of destroyed objects) are skipped.
    static void dispatchAll();
};

} // namespace vako::platform
