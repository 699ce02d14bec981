// The server's worker threads. Unlike httplib's own pool, the queue of accepted
// connections is bounded: when it is full, enqueue waits, so the accept loop stops taking
// connections and a flood backs up in the kernel instead of in this process's memory.
#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vorlane::demo_operator {

class BoundedThreadPool final : public httplib::TaskQueue {
public:
    BoundedThreadPool(std::size_t threads, std::size_t max_waiting);
    ~BoundedThreadPool() override;

    BoundedThreadPool(const BoundedThreadPool&) = delete;
    BoundedThreadPool& operator=(const BoundedThreadPool&) = delete;

    void enqueue(std::function<void()> task) override;

    // Runs the tasks still waiting, then joins the threads.
    void shutdown() override;

private:
    void work();

    const std::size_t max_waiting_;
    std::mutex mutex_;
    std::condition_variable task_waiting_;
    std::condition_variable room_free_;
    std::deque<std::function<void()>> waiting_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

}  // namespace vorlane::demo_operator
