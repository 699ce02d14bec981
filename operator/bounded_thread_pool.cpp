/*
 * Runs httplib's connection tasks on a fixed set of threads fed from one bounded queue, with a
 * mutex guarding the queue and the stopping flag. enqueue blocks on room_free_ while the queue is
 * full, and each worker signals that variable after taking a task. Workers sleep on task_waiting_
 * and run each task outside the lock. shutdown sets the flag and wakes everyone; workers finish
 * what is still queued before they exit.
 */
#include "operator/bounded_thread_pool.h"

namespace vorlane::demo_operator {

BoundedThreadPool::BoundedThreadPool(std::size_t threads, std::size_t max_waiting)
    : max_waiting_(max_waiting) {
    threads_.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) {
        // Each thread enters work() at once, so tasks can run as soon as the constructor returns.
        threads_.emplace_back([this] { work(); });
    }
}

BoundedThreadPool::~BoundedThreadPool() {
    shutdown();
}

void BoundedThreadPool::enqueue(std::function<void()> task) {
    std::unique_lock lock(mutex_);
    // Once stopping_ is set, this no longer waits for room, so an enqueue caught in shutdown
    // cannot block forever.
    room_free_.wait(lock, [this] { return waiting_.size() < max_waiting_ || stopping_; });
    waiting_.push_back(std::move(task));
    // Unlocking before notifying lets the woken worker take the mutex without waiting on this
    // thread.
    lock.unlock();
    task_waiting_.notify_one();
}

void BoundedThreadPool::shutdown() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    task_waiting_.notify_all();
    room_free_.notify_all();
    for (std::thread& thread : threads_) {
        // Joined threads are no longer joinable, so the destructor's second call to shutdown after
        // an explicit one does nothing more.
        if (thread.joinable()) {
            thread.join();
        }
    }
}

void BoundedThreadPool::work() {
    while (true) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            task_waiting_.wait(lock, [this] { return !waiting_.empty() || stopping_; });
            // Only an empty queue ends the worker; while stopping, it keeps taking tasks until the
            // queue is drained.
            if (waiting_.empty()) {
                return;
            }
            task = std::move(waiting_.front());
            waiting_.pop_front();
        }
        // One slot has just been freed, so one blocked enqueue may proceed.
        room_free_.notify_one();
        task();
    }
}

}  // namespace vorlane::demo_operator
