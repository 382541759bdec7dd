#pragma once
// Timeouts and intervals on the game clock (scaled game time: stands still while the app
// is paused). Due callbacks run once per frame from the "TimerNode" object, oldest first;
// a task that fell behind runs once and is rescheduled from now.
#include <cstddef>
#include <optional>

#include "engine/core/Component.h"
#include "game/time/TimerCore.h"
#include "game/util/Delegate.h"

class Timer : public eng::Script {
public:
    using TimerTask = timercore::TimerTaskT<Timer, float>;

    // SetInterval(delay, func, false, 1).
    static int SetTimeout(float delay, Action func);
    // Runs func every `interval` seconds, `times` times in all (0 or less: without end).
    // With `immediate` the first run happens inside this call and counts as one.
    static int SetInterval(float interval, Action func, bool immediate, int times);
    static void ClearTimer(int tag);
    // Every task whose callback equals func; a task without a callback never matches.
    static void ClearTimer(const Action& func);
    // Every task whose callback belongs to an object of the target's class (any object
    // of it, closures made with it as owner included).
    template <class T>
    static void ClearTimer(T* target) {
        if (target) ClearTimerOfClass(timercore::ClassOf(target));
    }
    static void ClearTimers();
    // Runs func once at the next tick, unless it is already queued this way.
    static void CallerLate(Action func);
    // A copy of the first matching pending task.
    static std::optional<TimerTask> GetTimer(int tag);
    static std::optional<TimerTask> GetTimer(const Action& func);

    // For diagnostics and tests: pending tasks and records waiting in the pool.
    static size_t PendingCount();
    static size_t PooledCount();

    void Awake() override;
    void Update() override;
    const char* ClassName() const override { return "Timer"; }

private:
    friend TimerTask;
    static timercore::TimerState<TimerTask>& State();
    static float Now();
    static void Init();
    static void Tick();
    static void ClearTimerOfClass(const std::type_info& type);
    bool IsNode() const;
};
