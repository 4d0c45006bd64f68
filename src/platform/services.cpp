// Timers fired from the main loop, and the default log sink.
#include "platform/services.hpp"

#include <algorithm>
#include <iostream>
#include <vector>

namespace vako::platform {

Timers::Id Timers::setTimeout(std::int64_t delayMs, std::function<void()> fn) {
    const Id id = m_nextId++;
    m_timers[id] = {m_clock.nowMs() + std::max<std::int64_t>(delayMs, 0), 0,
                    std::make_shared<std::function<void()>>(std::move(fn))};
    return id;
}

Timers::Id Timers::setInterval(std::int64_t intervalMs, std::function<void()> fn) {
    const Id id = m_nextId++;
    intervalMs = std::max<std::int64_t>(intervalMs, 1); // 0 would fire forever in one pass
    m_timers[id] = {m_clock.nowMs() + intervalMs, intervalMs,
                    std::make_shared<std::function<void()>>(std::move(fn))};
    return id;
}

void Timers::clear(Id id) {
    m_timers.erase(id);
}

bool Timers::active(Id id) const {
    return m_timers.count(id) != 0;
}

void Timers::fireDue() {
    const std::int64_t now = m_clock.nowMs();
    // Only timers due when the pass began fire in it; each fires at most once per pass, and
    // timers set while firing wait for the next pass.
    std::vector<std::pair<std::int64_t, Id>> due;
    for (const auto& [id, e] : m_timers)
        if (e.due <= now) due.emplace_back(e.due, id);
    std::sort(due.begin(), due.end());
    for (const auto& [when, id] : due) {
        auto it = m_timers.find(id);
        if (it == m_timers.end() || it->second.due != when) continue; // cleared meanwhile
        const auto fn = it->second.fn; // the timer may clear itself while firing
        if (it->second.interval == 0) {
            m_timers.erase(it);
        } else {
            // Keep the phase; after a stall skip the missed beats instead of bursting.
            Entry& e = it->second;
            e.due += e.interval;
            if (e.due <= now) e.due += ((now - e.due) / e.interval + 1) * e.interval;
        }
        if (*fn) (*fn)();
    }
}

std::int64_t Timers::msUntilNext() const {
    if (m_timers.empty()) return -1;
    std::int64_t next = m_timers.begin()->second.due;
    for (const auto& [id, e] : m_timers)
        next = std::min(next, e.due);
    return std::max<std::int64_t>(next - m_clock.nowMs(), 0);
}

namespace {

class StderrLog final : public LogSink {
  public:
    void line(const std::string& text) override { std::cerr << text << '\n' << std::flush; }
};

} // namespace

LogSink& stderrLog() {
    static StderrLog log;
    return log;
}

} // namespace vako::platform
