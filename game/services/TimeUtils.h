#pragma once
// Time texts and stamps of the outside services. The service time text is the local
// time as six numbers joined by "-": yyyy-MM-dd-HH-mm-ss (2024-03-05-09-07-03). Stamps
// count seconds from 1970-01-01 08:00:00 taken as a plain clock time, which the event
// server expects.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"

class TimeUtils {
public:
    static std::string GetLocalNowTimeString();
    static std::string GetLocalTimeString(const eng::DateTime& time);
    static std::string DateTimeToTimeString(const eng::DateTime& time);
    // A text not in the service form logs a warning and reads as DateTime::MinValue.
    static eng::DateTime LocalTimeStringToDateTime(const std::string& text);
    static eng::DateTime LocalTimeStringToDateTimeYMD(const std::string& text);
    static std::optional<eng::DateTime> TryReadTimeString(const std::string& text);
    // Local now minus the text's time.
    static eng::TimeSpan GetTimeIntervalFromNow(const std::string& text);
    // The UTC clock in whole seconds from the reference time (halves to even), as text.
    static std::string GetUTCTime();
    static int64_t GetTimeStamp();
    static int64_t GetTimeStamp(const eng::DateTime& time);
    // The local date without leading zeros: 2024-3-5.
    static std::string GetDateToday();

    static eng::DateTime ReferenceTime() { return eng::DateTime(1970, 1, 1, 8, 0, 0); }
};
