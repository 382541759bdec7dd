#pragma once
// Work posted from other threads (SDK callbacks, HTTP replies) runs here, on the
// main thread, at the start of the next frame.
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

class MainThreadQueue {
public:
    // A posting handle for threads that may outlive the queue (background loads, SDK
    // threads): once the queue is gone, posting drops the work and returns false.
    class Poster {
    public:
        bool Post(std::function<void()> work);

    private:
        friend class MainThreadQueue;
        std::mutex mutex_;
        MainThreadQueue* queue_ = nullptr;
    };

    MainThreadQueue();
    ~MainThreadQueue();
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;
    void Post(std::function<void()> work);
    std::shared_ptr<Poster> poster() const { return poster_; }
    // Runs what was posted before the call; work posted meanwhile waits for the next drain.
    void Drain();
    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }
    size_t Pending() const;
    // Called after every post, on the posting thread (so it must be safe from any thread):
    // a window asleep until its next frame wakes for the work. Empty: nobody to wake.
    void SetWakeUp(std::function<void()> wake);

private:
    mutable std::mutex mutex_;
    std::function<void()> wake_;
    std::vector<std::function<void()>> queue_;
    std::thread::id mainThread_;
    std::shared_ptr<Poster> poster_;
};

}  // namespace eng
