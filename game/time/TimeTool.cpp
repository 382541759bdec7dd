/*
 * Converts between calendar date-times and 32-bit second stamps, and derives day differences,
 * weekdays and display text from them. The stamp overloads go through LocalTimeStampToDateTime
 * first and then use the date-time code, so a negative stamp arrives there as DateTime::MinValue.
 * The "current" methods read the UTC clock on each call and cache nothing, so two calls around
 * midnight can fall on different days.
 */
#include "game/time/TimeTool.h"

#include <exception>
#include <limits>
#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/i18n/Localization.h"
#include "engine/log/Log.h"

namespace {
eng::DateTime StampBase() {
    return eng::DateTime(eng::DateTime::UnixEpochTicks);
}
}  // namespace

eng::DateTime TimeTool::GetCurrentLocalDateTime() {
    return eng::DateTime::UtcNow();
}

eng::DateTime TimeTool::GetCurrentLocalZeroDateTime() {
    return eng::DateTime::UtcNow().Date();
}

int32_t TimeTool::GetCurrentLocalTimeStamp() {
    return DateTimeToLocalTimeStamp(GetCurrentLocalDateTime());
}

int32_t TimeTool::DateTimeToLocalTimeStamp(const eng::DateTime& time) {
    try {
        const eng::TimeSpan diff = time - StampBase();
        // Tested on ticks, before the division: half a second before 1970 would otherwise truncate
        // to 0 and pass as a valid stamp.
        if (diff.Ticks() < 0) {
            eng::Log::Warning(eng::Format("传入的本地时间 {0} 早于 1970-01-01，无法转换为时间戳",
                                          time.ToString()));
            return -1;
        }
        // Fractions are dropped: 1.9 seconds after the base gives 1.
        const int64_t seconds = diff.Ticks() / eng::TimeSpan::TicksPerSecond;
        // Past 2038-01-19 03:14:07 a 32-bit stamp would wrap into a wrong date.
        if (seconds > std::numeric_limits<int32_t>::max())
            throw std::overflow_error(time.ToString() + " is later than the last 32-bit stamp");
        return static_cast<int32_t>(seconds);
    } catch (const std::exception& e) {
        // The overflow thrown above ends here too, so callers get -1 for a date too late as well
        // as for one too early.
        eng::Log::Error(std::string("DateTime 转本地时间戳失败：") + e.what());
        return -1;
    }
}

eng::DateTime TimeTool::LocalTimeStampToDateTime(int32_t timeStamp) {
    // The -1 of a failed DateTimeToLocalTimeStamp lands here, so a failure stays a failure on the
    // way back.
    if (timeStamp < 0) {
        eng::Log::Warning(eng::Format("传入的本地时间戳 {0} 非法（不能为负数）", timeStamp));
        return eng::DateTime::MinValue();
    }
    try {
        return StampBase().AddSeconds(timeStamp);
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("本地时间戳转 DateTime 失败：") + e.what());
        return eng::DateTime::MinValue();
    }
}

int TimeTool::GetCrossDayDiffDays(const eng::DateTime& a, const eng::DateTime& b) {
    if (a == eng::DateTime::MinValue() || b == eng::DateTime::MinValue()) {
        eng::Log::Warning("传入的时间戳非法，无法计算相差天数");
        return 0;
    }
    // Counts midnights crossed, not 24-hour spans: 23:59 to 00:01 the next day is 1. The result is
    // negative when b falls on an earlier day.
    return (b.Date() - a.Date()).Days();
}

int TimeTool::GetCrossDayDiffDays(int32_t timeStampA, int32_t timeStampB) {
    return GetCrossDayDiffDays(LocalTimeStampToDateTime(timeStampA),
                               LocalTimeStampToDateTime(timeStampB));
}

std::string TimeTool::FormatLocalDateTime(const eng::DateTime& time, std::string_view format) {
    if (time == eng::DateTime::MinValue()) {
        eng::Log::Warning("格式化的 DateTime 非法");
        return "无效时间";
    }
    return time.ToString(format);
}

std::string TimeTool::FormatLocalTimeStamp(int32_t timeStamp, std::string_view format) {
    return FormatLocalDateTime(LocalTimeStampToDateTime(timeStamp), format);
}

std::string TimeTool::GetRemainingTimeToMidnight() {
    // Read once, so the midnight and the time subtracted from it belong to the same day. At
    // 21:30:15 the result is "02:29:45".
    const eng::DateTime now = eng::DateTime::UtcNow();
    const eng::TimeSpan left = now.Date().AddDays(1) - now;
    return eng::Format("{0:D2}:{1:D2}:{2:D2}", left.Hours(), left.Minutes(), left.Seconds());
}

std::string TimeTool::DiffTimeToString(int64_t seconds) {
    // A countdown that has run past its end shows zero.
    if (seconds < 0) seconds = 0;
    // Whole days and leftover hours only; minutes are dropped. 93784 seconds give 1 day and a rest
    // of 7384, hence 2 hours, shown as "01" and "02".
    const int64_t days = seconds / SECONDS_PER_DAY;
    const int64_t rest = seconds % SECONDS_PER_DAY;
    const int64_t hours = rest / SECONDS_PER_HOUR;
    // 863999 is the last second below 10 days, and 35999 below the last second before 10 hours, so
    // single digits get a leading zero and longer numbers stay as they are.
    const std::string dayText =
        seconds > 863999 ? std::to_string(days) : "0" + std::to_string(days);
    const std::string hourText = rest > 35999 ? std::to_string(hours) : "0" + std::to_string(hours);
    return eng::Localization::TranslateFormat("84", dayText, hourText);
}

eng::DayOfWeek TimeTool::GetCurrentDayOfWeek() {
    return GetCurrentLocalDateTime().DayOfWeek();
}

eng::DayOfWeek TimeTool::GetDayOfWeek(const eng::DateTime& time) {
    return time.DayOfWeek();
}

eng::DayOfWeek TimeTool::GetDayOfWeek(int32_t timeStamp) {
    return LocalTimeStampToDateTime(timeStamp).DayOfWeek();
}

int TimeTool::GetCurrentDayOfWeekNumber() {
    return GetDayOfWeekNumber(GetCurrentLocalDateTime());
}

int TimeTool::GetDayOfWeekNumber(const eng::DateTime& time) {
    const eng::DayOfWeek day = time.DayOfWeek();
    // Sunday closes the week as 7; the other days keep their enum value.
    return day == eng::DayOfWeek::Sunday ? 7 : static_cast<int>(day);
}

bool TimeTool::IsCurrentWeekend() {
    // Judged on the UTC calendar, so the answer changes at 00:00 UTC, not at the player's own
    // midnight.
    return IsWeekend(GetCurrentLocalDateTime());
}

bool TimeTool::IsWeekend(const eng::DateTime& time) {
    const eng::DayOfWeek day = time.DayOfWeek();
    return day == eng::DayOfWeek::Saturday || day == eng::DayOfWeek::Sunday;
}

bool TimeTool::IsWeekend(int32_t timeStamp) {
    return IsWeekend(LocalTimeStampToDateTime(timeStamp));
}

bool TimeTool::IsCurrentDayOfWeek(eng::DayOfWeek day) {
    return GetCurrentDayOfWeek() == day;
}
