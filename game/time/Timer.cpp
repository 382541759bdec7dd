#include "game/time/Timer.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"

timercore::TimerState<Timer::TimerTask>& Timer::State() {
    static timercore::TimerState<TimerTask> state;
    static const bool registered = [] {
        eng::StaticReset::Register([] { state.ResetAll(); });
        return true;
    }();
    (void)registered;
    return state;
}

float Timer::Now() {
    return eng::Time::time();
}

void Timer::Init() {
    auto& s = State();
    // The node dies with its world; a fresh world gets a fresh node.
    if (s.m_inited && s.node.IsAlive()) return;
    eng::GameObject* go = eng::GameObject::Create("TimerNode");
    if (!go) return;
    s.m_inited = true;
    s.node = go->AddComponent<Timer>();
}

int Timer::SetTimeout(float delay, Action func) {
    return SetInterval(delay, std::move(func), false, 1);
}

int Timer::SetInterval(float interval, Action func, bool immediate, int times) {
    return State().SetInterval(interval, std::move(func), immediate, times, Now(), &Init, "Timer");
}

void Timer::ClearTimer(int tag) {
    State().ClearFirst(tag);
}

void Timer::ClearTimer(const Action& func) {
    State().ClearWhere([&func](const TimerTask& t) { return t.func && t.func == func; });
}

void Timer::ClearTimerOfClass(const std::type_info& type) {
    State().ClearOfClass(type);
}

void Timer::ClearTimers() {
    State().ClearAll();
}

void Timer::CallerLate(Action func) {
    auto& s = State();
    if (s.HasLate(func)) return;
    s.lateChannel.push_back(func);
    SetTimeout(0, std::move(func));
}

std::optional<Timer::TimerTask> Timer::GetTimer(int tag) {
    return State().CopyFirst([tag](const TimerTask& t) { return t.tag == tag; });
}

std::optional<Timer::TimerTask> Timer::GetTimer(const Action& func) {
    return State().CopyFirst([&func](const TimerTask& t) { return t.func == func; });
}

size_t Timer::PendingCount() {
    return State().PendingCount();
}
size_t Timer::PooledCount() {
    return State().m_freeTaskCls.size();
}

bool Timer::IsNode() const {
    return State().node.get() == this;
}

void Timer::Awake() {
    eng::GameObject::DontDestroyOnLoad(gameObject());
    auto& s = State();
    if (!s.node.IsAlive()) s.node = this;
    // The first tick runs at once. The task whose call made the node is not queued yet;
    // overdue tasks left by a lost node run now.
    if (IsNode()) Tick();
}

void Timer::Update() {
    if (IsNode()) Tick();
}

void Timer::Tick() {
    auto& s = State();
    if (s.walking() || s.m_activeTaskCls.empty()) return;
    const float now = Now();
    timercore::TimerState<TimerTask>::Walk walk(s);
    // The length is read afresh: tasks queued by callbacks are examined in this same tick.
    for (size_t i = 0; i < s.m_activeTaskCls.size(); ++i) {
        TimerTask* t = s.m_activeTaskCls[i];
        if (!t || !(t->expirationTime <= now)) continue;
        if (t->count == 1) {
            s.Vacate(i);
            s.Recycle(t);
            if (!s.lateChannel.empty()) s.DropLate(t->func);
        }
        --t->count;
        t->expirationTime = now + t->life;
        // A copy: the callback may clear the task and reuse its record.
        const Action func = t->func;
        const int tag = t->tag;
        timercore::InvokeGuarded(func, "Timer", tag);
    }
}
