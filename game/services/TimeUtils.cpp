/*
 * Converts between clock times and the service's texts and second counts. Formatting funnels into
 * GetLocalTimeString and parsing into TryReadTimeString, so the text form is settled in those two
 * places.
 */
#include "game/services/TimeUtils.h"

#include <vector>

#include "engine/log/Log.h"

std::string TimeUtils::GetLocalNowTimeString() {
    return GetLocalTimeString(eng::DateTime::Now());
}

std::string TimeUtils::GetLocalTimeString(const eng::DateTime& time) {
    return time.ToString("yyyy-MM-dd-HH-mm-ss");
}

std::string TimeUtils::DateTimeToTimeString(const eng::DateTime& time) {
    return GetLocalTimeString(time);
}

std::optional<eng::DateTime> TimeUtils::TryReadTimeString(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t dash = text.find('-', start);
        // At the last part dash is npos and substr clamps the huge length to the end of the text.
        // Empty parts are kept and count towards the six.
        parts.push_back(text.substr(start, dash - start));
        if (dash == std::string::npos) break;
        start = dash + 1;
    }
    if (parts.size() != 6) return std::nullopt;
    // The time's dashes become colons before the exact parse: 2024-03-05-09-07-03 is read as
    // 2024-03-05-09:07:03.
    std::string joined = parts[0] + "-" + parts[1] + "-" + parts[2] + "-" + parts[3] + ":" +
                         parts[4] + ":" + parts[5];
    return eng::DateTime::ParseExact(joined, "yyyy-MM-dd-HH:mm:ss");
}

eng::DateTime TimeUtils::LocalTimeStringToDateTime(const std::string& text) {
    if (auto t = TryReadTimeString(text)) return *t;
    eng::Log::Warning("TimeUtils: not a service time text: \"" + text + "\"");
    return eng::DateTime::MinValue();
}

eng::DateTime TimeUtils::LocalTimeStringToDateTimeYMD(const std::string& text) {
    return LocalTimeStringToDateTime(text).Date();
}

eng::TimeSpan TimeUtils::GetTimeIntervalFromNow(const std::string& text) {
    // An unreadable text counts as MinValue, so the interval comes out enormous rather than zero.
    return eng::DateTime::Now() - LocalTimeStringToDateTime(text);
}

std::string TimeUtils::GetUTCTime() {
    return std::to_string(eng::RoundSeconds(eng::DateTime::UtcNow() - ReferenceTime()));
}

int64_t TimeUtils::GetTimeStamp() {
    return GetTimeStamp(eng::DateTime::Now());
}

int64_t TimeUtils::GetTimeStamp(const eng::DateTime& time) {
    // A clock time of 1970-01-01 08:01:00 gives 60; earlier times than the reference give negative
    // stamps.
    return eng::RoundSeconds(time - ReferenceTime());
}

std::string TimeUtils::GetDateToday() {
    eng::DateTime now = eng::DateTime::Now();
    return std::to_string(now.Year()) + "-" + std::to_string(now.Month()) + "-" +
           std::to_string(now.Day());
}
