#pragma once
// Timeouts and intervals on the game clock (scaled game time: stands still while the app
// is paused). Due callbacks run from the "TimerNode" object, oldest first, and a
// zero-delay timeout set from a callback runs in the same frame.
#include "game/time/TimerService.h"

struct GameTimerPolicy {
    using Time = float;
    static Time Now();
    static constexpr RunOrder kOrder = RunOrder::OldestFirstSameTick;
    static constexpr bool kPausesWithoutFocus = false;
    // ClearTimer(func) never clears a task without a callback.
    static constexpr bool kEmptyCallbackMatches = false;
    static constexpr const char* kName = "Timer";
    static constexpr const char* kNodeName = "TimerNode";
};

using Timer = TimerService<GameTimerPolicy>;
extern template class TimerService<GameTimerPolicy>;
