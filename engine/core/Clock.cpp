/*
 * Implements the system clocks: elapsed seconds from the steady clock, calendar time from the
 * system clock and the UTC offset from the C library's time zone rules.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace eng {

static int64_t SteadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

SystemRealClock::SystemRealClock() : startNanos_(SteadyNanos()) {}

double SystemRealClock::Now() const {
    return static_cast<double>(SteadyNanos() - startNanos_) / 1e9;
}

int64_t SystemWallClock::UtcMicros() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int32_t SystemWallClock::LocalOffsetSeconds(int64_t utcMicros) const {
    std::time_t t = static_cast<std::time_t>(utcMicros / 1000000);
    std::tm local{};
    // tm_gmtoff counts seconds east of UTC, daylight saving included: 3600 for a zone one hour
    // ahead.
    localtime_r(&t, &local);
    return static_cast<int32_t>(local.tm_gmtoff);
}

}  // namespace eng
