#include "game/time/SDKTimer.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"

timercore::TimerState<SDKTimer::TimerTask>& SDKTimer::State() {
    static timercore::TimerState<TimerTask> state;
    static const bool registered = [] {
        eng::StaticReset::Register([] { state.ResetAll(); });
        return true;
    }();
    (void)registered;
    return state;
}

double SDKTimer::Now() {
    return eng::Time::realtimeSinceStartup();
}

SDKTimer* SDKTimer::Instance() {
    auto& s = State();
    if (!s.m_inited || !s.node.IsAlive()) return nullptr;
    return static_cast<SDKTimer*>(s.node.get());
}

void SDKTimer::Init() {
    auto& s = State();
    // The node dies with its world; a fresh world gets a fresh node.
    if (s.m_inited && s.node.IsAlive()) return;
    eng::GameObject* go = eng::GameObject::Create("SDKTimerNode");
    if (!go) return;
    s.m_inited = true;
    s.node = go->AddComponent<SDKTimer>();
}

int SDKTimer::SetTimeout(float delay, Action func) {
    return SetInterval(delay, std::move(func), false, 1);
}

int SDKTimer::SetInterval(float interval, Action func, bool immediate, int times) {
    return State().SetInterval(interval, std::move(func), immediate, times, Now(), &Init,
                               "SDKTimer");
}

void SDKTimer::ClearTimer(int tag) {
    State().ClearFirst(tag);
}

void SDKTimer::ClearTimer(const Action& func) {
    State().ClearWhere([&func](const TimerTask& t) { return t.func == func; });
}

void SDKTimer::ClearTimerOfClass(const std::type_info& type) {
    State().ClearOfClass(type);
}

void SDKTimer::ClearTimers() {
    State().ClearAll();
}

void SDKTimer::CallerLate(Action func) {
    auto& s = State();
    if (s.HasLate(func)) return;
    s.lateChannel.push_back(func);
    SetTimeout(0, std::move(func));
}

std::optional<SDKTimer::TimerTask> SDKTimer::GetTimer(int tag) {
    return State().CopyFirst([tag](const TimerTask& t) { return t.tag == tag; });
}

std::optional<SDKTimer::TimerTask> SDKTimer::GetTimer(const Action& func) {
    return State().CopyFirst([&func](const TimerTask& t) { return t.func == func; });
}

size_t SDKTimer::PendingCount() {
    return State().PendingCount();
}
size_t SDKTimer::PooledCount() {
    return State().m_freeTaskCls.size();
}

void SDKTimer::OnFocusChanged(bool focus) {
    SDKTimer* service = Instance();
    if (!service || service->m_isFocus == focus) return;
    service->m_isFocus = focus;
    if (!focus) {
        service->m_lostFocusTime = Now();
        return;
    }
    const double away = Now() - service->m_lostFocusTime;
    for (TimerTask* t : State().m_activeTaskCls)
        if (t) t->expirationTime += away;
}

bool SDKTimer::IsNode() const {
    return State().node.get() == this;
}

void SDKTimer::Awake() {
    eng::GameObject::DontDestroyOnLoad(gameObject());
    auto& s = State();
    if (!s.node.IsAlive()) s.node = this;
    // The first tick runs at once. The task whose call made the node is not queued yet;
    // overdue tasks left by a lost node run now.
    if (IsNode()) Tick();
}

void SDKTimer::Update() {
    if (IsNode()) Tick();
}

void SDKTimer::OnApplicationFocus(bool focus) {
    if (IsNode()) OnFocusChanged(focus);
}

void SDKTimer::Tick() {
    auto& s = State();
    SDKTimer* service = Instance();
    if (!service || !service->m_isFocus || s.walking() || s.m_activeTaskCls.empty()) return;
    const double now = Now();
    timercore::TimerState<TimerTask>::Walk walk(s);
    // Only the positions the list had at the start, newest first: tasks queued by
    // callbacks wait for the next tick.
    for (size_t i = s.m_activeTaskCls.size(); i-- > 0;) {
        if (i >= s.m_activeTaskCls.size()) continue;
        TimerTask* t = s.m_activeTaskCls[i];
        if (!t || !(now >= t->expirationTime)) continue;
        if (t->count == 1) {
            s.Vacate(i);
            s.Recycle(t);
            s.DropLate(t->func);
        }
        t->expirationTime = Now() + t->life;
        if (t->count > 0) --t->count;
        // A copy: the callback may clear the task and reuse its record.
        const Action func = t->func;
        const int tag = t->tag;
        timercore::InvokeGuarded(func, "SDKTimer", tag);
    }
}
