#pragma once
// Routines: C++20 coroutines owned by a script component and resumed by the
// world once per frame. A routine written as
//     eng::Routine Blink() { while (true) { co_await eng::WaitSeconds{0.5f}; ... } }
// is started with Script::StartRoutine and stops when its owner is destroyed or disabled.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace eng {

enum class WaitKind : uint8_t { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;  // clock value for the seconds kinds
    int frame = 0;     // frame on which the wait began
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
        h.promise().wait = {WaitKind::GameSeconds, detail::NowGameSeconds() + seconds,
                            detail::NowFrame(), false, {}};
    }
    void await_resume() const noexcept {}
};

// Resume once this many real seconds have passed (ignores time scale and pause).
struct WaitRealSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {WaitKind::RealSeconds, detail::NowRealSeconds() + seconds,
                            detail::NowFrame(), false, {}};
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

// Resume on the first frame on which the condition holds (checked once per frame).
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {WaitKind::Until, 0, detail::NowFrame(), false, condition};
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const {
        auto c = condition;
        h.promise().wait = {WaitKind::Until, 0, detail::NowFrame(), false, [c] { return !c(); }};
    }
    void await_resume() const noexcept {}
};

// Identifies a started routine so it can be stopped.
struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

}  // namespace eng
