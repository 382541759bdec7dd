/*
 * Supplies the Timer service's clock: game time, as a float.
 */
#include "game/time/Timer.h"

#include "engine/core/World.h"

float GameTimerPolicy::Now() {
    return eng::Time::time();
}
