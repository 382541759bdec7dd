#pragma once
// Routines: C++20 coroutines owned by a script component and resumed by the
// world once per frame. A routine written as
//     eng::Routine Blink() { while (true) { co_await eng::WaitSeconds{0.5f}; ... } }
// is started with Script::StartRoutine and stops when its owner is destroyed or disabled.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace eng {

enum class WaitKind : uint8_t { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;         // clock value for the seconds kinds
    int frame = 0;            // frame on which the wait began
    bool inEndPhase = false;  // the wait began during the end-of-frame pass
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        std::coroutine_handle<promise_type> child;  // a nested routine being awaited
        bool failed = false;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    Handle Release() { return std::exchange(h_, {}); }
    bool Valid() const { return static_cast<bool>(h_); }

    // Awaiting a routine runs it nested: the caller resumes when it has finished.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle parent) noexcept {
        parent.promise().child = Release();
        parent.promise().wait = {};
    }
    void await_resume() const noexcept {}

private:
    Handle h_;
};

namespace detail {
// Filled by the world: the clocks the waits are measured against.
double NowGameSeconds();
double NowRealSeconds();
int NowFrame();
bool InEndPhase();
}  // namespace detail

// Resume on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {WaitKind::NextFrame, 0, detail::NowFrame(), false, {}};
    }
    void await_resume() const noexcept {}
};

// Resume once this many seconds of scaled game time have passed.
struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {WaitKind::GameSeconds,
                            detail::NowGameSeconds() + seconds,
                            detail::NowFrame(),
                            false,
                            {}};
    }
    void await_resume() const noexcept {}
};

// Resume once this many real seconds have passed (ignores time scale and pause).
struct WaitRealSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {WaitKind::RealSeconds,
                            detail::NowRealSeconds() + seconds,
                            detail::NowFrame(),
                            false,
                            {}};
    }
    void await_resume() const noexcept {}
};

// Resume at the end of this frame, after everything has updated.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {WaitKind::EndOfFrame, 0, detail::NowFrame(), detail::InEndPhase(), {}};
    }
    void await_resume() const noexcept {}
};

// g++ 12 destroys temporaries of a co_await expression twice. So nothing that owns
// memory may be a temporary there: no std::string or std::function argument, no lambda
// with such captures. Build those as locals first:
//     WaitUntil ready{[this, name] { return Loaded(name); }};
//     co_await ready;
// The awaiters here are trivially destructible so that they are safe either way: the
// condition lives on the heap until the wait begins and then moves into the routine.
namespace detail {
struct ConditionBox {
    explicit ConditionBox(std::function<bool()> c)
        : condition(new std::function<bool()>(std::move(c))) {}
    std::function<bool()> Take() const {
        std::function<bool()> c = condition ? std::move(*condition) : std::function<bool()>();
        delete condition;
        condition = nullptr;
        return c;
    }
    mutable std::function<bool()>* condition;
};
}  // namespace detail

// Resume on the first frame on which the condition holds (checked once per frame).
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> condition) : box(std::move(condition)) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {WaitKind::Until, 0, detail::NowFrame(), false, box.Take()};
    }
    void await_resume() const noexcept {}
    detail::ConditionBox box;
};

struct WaitWhile {
    explicit WaitWhile(std::function<bool()> condition) : box(std::move(condition)) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const {
        auto c = box.Take();
        h.promise().wait = {WaitKind::Until, 0, detail::NowFrame(), false,
                            [c = std::move(c)] { return !c || !c(); }};
    }
    void await_resume() const noexcept {}
    detail::ConditionBox box;
};

static_assert(std::is_trivially_destructible_v<WaitUntil> &&
              std::is_trivially_destructible_v<WaitWhile> &&
              std::is_trivially_destructible_v<WaitSeconds>);

// Identifies a started routine so it can be stopped.
struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

}  // namespace eng
