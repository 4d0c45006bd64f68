// Events of the display tree: pointer events that bubble from a target to its ancestors,
// and the per-frame enter-frame event. Listeners are keyed by (type, owner) so that the
// object that listened can stop listening without keeping a handle.
#pragma once

#include <cstdint>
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

namespace detail {
/// One added listener, shared with dispatches in progress, which skip it once it is removed.
struct ListenerSlot {
    std::shared_ptr<Listener> fn; ///< shared so that a replacement never destroys a running one
    std::uint64_t seq = 0;        ///< global order of adding; kept when a listener is replaced
    bool removed = false;
    bool registered = false; ///< enter-frame: known to the registry
};
} // namespace detail

/// Holds listeners per event type in the order they were added.
/// A listener added while the same dispatcher is dispatching waits for the next event:
/// dispatch walks a copy of the list taken when it began. A listener removed during a
/// dispatch is not called after its removal (its owner may be gone by then). The dispatcher
/// itself may be destroyed by one of its listeners; the dispatch then ends safely.
class EventDispatcher {
  public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    /// Adds a listener for `type` owned by `owner`; a second add with the same (type, owner)
    /// replaces the first listener's function in place (same position; a dispatch in progress
    /// that had not reached it yet calls the new function).
    void addEventListener(const std::string& type, const void* owner, Listener fn);
    /// Removes the listener of `type` added by `owner`; nothing happens when there is none.
    void removeEventListener(const std::string& type, const void* owner);
    /// Removes every listener `owner` added on this dispatcher.
    void removeAllListenersOf(const void* owner);
    [[nodiscard]] bool hasEventListener(const std::string& type) const;

    /// Runs this dispatcher's own listeners of event.type (no bubbling), with
    /// currentTarget set by the caller.
    void invokeListeners(Event& event);

  protected:
    using Slot = detail::ListenerSlot;
    /// Told after a new listener of `type` was added (the display tree registers enter-frame ones).
    virtual void listenerAdded(const std::string& type) { (void)type; }
    /// The listeners of `type` now, for a dispatch that must not see later additions.
    [[nodiscard]] std::vector<std::shared_ptr<Slot>> listenersOf(const std::string& type) const;
    /// Calls the listeners of a snapshot that are still added; safe if `this` is destroyed.
    static void invokeSnapshot(const std::vector<std::shared_ptr<Slot>>& snapshot, Event& event);

  private:
    friend class EnterFrameRegistry;
    struct Entry {
        std::string type;
        const void* owner;
        std::shared_ptr<Slot> slot;
    };
    std::vector<Entry> m_listeners;
};

} // namespace vako::platform
