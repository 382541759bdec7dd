#pragma once
// The parts of a timer service that do not depend on its policy: the task record, the
// free pool, the pending list with its late set (see TimerService.h).
#include <algorithm>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "game/util/Delegate.h"

namespace timercore {

template <class Task>
class TimerState;

// Pool bookkeeping of a record. Copies of a record never inherit it, so a copy handed
// to a caller is never mistaken for one of the service's own records.
class PoolMark {
public:
    PoolMark() = default;
    PoolMark(const PoolMark&) {}
    PoolMark& operator=(const PoolMark&) { return *this; }

    bool owned = false;   // made and kept by the service
    bool pooled = false;  // waiting in the free queue
};

template <class Service, class TimeT>
struct TimerTaskT {
    int tag = 0;
    float life = 0;
    TimeT expirationTime = 0;
    int64_t count = 0;
    Action func;

    // Re-arms the task at the service's now plus its life.
    void Reset() { expirationTime = static_cast<TimeT>(Service::Now() + life); }
    TimerTaskT Clone() const { return *this; }
    // Returns the record to the service's free pool.
    void Destory() { Service::State().ReturnToPool(this); }

private:
    template <class>
    friend class TimerState;
    PoolMark pool_;
};

// Runs one callback; a throw is logged and goes no further, so one bad callback cannot
// stop the service's tick.
inline void InvokeGuarded(const Action& func, const char* service, int tag) {
    try {
        func();
    } catch (const std::exception& e) {
        eng::Log::Error(std::string(service) + ": callback of timer " + std::to_string(tag) +
                        " failed: " + e.what());
    } catch (...) {
        eng::Log::Error(std::string(service) + ": callback of timer " + std::to_string(tag) +
                        " failed");
    }
}

// The class a ClearTimer(target) call stands for: the dynamic class when there is one.
template <class T>
const std::type_info& ClassOf(T* target) {
    if constexpr (std::is_polymorphic_v<T>)
        return typeid(*target);
    else
        return typeid(T);
}

template <class Task>
class TimerState {
public:
    // Pending tasks, oldest first. A null slot is a task taken out while a tick walks
    // the list; slots are compacted once the walk is over so positions hold during it.
    std::vector<Task*> m_activeTaskCls;
    std::deque<Task*> m_freeTaskCls;
    std::vector<Action> lateChannel;  // a set: no two equal callbacks
    int m_tagCount = 1000;
    bool m_inited = false;
    eng::Handle<eng::Script> node;  // the component that ticks the service

    Task* GetFreeTimerTask() {
        if (!m_freeTaskCls.empty()) {
            Task* t = m_freeTaskCls.front();
            m_freeTaskCls.pop_front();
            t->pool_.pooled = false;
            return t;
        }
        records_.push_back(std::make_unique<Task>());
        Task* t = records_.back().get();
        t->pool_.owned = true;
        return t;
    }

    void Recycle(Task* t) {
        if (t->pool_.pooled) return;
        t->pool_.pooled = true;
        m_freeTaskCls.push_back(t);
    }

    // A record of ours leaves the list (if it is there) for the pool; any other record
    // (a copy the caller holds) joins the pool as a new record with its values.
    void ReturnToPool(Task* t) {
        if (!t->pool_.owned) {
            records_.push_back(std::make_unique<Task>(*t));
            Task* copy = records_.back().get();
            copy->pool_.owned = true;
            Recycle(copy);
            return;
        }
        for (size_t i = 0; i < m_activeTaskCls.size(); ++i)
            if (m_activeTaskCls[i] == t) Vacate(i);
        CompactIfIdle();
        Recycle(t);
    }

    bool HasLate(const Action& func) const {
        return std::find(lateChannel.begin(), lateChannel.end(), func) != lateChannel.end();
    }
    void DropLate(const Action& func) {
        auto it = std::find(lateChannel.begin(), lateChannel.end(), func);
        if (it != lateChannel.end()) lateChannel.erase(it);
    }

