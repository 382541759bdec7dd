#pragma once
// Timeouts and intervals of the outside services, on real time. Due callbacks run from the
// "SDKTimerNode" object, newest first, and only while the app has focus; time spent
// without focus moves every pending deadline forward, so it never counts. Tasks queued
// by callbacks wait for the next tick.
#include "game/time/TimerService.h"

struct SDKTimerPolicy {
    using Time = double;
    static Time Now();
    static constexpr RunOrder kOrder = RunOrder::NewestFirstNextTick;
    static constexpr bool kPausesWithoutFocus = true;
    static constexpr bool kEmptyCallbackMatches = true;
    static constexpr const char* kName = "SDKTimer";
    static constexpr const char* kNodeName = "SDKTimerNode";
};

using SDKTimer = TimerService<SDKTimerPolicy>;
extern template class TimerService<SDKTimerPolicy>;
