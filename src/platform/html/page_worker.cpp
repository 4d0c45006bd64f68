#include "platform/html/page_worker.hpp"

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace vako::platform::html {

PageWorker::~PageWorker() {
    std::deque<Job> dropped;
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
        dropped.swap(m_jobs);
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
    // Dropped jobs and unpolled results release what they hold here, on the owner's thread.
}

void PageWorker::post(Job job) {
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
        if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
    }
    m_wake.notify_one();
}

void PageWorker::poll() {
    std::deque<std::function<void()>> ready;
    {
        std::lock_guard lock(m_mutex);
        ready.swap(m_results);
    }
    for (auto& r : ready)
        if (r) r();
}

bool PageWorker::busy() const {
    std::lock_guard lock(m_mutex);
    return !m_jobs.empty() || m_running > 0 || !m_results.empty();
}

void PageWorker::run() {
#ifdef __linux__
    // Pages are background work: on a busy machine the frames' thread goes first.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_quit || !m_jobs.empty(); });
        if (m_quit) return;
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        ++m_running;
        lock.unlock();
        std::function<void()> result;
        try {
            result = job();
        } catch (...) {
            // Jobs report their own failures; one that still throws is dropped rather than
            // ending the worker.
            result = nullptr;
        }
        job = nullptr;
        lock.lock();
        --m_running;
        if (result) m_results.push_back(std::move(result));
    }
}

} // namespace vako::platform::html
