#pragma once
// Timeouts and intervals, one static service per policy. The policy names the clock, the
// order in which a tick runs due tasks, and the service's names:
//
//   struct Policy {
//       static float Now();                  // the clock (its type is the deadlines' type)
//       static constexpr TimerTraits kTraits{...};
//   };
//
// Due callbacks run once per frame from the node; a task that fell behind runs once and is
// rescheduled from now. Timer.h and SDKTimer.h hold the two services the game uses.
#include <cstddef>
#include <optional>
#include <typeinfo>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunOnce.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "game/time/TimerCore.h"
#include "game/util/Delegate.h"

enum class RunOrder {
    // Oldest first; tasks queued by callbacks are examined in the same tick, so a
    // zero-delay timeout set from a callback runs in the same frame.
    OldestFirstSameTick,
    // Newest first over the tasks pending when the tick began; tasks queued by callbacks
    // wait for the next tick.
    NewestFirstNextTick,
};

struct TimerTraits {
    RunOrder order;
    // Nothing runs while the app has no focus; deadlines move on by the time away.
    bool pausesWithoutFocus;
    // ClearTimer(func) with an empty func also clears tasks without a callback.
    bool emptyCallbackMatches;
    const char* name;            // class name and log prefix
    const char* nodeName;        // the object whose Update ticks the service
    eng::World::TimeBase clock;  // the world clock Now() reads (a window wakes on it)
};

template <class Policy>
class TimerService : public eng::Script {
    static constexpr TimerTraits kTraits = Policy::kTraits;

public:
    using Time = decltype(Policy::Now());
    using TimerTask = timercore::TimerTaskT<TimerService, Time>;

    // SetInterval(delay, func, false, 1).
    static int SetTimeout(float delay, Action func) {
        return SetInterval(delay, std::move(func), false, 1);
    }
    // Runs func every `interval` seconds, `times` times in all (0 or less: without end).
    // With `immediate` the first run happens inside this call and counts as one.
    static int SetInterval(float interval, Action func, bool immediate, int times) {
        int tag = State().SetInterval(interval, std::move(func), immediate, times, Now(), &Init,
                                      kTraits.name);
        WakeAt(Now() + interval);
        return tag;
    }
    static void ClearTimer(int tag) { State().ClearFirst(tag); }
    // Every task whose callback equals func (whether a task without a callback matches an
    // empty func is the policy's choice).
    static void ClearTimer(const Action& func) {
        State().ClearWhere([&func](const TimerTask& t) {
            return (kTraits.emptyCallbackMatches || t.func) && t.func == func;
        });
    }
    // Every task whose callback belongs to an object of the target's class (any object
    // of it, closures made with it as owner included).
    template <class T>
    static void ClearTimer(T* target) {
        if (target) State().ClearOfClass(timercore::ClassOf(target));
    }
    static void ClearTimers() { State().ClearAll(); }
    // Runs func once at the next tick, unless it is already queued this way.
    static void CallerLate(Action func) {
        auto& s = State();
        if (s.HasLate(func)) return;
        s.lateChannel.push_back(func);
        SetTimeout(0, std::move(func));
    }
    // A copy of the first matching pending task.
    static std::optional<TimerTask> GetTimer(int tag) {
        return State().CopyFirst([tag](const TimerTask& t) { return t.tag == tag; });
    }
    static std::optional<TimerTask> GetTimer(const Action& func) {
        return State().CopyFirst([&func](const TimerTask& t) { return t.func == func; });
    }

    // For diagnostics and tests: pending tasks and records waiting in the pool.
    static size_t PendingCount() { return State().PendingCount(); }
    static size_t PooledCount() { return State().m_freeTaskCls.size(); }

    // The app's focus changed: nothing runs without focus, and on its return every
    // pending deadline moves forward by the time away.
    // (Defined here: clang 14 cannot match an out-of-line definition with this clause.)
    static void OnFocusChanged(bool focus) requires(kTraits.pausesWithoutFocus) {
        TimerService* service = Instance();
        if (!service || service->m_isFocus == focus) return;
        service->m_isFocus = focus;
        if (!focus) {
            service->m_lostFocusTime = Now();
            return;
        }
        const Time away = Now() - service->m_lostFocusTime;
        for (TimerTask* t : State().m_activeTaskCls)
            if (t) t->expirationTime += away;
    }

