/*
 * Callers reach a screen through a named slot without depending on its class; whoever owns the
 * screen installs the function. A call made while the slot is empty only logs a warning.
 */
#pragma once
// Stand-in for game/nav until it lands: the same call shape as its slots.
#include <functional>
#include <string>

#include "engine/core/StaticReset.h"
#include "engine/log/Log.h"

class DressRoleData;

template <class... Args>
class PendingNavSlot {
public:
    using Fn = std::function<void(Args...)>;
    explicit PendingNavSlot(const char* name) : name_(name) {
        // The callback captures this, so a registered slot must stay at its address; the inline
        // globals below do.
        eng::StaticReset::Register([this] { fn_ = nullptr; });
    }
    void Install(Fn fn) { fn_ = std::move(fn); }
    bool Installed() const { return static_cast<bool>(fn_); }
    void operator()(Args... args) {
        if (fn_) {
            // Runs a copy, so a function that reinstalls or clears this slot does not destroy
            // itself mid-call.
            Fn fn = fn_;
            fn(std::forward<Args>(args)...);
            return;
        }
        eng::Log::Warning(std::string("Nav: nothing installed for ") + name_ + "; ignored");
    }

private:
    const char* name_;
    Fn fn_;
};

namespace Nav {
inline PendingNavSlot<> MainPanelSetShow("MainPanelSetShow");
inline PendingNavSlot<const DressRoleData&, std::function<void()>, std::function<void()>>
    PhotoMainSetShow("PhotoMainSetShow");
inline PendingNavSlot<int> PKScoreSetShow("PKScoreSetShow");
inline PendingNavSlot<> RankEntranceSetShow("RankEntranceSetShow");
}  // namespace Nav
