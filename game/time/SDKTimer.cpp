/*
 * Supplies the SDKTimer service's clock: real seconds since startup.
 */
#include "game/time/SDKTimer.h"

#include "engine/core/World.h"

double SDKTimerPolicy::Now() {
    return eng::Time::realtimeSinceStartup();
}
