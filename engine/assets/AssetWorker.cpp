/*
 * A job moves from Queued through Running to Finished under its own mutex, and the thread that
 * makes the first move runs the work. Scheduling puts the job on the first-in, first-out queue of
 * a single thread, whose loop takes it, runs it outside the queue lock and posts its completion.
 * WaitIdle, the destructor and the static reset hook all drain that same queue.
 */
#include "engine/assets/AssetWorker.h"

#include <deque>
#include <thread>

#include "engine/core/StaticReset.h"

namespace eng {

void AssetJob::RunOrWait() {
    if (TryRun()) return;
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [this] { return state_ == State::Finished; });
}

bool AssetJob::finished() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Finished;
}

bool AssetJob::TryRun() {
    if (!TryTake()) return false;
    try {
        work_();
    } catch (...) {
        // Jobs report their own failures; nothing may escape onto the worker thread.
    }
    Finish();
    return true;
}

bool AssetJob::TryTake() {
    std::lock_guard lock(mutex_);
    // The check and the change share one lock, so of two threads racing for a job exactly one gets
    // true and the work runs once.
    if (state_ != State::Queued) return false;
    state_ = State::Running;
    return true;
}

void AssetJob::Finish() {
    {
        std::lock_guard lock(mutex_);
        state_ = State::Finished;
        // Dropping the function frees what it captured even while others still hold the job.
        work_ = nullptr;
    }
    cv_.notify_all();
}

namespace {

struct Queued {
    std::shared_ptr<AssetJob> job;
    std::shared_ptr<MainThreadQueue::Poster> poster;
    std::function<void()> completion;
};

class Worker {
public:
    static Worker& Get() {
        static Worker w;
        return w;
    }

    void Schedule(Queued q) {
        {
            std::lock_guard lock(mutex_);
            // Started on first use and under the lock, so two callers cannot both start it; the
            // new thread blocks on the mutex until the job is queued.
            if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
            queue_.push_back(std::move(q));
        }
        cv_.notify_all();
    }

    void WaitIdle() {
        std::unique_lock lock(mutex_);
        // A held worker takes nothing; what it would run is run here instead.
        while (held_ && !queue_.empty()) {
            Queued q = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            RunOne(q);
            lock.lock();
        }
        idleCv_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
    }

    void SetHeld(bool held) {
        {
            std::lock_guard lock(mutex_);
            held_ = held;
        }
        cv_.notify_all();
    }

    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            held_ = false;
        }
        cv_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

private:
    void RunOne(Queued& q) {
        if (q.job->TryRun() && q.poster && q.completion) q.poster->Post(std::move(q.completion));
    }

    void Loop() {
        std::unique_lock lock(mutex_);
        while (true) {
            cv_.wait(lock, [this] { return stop_ || (!held_ && !queue_.empty()); });
            // Stopping does not discard work: the loop leaves only once the queue is empty, so the
            // destructor's join waits for queued jobs too.
            if (stop_ && queue_.empty()) return;
            if (queue_.empty()) continue;
            Queued q = std::move(queue_.front());
            queue_.pop_front();
            ++busy_;
            lock.unlock();
            RunOne(q);
            // Lets go of the job, poster and completion while unlocked and before busy_ drops, so
            // any destructor this triggers runs before WaitIdle can return.
            q = {};
            lock.lock();
            --busy_;
            idleCv_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable cv_;
    std::condition_variable idleCv_;
    std::deque<Queued> queue_;
    std::thread thread_;
    int busy_ = 0;
    bool held_ = false;
    bool stop_ = false;
};

const bool g_resetRegistered = [] {
    StaticReset::Register([] {
        // With the hold lifted first, the worker can drain the queue itself and no hold outlives
        // the reset.
        AssetWorker::SetHeld(false);
        AssetWorker::WaitIdle();
    });
    return true;
}();

}  // namespace

void AssetWorker::Schedule(std::shared_ptr<AssetJob> job,
                           std::shared_ptr<MainThreadQueue::Poster> poster,
                           std::function<void()> completion) {
    Worker::Get().Schedule({std::move(job), std::move(poster), std::move(completion)});
}

void AssetWorker::WaitIdle() {
    Worker::Get().WaitIdle();
}
void AssetWorker::SetHeld(bool held) {
    Worker::Get().SetHeld(held);
}

}  // namespace eng
