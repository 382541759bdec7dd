#pragma once
// Timeouts and intervals of the outside services, on real time. Due callbacks run from the
// "SDKTimerNode" object, newest first, and only while the app has focus; time spent
// without focus moves every pending deadline forward, so it never counts. Tasks queued
// by callbacks wait for the next tick.
#include "game/time/TimerService.h"

struct SDKTimerPolicy {
    static double Now();
    static constexpr TimerTraits kTraits{.order = RunOrder::NewestFirstNextTick,
                                         .pausesWithoutFocus = true,
                                         .emptyCallbackMatches = true,
                                         .name = "SDKTimer",
                                         .nodeName = "SDKTimerNode",
                                         .clock = eng::World::TimeBase::Real};
};
using SDKTimer = TimerService<SDKTimerPolicy>;
