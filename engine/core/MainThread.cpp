/*
 * Posted work collects in a vector under a lock, and Drain takes it out and runs it with the lock
 * released. A Poster forwards to the queue for as long as its back pointer is set; the destructor
 * clears that pointer under the Poster's own mutex, so it waits for a post in progress.
 */
#include "engine/core/MainThread.h"

#include "engine/log/Log.h"

namespace eng {

MainThreadQueue::MainThreadQueue()
    : mainThread_(std::this_thread::get_id()), poster_(std::make_shared<Poster>()) {
    poster_->queue_ = this;
}

MainThreadQueue::~MainThreadQueue() {
    std::lock_guard lock(poster_->mutex_);
    poster_->queue_ = nullptr;
}

bool MainThreadQueue::Poster::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    if (!queue_) return false;
    queue_->Post(std::move(work));
    return true;
}

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
    // Under the lock, so that once SetWakeUp({}) returns no wake-up is still under way
    // (the window it wakes may be closing).
    if (wake_) wake_();
}

void MainThreadQueue::SetWakeUp(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // The swap lets a task call Post without locking the same mutex twice.
        batch.swap(queue_);
    }
    for (auto& w : batch) {
        try {
            // An empty function is passed over, and a std::exception from one task does not stop
            // the rest.
            if (w) w();
        } catch (const std::exception& e) {
            Log::Error(std::string("main-thread task failed: ") + e.what());
        }
    }
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace eng
