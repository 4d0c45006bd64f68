// Events of the display tree: pointer events that bubble from a target to its ancestors,
// and the per-frame enter-frame event. Listeners are keyed by (type, owner) so that the
// object that listened can stop listening without keeping a handle.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vako::platform {

class DisplayObject;

namespace EventType {
inline constexpr const char* MOUSE_DOWN = "mouseDown";
inline constexpr const char* MOUSE_UP = "mouseUp";
inline constexpr const char* MOUSE_MOVE = "mouseMove";
/// The pointer left the object (roll-out); does not bubble.
inline constexpr const char* ROLL_OUT = "rollOut";
inline constexpr const char* ENTER_FRAME = "enterFrame";
} // namespace EventType

struct Event {
    std::string type;
    /// Object the event was aimed at (topmost hit object for pointer events).
    DisplayObject* target = nullptr;
    /// Object whose listener is running now.
    DisplayObject* currentTarget = nullptr;
    /// Pointer position on the canvas (stage coordinates) for pointer events.
    double stageX = 0;
    double stageY = 0;
    bool bubbles = false;
    bool propagationStopped = false;

    void stopPropagation() { propagationStopped = true; }
};

using Listener = std::function<void(Event&)>;

/// Holds listeners per event type in the order they were added.
/// A listener added or removed while the same dispatcher is dispatching takes effect from
/// the next event: dispatch walks a copy of the list taken when it began.
class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    /// Adds a listener for `type` owned by `owner`; a second add with the same (type, owner)
    /// replaces the first listener in place.
    void addEventListener(const std::string& type, const void* owner, Listener fn);
    /// Removes the listener of `type` added by `owner`; nothing happens when there is none.
    void removeEventListener(const std::string& type, const void* owner);
    /// Removes every listener `owner` added on this dispatcher.
    void removeAllListenersOf(const void* owner);
    [[nodiscard]] bool hasEventListener(const std::string& type) const;

    /// Runs this dispatcher's own listeners of event.type (no bubbling), with
    /// currentTarget set by the caller.
    void invokeListeners(Event& event);

private:
    struct Entry {
        std::string type;
        const void* owner;
        std::shared_ptr<Listener> fn;
    };
    std::vector<Entry> m_listeners;
};

} // namespace vako::platform
