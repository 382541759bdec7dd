#pragma once
// Timeouts and intervals on the game clock (scaled game time: stands still while the app
// is paused). Due callbacks run from the "TimerNode" object, oldest first, and a
// zero-delay timeout set from a callback runs in the same frame. ClearTimer(func) never
// clears a task without a callback.
#include "game/time/TimerService.h"

struct GameTimerPolicy {
    static float Now();
    static constexpr TimerTraits kTraits{.order = RunOrder::OldestFirstSameTick,
                                         .pausesWithoutFocus = false,
                                         .emptyCallbackMatches = false,
                                         .name = "Timer",
                                         .nodeName = "TimerNode",
                                         .clock = eng::World::TimeBase::Game};
};
using Timer = TimerService<GameTimerPolicy>;
