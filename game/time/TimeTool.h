#pragma once
// Calendar helpers of the game: time stamps are 32-bit whole seconds since
// 1970-01-01 00:00, read from the UTC clock. The "Local" names are historical: a
// date-time is taken as a plain calendar value and never shifted by a time zone.
// Failures are logged and answered with a marker: -1, the invalid date-time
// (DateTime::MinValue), 0 days or "无效时间".
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

class TimeTool {
public:
    static constexpr int SECONDS_PER_DAY = 86400;
    static constexpr int SECONDS_PER_HOUR = 3600;
    static constexpr int SECONDS_PER_MINUTE = 60;

    static eng::DateTime GetCurrentLocalDateTime();
    static eng::DateTime GetCurrentLocalZeroDateTime();
    static int32_t GetCurrentLocalTimeStamp();

    static int32_t DateTimeToLocalTimeStamp(const eng::DateTime& time);
    static eng::DateTime LocalTimeStampToDateTime(int32_t timeStamp);

    static int GetCrossDayDiffDays(const eng::DateTime& a, const eng::DateTime& b);
    static int GetCrossDayDiffDays(int32_t timeStampA, int32_t timeStampB);

    static std::string FormatLocalDateTime(const eng::DateTime& time, std::string_view format);
    static std::string FormatLocalTimeStamp(int32_t timeStamp, std::string_view format);

    static std::string GetRemainingTimeToMidnight();
    static std::string DiffTimeToString(int64_t seconds);

    static eng::DayOfWeek GetCurrentDayOfWeek();
    static eng::DayOfWeek GetDayOfWeek(const eng::DateTime& time);
    static eng::DayOfWeek GetDayOfWeek(int32_t timeStamp);
    static int GetCurrentDayOfWeekNumber();
    static int GetDayOfWeekNumber(const eng::DateTime& time);
    static bool IsCurrentWeekend();
    static bool IsWeekend(const eng::DateTime& time);
    static bool IsWeekend(int32_t timeStamp);
    static bool IsCurrentDayOfWeek(eng::DayOfWeek day);
};
