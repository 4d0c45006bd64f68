// Listener bookkeeping of EventDispatcher. Dispatch walks a snapshot of the slots so that
// listeners may add, remove or destroy anything, including the dispatcher itself.
#include "platform/event.hpp"

#include <algorithm>

namespace vako::platform {

namespace {
std::uint64_t g_nextSeq = 1;
} // namespace

EventDispatcher::~EventDispatcher() {
    for (auto& e : m_listeners)
        e.slot->removed = true;
}

void EventDispatcher::addEventListener(const std::string& type, const void* owner, Listener fn) {
    for (auto& e : m_listeners) {
        if (e.type == type && e.owner == owner) {
            // Same slot, so a dispatch in progress calls the new function in the old place.
            e.slot->fn = std::make_shared<Listener>(std::move(fn));
            return;
        }
    }
    auto slot = std::make_shared<Slot>();
    slot->fn = std::make_shared<Listener>(std::move(fn));
    slot->seq = g_nextSeq++;
    m_listeners.push_back({type, owner, std::move(slot)});
    listenerAdded(type);
}

void EventDispatcher::removeEventListener(const std::string& type, const void* owner) {
    auto it = std::find_if(m_listeners.begin(), m_listeners.end(),
                           [&](const Entry& e) { return e.type == type && e.owner == owner; });
    if (it == m_listeners.end()) return;
    it->slot->removed = true;
    m_listeners.erase(it);
}

void EventDispatcher::removeAllListenersOf(const void* owner) {
    std::erase_if(m_listeners, [&](const Entry& e) {
        if (e.owner != owner) return false;
        e.slot->removed = true;
        return true;
    });
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(m_listeners.begin(), m_listeners.end(),
                       [&](const Entry& e) { return e.type == type; });
}

void EventDispatcher::invokeListeners(Event& event) {
    invokeSnapshot(listenersOf(event.type), event);
}

std::vector<std::shared_ptr<EventDispatcher::Slot>>
EventDispatcher::listenersOf(const std::string& type) const {
    std::vector<std::shared_ptr<Slot>> snapshot;
    for (const auto& e : m_listeners)
        if (e.type == type) snapshot.push_back(e.slot);
    return snapshot;
}

void EventDispatcher::invokeSnapshot(const std::vector<std::shared_ptr<Slot>>& snapshot, Event& event) {
    // A listener may destroy the dispatcher: touch only the snapshot.
    for (const auto& slot : snapshot) {
        if (slot->removed) continue;
        const auto fn = slot->fn; // the slot's function may be replaced while it runs
        (*fn)(event);
    }
}

} // namespace vako::platform
