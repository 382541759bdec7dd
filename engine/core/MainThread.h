#pragma once
// Work posted from other threads (SDK callbacks, HTTP replies) runs here, on the
// main thread, at the start of the next frame.
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

class MainThreadQueue {
public:
    MainThreadQueue() : mainThread_(std::this_thread::get_id()) {}
    void Post(std::function<void()> work);
    // Runs what was posted before the call; work posted meanwhile waits for the next drain.
    void Drain();
    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }
    size_t Pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
    std::thread::id mainThread_;
};

}  // namespace eng
