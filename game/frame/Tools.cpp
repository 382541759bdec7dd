/*
 * Converts dates to whole seconds, dropping or rounding the fraction depending on the method.
 */
#include "game/frame/Tools.h"

int64_t Tools::ConverToTimeStamp(const eng::DateTime& time) {
    const eng::TimeSpan diff = time.ToUniversalTime() - eng::DateTime::UnixEpoch();
    // Integer division drops the fraction: 1.9 s gives 1.
    return diff.Ticks() / eng::TimeSpan::TicksPerSecond;
}

int64_t Tools::GetNextDayTime(int days) {
    return ConverToTimeStamp(eng::DateTime::Today().AddDays(days));
}

std::string Tools::GetUTCTime() {
    const eng::TimeSpan diff = eng::DateTime::UtcNow() - eng::DateTime(1970, 1, 1, 8, 0, 0);
    constexpr int64_t unit = eng::TimeSpan::TicksPerSecond;
    int64_t seconds = diff.Ticks() / unit;
    int64_t rest = diff.Ticks() % unit;
    if (rest < 0) {
        rest += unit;
        --seconds;
    }
    // Rounds to nearest, with exact halves going to the even second: 2.5 gives 2, 3.5 gives 4.
    if (rest * 2 > unit || (rest * 2 == unit && seconds % 2 != 0)) ++seconds;
    return std::to_string(seconds);
}
