// The program's one list of enter-frame listeners (see enter_frame.hpp).
#include "platform/enter_frame.hpp"

#include "platform/display.hpp"

#include <algorithm>
#include <memory>
#include <vector>

namespace vako::platform {

namespace {

struct EnterFrameEntry {
    DisplayObject* obj;
    std::shared_ptr<detail::ListenerSlot> slot;
};

} // namespace

// Every enter-frame listener of every object, ordered by when it was first added.
// Never destroyed, so that objects destroyed late at exit can still unregister.
static std::vector<EnterFrameEntry>& enterFrameEntries() {
    static auto* entries = new std::vector<EnterFrameEntry>;
    return *entries;
}

void EnterFrameRegistry::add(DisplayObject* obj) {
    auto& entries = enterFrameEntries();
    std::erase_if(entries, [](const EnterFrameEntry& e) { return e.slot->removed; });
    for (auto& e : obj->m_listeners) {
        if (e.type != EventType::ENTER_FRAME || e.slot->registered) continue;
        e.slot->registered = true;
        auto at =
            std::upper_bound(entries.begin(), entries.end(), e.slot->seq,
                             [](std::uint64_t seq, const EnterFrameEntry& x) { return seq < x.slot->seq; });
        entries.insert(at, {obj, e.slot});
    }
}

void EnterFrameRegistry::remove(DisplayObject* obj) {
    std::erase_if(enterFrameEntries(), [&](const EnterFrameEntry& e) { return e.obj == obj; });
}

void EnterFrameRegistry::dispatchAll() {
    auto& entries = enterFrameEntries();
    std::erase_if(entries, [](const EnterFrameEntry& e) { return e.slot->removed; });
    const std::vector<EnterFrameEntry> snapshot = entries; // listeners added now wait a frame
    for (const auto& e : snapshot) {
        if (e.slot->removed) continue; // removed, or its object destroyed, earlier this pass
        Event ev;
        ev.type = EventType::ENTER_FRAME;
        ev.target = e.obj;
        ev.currentTarget = e.obj;
        auto keep = e.obj->weak_from_this().lock();
        const auto fn = e.slot->fn;
        (*fn)(ev);
    }
}

} // namespace vako::platform
