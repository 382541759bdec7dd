#pragma once
// The background loader: one worker thread that runs archive opens and object reads.
// A job's result is handed to the main thread through the world's main-thread queue; a
// caller that cannot wait for that blocks on the job instead (and runs it itself when the
// worker has not taken it yet).
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/core/MainThread.h"

namespace eng {

class AssetJob {
public:
    explicit AssetJob(std::function<void()> work) : work_(std::move(work)) {}

    // Runs the work on this thread when nobody has taken it yet, else waits for it to end.
    void RunOrWait();
    // Runs the work here if nobody has taken it yet; false when it was taken already.
    bool TryRun();
    bool finished() const;

private:
    bool TryTake();
    void Finish();

    std::function<void()> work_;
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    enum class State { Queued, Running, Finished } state_ = State::Queued;
};

class AssetWorker {
public:
    // Queues the job; when the worker has run it, `completion` is posted to the main thread
    // (dropped when the queue is gone). A job run by RunOrWait posts nothing.
    static void Schedule(std::shared_ptr<AssetJob> job,
                         std::shared_ptr<MainThreadQueue::Poster> poster,
                         std::function<void()> completion);
    // Blocks until every queued job has ended (tests step a frame after it).
    static void WaitIdle();
    // While held, the worker takes no new job; waiting on a job still runs it. Tests hold
    // the worker to keep a background load unfinished across frames.
    static void SetHeld(bool held);
};

}  // namespace eng
