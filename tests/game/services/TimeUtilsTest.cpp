#include <gtest/gtest.h>

#include "game/services/TimeUtils.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

namespace {

class TimeUtilsTest : public testsupport::WorldTest {};

TEST_F(TimeUtilsTest, ServiceTextIsLocalTimeAndReadsBack) {
    // 2024-03-05 01:07:03 UTC on a device eight hours ahead.
    wall().SetUtcSeconds(1709600823);
    wall().SetOffset(8 * 3600);
    EXPECT_EQ(TimeUtils::GetLocalNowTimeString(), "2024-03-05-09-07-03");
    eng::DateTime back = TimeUtils::LocalTimeStringToDateTime("2024-03-05-09-07-03");
    EXPECT_EQ(back, eng::DateTime(2024, 3, 5, 9, 7, 3));
    EXPECT_EQ(TimeUtils::LocalTimeStringToDateTimeYMD("2024-03-05-09-07-03"),
              eng::DateTime(2024, 3, 5));
    EXPECT_EQ(TimeUtils::GetDateToday(), "2024-3-5");
    EXPECT_EQ(TimeUtils::GetTimeIntervalFromNow("2024-03-05-08-07-03"), eng::TimeSpan(1, 0, 0));
}

TEST_F(TimeUtilsTest, TextOutsideTheServiceFormReadsAsInvalid) {
    testsupport::LogCapture log;
    for (const char* bad : {"2024-03-05 09:07:03", "2024-03-05-09-07", "2024-3-5-9-7-3", ""}) {
        EXPECT_FALSE(TimeUtils::TryReadTimeString(bad)) << bad;
        EXPECT_EQ(TimeUtils::LocalTimeStringToDateTime(bad), eng::DateTime::MinValue()) << bad;
    }
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 4);
}

TEST_F(TimeUtilsTest, RequestTimeCountsFromEightOClockOnTheFirstDay) {
    struct Case {
        int64_t utcMicros;
        const char* text;
    };
    const int64_t base = 28800LL * 1000000;  // 1970-01-01 08:00:00 UTC
    const Case cases[] = {
        {base, "0"},
        {base + 400000, "0"},
        {base + 500000, "0"},  // a half goes to the even second
        {base + 1500000, "2"},
        {base + 86400LL * 1000000, "86400"},
        {base - 1000000, "-1"},
    };
    for (Case c : cases) {
        wall().SetUtcMicros(c.utcMicros);
        EXPECT_EQ(TimeUtils::GetUTCTime(), c.text) << c.utcMicros;
    }
    // The stamp of the local clock uses the same base; the offset moves it.
    wall().SetUtcMicros(0);
    wall().SetOffset(8 * 3600);
    EXPECT_EQ(TimeUtils::GetTimeStamp(), 0);
    EXPECT_EQ(TimeUtils::GetUTCTime(), "-28800");
}

}  // namespace
