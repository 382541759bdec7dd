#pragma once
// One call from the base (or one feature) into code it may not include: a feature above
// it, or the app root. The side that owns the call fills the slot when it starts; callers
// just call it. An empty slot runs its fallback (none: nothing) and logs a warning once per
// world, so a game without that feature yet plays on.
//   Nav::OOTDRankListChange.Install([] { OOTDRankManager::Instance()->RankListChange(); });
//   Nav::OOTDRankListChange();  // the loading curtain
// A slot that answers: NavSlot<int()> duelThemeId{"Dress.duelThemeId", [] { return 0; }};
// an empty one answers its fallback, or a value-initialised result.
// Slots live for the program (namespace scope, in Nav.h). The reset between worlds empties
// every slot: fill them at start-up, not at static init.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/StaticReset.h"
#include "engine/log/Log.h"

// What both kinds of slot do; R is void for a slot that only acts.
template <class R, class... Args>
class NavCall {
public:
    using Fn = std::function<R(Args...)>;

    explicit NavCall(const char* name, Fn fallback = {})
        : name_(name), fallback_(std::move(fallback)) {
        eng::StaticReset::Register([this] {
            fn_ = nullptr;
            warned_ = false;
        });
    }
    NavCall(const NavCall&) = delete;
    NavCall& operator=(const NavCall&) = delete;

    // Replaces what the slot calls; an empty function empties it.
    void Install(Fn fn) { fn_ = std::move(fn); }
    bool Installed() const { return static_cast<bool>(fn_); }
    const char* name() const { return name_; }

    R operator()(Args... args) {
        if (fn_) {
            Fn fn = fn_;  // the call may install another
            return fn(std::forward<Args>(args)...);
        }
        if (!warned_) {
            warned_ = true;
            const char* without = std::is_void_v<R> ? "; ignored" : "; answering none";
            eng::Log::Warning(std::string("Nav: nothing installed for ") + name_ +
                              (fallback_ ? "; going on without it" : without));
        }
        if (fallback_) return fallback_(std::forward<Args>(args)...);
        if constexpr (!std::is_void_v<R>) return R{};
    }

private:
    const char* name_;
    Fn fallback_;
    Fn fn_;
    bool warned_ = false;
};

template <class... Args>
class NavSlot : public NavCall<void, Args...> {
public:
    using NavCall<void, Args...>::NavCall;
};

template <class R, class... Args>
class NavSlot<R(Args...)> : public NavCall<R, Args...> {
public:
    using NavCall<R, Args...>::NavCall;
};