    // Takes the task at `index` out of the list (see m_activeTaskCls).
    void Vacate(size_t index) {
        m_activeTaskCls[index] = nullptr;
        holes_ = true;
    }
    void CompactIfIdle() {
        if (walking_ > 0 || !holes_) return;
        m_activeTaskCls.erase(std::remove(m_activeTaskCls.begin(), m_activeTaskCls.end(), nullptr),
                              m_activeTaskCls.end());
        holes_ = false;
    }

    template <class Pred>
    Task* FindFirst(Pred pred) const {
        for (Task* t : m_activeTaskCls)
            if (t && pred(*t)) return t;
        return nullptr;
    }
    template <class Pred>
    std::optional<Task> CopyFirst(Pred pred) const {
        if (Task* t = FindFirst(pred)) return *t;
        return std::nullopt;
    }

    // Every matching task leaves the late set and the list, and its record goes to the pool.
    template <class Pred>
    void ClearWhere(Pred pred) {
        for (size_t i = 0; i < m_activeTaskCls.size(); ++i) {
            Task* t = m_activeTaskCls[i];
            if (!t || !pred(*t)) continue;
            DropLate(t->func);
            Vacate(i);
            Recycle(t);
        }
        CompactIfIdle();
    }
    void ClearFirst(int tag) {
        for (size_t i = 0; i < m_activeTaskCls.size(); ++i) {
            Task* t = m_activeTaskCls[i];
            if (!t || t->tag != tag) continue;
            DropLate(t->func);
            Vacate(i);
            Recycle(t);
            break;
        }
        CompactIfIdle();
    }
    void ClearOfClass(const std::type_info& type) {
        ClearWhere([&type](const Task& t) {
            const std::type_info* owner = t.func.ownerType();
            return owner && *owner == type;
        });
    }
    void ClearAll() {
        lateChannel.clear();
        for (size_t i = 0; i < m_activeTaskCls.size(); ++i)
            if (Task* t = m_activeTaskCls[i]) {
                Vacate(i);
                Recycle(t);
            }
        CompactIfIdle();
    }

    size_t PendingCount() const {
        return static_cast<size_t>(std::count_if(m_activeTaskCls.begin(), m_activeTaskCls.end(),
                                                 [](Task* t) { return t != nullptr; }));
    }

    // SetInterval of either service; `init` makes sure the service object exists.
    template <class Init>
    int SetInterval(float interval, Action func, bool immediate, int times,
                    decltype(Task::expirationTime) now, Init init, const char* service) {
        Task* t = GetFreeTimerTask();
        t->life = interval;
        t->expirationTime = now + interval;
        t->func = std::move(func);
        t->count = times;
        const int tag = ++m_tagCount;
        t->tag = tag;
        init();
        if (immediate) {
            --t->count;
            // Nothing else can reach the record until it is queued, so it is called in place.
            if (t->func) InvokeGuarded(t->func, service, tag);
            if (t->count == 0) {
                Recycle(t);
                return tag;
            }
        }
        m_activeTaskCls.push_back(t);
        return tag;
    }

    // Open while a tick walks the list: removals leave holes instead of moving tasks.
    class Walk {
    public:
        explicit Walk(TimerState& s) : s_(s) { ++s_.walking_; }
        ~Walk() {
            --s_.walking_;
            s_.CompactIfIdle();
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        TimerState& s_;
    };
    bool walking() const { return walking_ > 0; }

    // Back to the state of a fresh process (between tests). The node belongs to its world.
    void ResetAll() {
        m_activeTaskCls.clear();
        m_freeTaskCls.clear();
        lateChannel.clear();
        records_.clear();
        m_tagCount = 1000;
        m_inited = false;
        node.reset();
        holes_ = false;
    }

private:
    std::vector<std::unique_ptr<Task>> records_;  // every record made; the pool never shrinks
    int walking_ = 0;
    bool holes_ = false;
};

}  // namespace timercore
