#pragma once
// Timeouts and intervals of the outside services, on real time. Due callbacks run once
// per frame from the "SDKTimerNode" object, newest first, and only while the app has
// focus; time spent without focus moves every pending deadline forward, so it never counts.
#include <cstddef>
#include <optional>

#include "engine/core/Component.h"
#include "game/time/TimerCore.h"
#include "game/util/Delegate.h"

class SDKTimer : public eng::Script {
public:
    using TimerTask = timercore::TimerTaskT<SDKTimer, double>;

    // SetInterval(delay, func, false, 1).
    static int SetTimeout(float delay, Action func);
    // Runs func every `interval` seconds, `times` times in all (0 or less: without end).
    // With `immediate` the first run happens inside this call and counts as one.
    static int SetInterval(float interval, Action func, bool immediate, int times);
    static void ClearTimer(int tag);
    // Every task whose callback equals func.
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

    // The app's focus changed: nothing runs without focus, and on its return every
    // pending deadline moves forward by the time away.
    static void OnFocusChanged(bool focus);

    // For diagnostics and tests: pending tasks and records waiting in the pool.
    static size_t PendingCount();
    static size_t PooledCount();

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool focus) override;
    const char* ClassName() const override { return "SDKTimer"; }

private:
    friend TimerTask;
    static timercore::TimerState<TimerTask>& State();
    static double Now();
    static void Init();
    static void Tick();
    static void ClearTimerOfClass(const std::type_info& type);
    // The service's component, while its object lives.
    static SDKTimer* Instance();
    bool IsNode() const;

    bool m_isFocus = true;
    double m_lostFocusTime = 0;
};