    void Awake() override;
    void Update() override {
        if (!IsNode()) return;
        Tick();
        // A window that sleeps between frames wakes for the next task.
        for (const TimerTask* t : State().m_activeTaskCls)
            if (t) WakeAt(t->expirationTime);
    }
    void OnApplicationFocus(bool focus) override {
        if constexpr (kTraits.pausesWithoutFocus)
            if (IsNode()) OnFocusChanged(focus);
    }
    const char* ClassName() const override { return kTraits.name; }

private:
    friend TimerTask;
    static timercore::TimerState<TimerTask>& State();
    static Time Now() { return Policy::Now(); }
    static void WakeAt(Time due) {
        if (eng::World* w = eng::World::Current())
            w->WakeAt(static_cast<double>(due), kTraits.clock);
    }
    static void Init();
    static void Tick();
    // The service's component, while its object lives.
    static TimerService* Instance();
    bool IsNode() const { return State().node.get() == this; }

    bool m_isFocus = true;
    Time m_lostFocusTime = 0;
};

template <class Policy>
timercore::TimerState<typename TimerService<Policy>::TimerTask>& TimerService<Policy>::State() {
    static timercore::TimerState<TimerTask> state;
    eng::RunOnce([] { eng::StaticReset::Register([] { state.ResetAll(); }); });
    return state;
}

template <class Policy>
TimerService<Policy>* TimerService<Policy>::Instance() {
    auto& s = State();
    if (!s.m_inited || !s.node.IsAlive()) return nullptr;
    return static_cast<TimerService*>(s.node.get());
}

template <class Policy>
void TimerService<Policy>::Init() {
    auto& s = State();
    // The node dies with its world; a fresh world gets a fresh node.
    if (s.m_inited && s.node.IsAlive()) return;
    eng::GameObject* go = eng::GameObject::Create(kTraits.nodeName);
    if (!go) return;
    s.m_inited = true;
    s.node = go->AddComponent<TimerService>();
}

template <class Policy>
void TimerService<Policy>::Awake() {
    eng::GameObject::DontDestroyOnLoad(gameObject());
    auto& s = State();
    if (!s.node.IsAlive()) s.node = this;
    // The first tick runs at once. The task whose call made the node is not queued yet;
    // overdue tasks left by a lost node run now.
    if (IsNode()) Tick();
}

template <class Policy>
void TimerService<Policy>::Tick() {
    auto& s = State();
    if (s.walking() || s.m_activeTaskCls.empty()) return;
    if constexpr (kTraits.pausesWithoutFocus) {
        TimerService* service = Instance();
        if (!service || !service->m_isFocus) return;
    }
    const Time now = Now();
    typename timercore::TimerState<TimerTask>::Walk walk(s);
    auto run = [&s, now](size_t i) {
        TimerTask* t = s.m_activeTaskCls[i];
        if (!t || !(t->expirationTime <= now)) return;
        if (t->count == 1) {
            s.Vacate(i);
            s.Recycle(t);
            s.DropLate(t->func);
        }
        if (t->count > 0) --t->count;
        t->expirationTime = now + t->life;
        // A copy: the callback may clear the task and reuse its record.
        const Action func = t->func;
        const int tag = t->tag;
        timercore::InvokeGuarded(func, kTraits.name, tag);
    };
    if constexpr (kTraits.order == RunOrder::OldestFirstSameTick) {
        // The length is read afresh: tasks queued by callbacks are examined too.
        for (size_t i = 0; i < s.m_activeTaskCls.size(); ++i) run(i);
    } else {
        // Only the positions the list had at the start.
        for (size_t i = s.m_activeTaskCls.size(); i-- > 0;)
            if (i < s.m_activeTaskCls.size()) run(i);
    }
}
