// One background thread for the work of web pages (parsing, layout, drawing), so that none of
// it lands on a frame. A job runs on the worker and returns what is then run on the loop
// thread by poll(); jobs run one after another in the order posted.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace vako::platform::html {

class PageWorker {
  public:
    /// Work for the worker; its result runs on the loop thread (may be empty).
    using Job = std::function<std::function<void()>()>;
    PageWorker() = default;
    /// Waits for the job running now; jobs not yet started are dropped.
    ~PageWorker();
    PageWorker(const PageWorker&) = delete;
    PageWorker& operator=(const PageWorker&) = delete;

    /// Queues a job (the thread starts with the first).
    void post(Job job);
    /// Runs the results of finished jobs, in order, on the calling thread.
    void poll();
    /// Jobs queued or running, or results not yet polled.
    [[nodiscard]] bool busy() const;

  private:
    void run();
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::deque<std::function<void()>> m_results;
    int m_running = 0;
    bool m_quit = false;
    std::thread m_thread;
};

} // namespace vako::platform::html
