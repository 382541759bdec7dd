/*
 * Checks calendar and timestamp arithmetic against a wall clock that the test sets itself. Tests
 * that depend on the current time or the device zone first fix them through wall(), then call the
 * code and compare with worked values. TimeTool takes calendar values as they stand and is
 * expected to give the same answers under any device offset. The conversions in Tools go through
 * that offset instead, so the two give different stamps for the same calendar value. Tests of bad
 * input also capture the log, because the returned value alone does not tell the reason.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/DateTime.h"
#include "engine/i18n/Localization.h"
#include "game/time/TimeTool.h"
#include "game/toolbox/Tools.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

using eng::DateTime;
using eng::DateTimeKind;
using eng::DayOfWeek;
using eng::LogLevel;

namespace {

// 64 bits wide, so that multiplying by a million to get microseconds does not overflow.
constexpr int64_t kMar1 = 1709251200;  // 2024-03-01 00:00 UTC
constexpr int32_t kHour = 3600;

DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0,
            DateTimeKind kind = DateTimeKind::Unspecified) {
    return DateTime(y, mo, d, h, mi, s, kind);
}

class TimeToolTest : public testsupport::WorldTest {};

}  // namespace

TEST_F(TimeToolTest, CurrentStampIsUnixTimeWhateverTheDeviceZone) {
    for (int32_t offset : {0, 8 * kHour, -5 * kHour, 5 * kHour + 45 * 60, 14 * kHour}) {
        SCOPED_TRACE(offset);
        // The clock stands one microsecond short of the next second, so a stamp that rounded
        // instead of dropping the fraction would be one too high.
        wall().SetUtcMicros((kMar1 + 10 * kHour) * 1000000 + 999999);
        wall().SetOffset(offset);
        EXPECT_EQ(TimeTool::GetCurrentLocalTimeStamp(), kMar1 + 10 * kHour);
        // A tick is 100 nanoseconds, so 999999 microseconds are 9999990 ticks: the date-time keeps
        // the fraction that the stamp loses.
        EXPECT_EQ(TimeTool::GetCurrentLocalDateTime(), At(2024, 3, 1, 10).AddTicks(9999990));
        EXPECT_EQ(TimeTool::GetCurrentLocalZeroDateTime(), At(2024, 3, 1));
    }
}

TEST_F(TimeToolTest, DateTimeToStampIgnoresKindAndZone) {
    wall().SetOffset(8 * kHour);
    EXPECT_EQ(TimeTool::DateTimeToLocalTimeStamp(At(1970, 1, 1)), 0);
    // The fraction is cut off, not rounded: 1.999 seconds give 1.
    EXPECT_EQ(TimeTool::DateTimeToLocalTimeStamp(At(1970, 1, 1).AddSeconds(1.999)), 1);
    // A conversion that honoured the Local kind would land eight hours earlier at this offset.
    EXPECT_EQ(TimeTool::DateTimeToLocalTimeStamp(At(2024, 3, 1, 0, 0, 0, DateTimeKind::Local)),
              kMar1);
    EXPECT_EQ(TimeTool::DateTimeToLocalTimeStamp(At(2024, 3, 1, 0, 0, 0, DateTimeKind::Utc)),
              kMar1);
    EXPECT_EQ(TimeTool::DateTimeToLocalTimeStamp(At(2038, 1, 19, 3, 14, 7)),
              std::numeric_limits<int32_t>::max());
    // The range covers both sides of the first midnight, 86399 and 86400, and has to survive the
    // trip to a date-time and back.
    for (int32_t s : {0, 1, 86399, 86400, static_cast<int32_t>(kMar1)})
        EXPECT_EQ(TimeTool::DateTimeToLocalTimeStamp(TimeTool::LocalTimeStampToDateTime(s)), s);
}

TEST_F(TimeToolTest, DateTimeBefore1970IsMinusOneWithAWarning) {
    testsupport::LogCapture log;
    EXPECT_EQ(TimeTool::DateTimeToLocalTimeStamp(At(1969, 12, 31, 23, 59, 59)), -1);
    EXPECT_TRUE(log.ContainsExact(
        LogLevel::Warning, "传入的本地时间 1969-12-31 23:59:59 早于 1970-01-01，无法转换为时间戳"));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(TimeToolTest, DateTimePastThe32BitRangeFailsInsteadOfWrapping) {
    testsupport::LogCapture log;
    // One second past the largest 32-bit value. The result is -1 as for dates before 1970, but it
    // is logged as an error rather than a warning.
    EXPECT_EQ(TimeTool::DateTimeToLocalTimeStamp(At(2038, 1, 19, 3, 14, 8)), -1);
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.lines()[0].second.rfind("DateTime 转本地时间戳失败：", 0), 0u);
}

TEST_F(TimeToolTest, NegativeStampGivesTheInvalidDateTimeAndItsText) {
    testsupport::LogCapture log;
    // DateTime::MinValue() is the marker for an invalid time, and the functions that take a
    // date-time recognise it.
    EXPECT_EQ(TimeTool::LocalTimeStampToDateTime(-5), DateTime::MinValue());
    EXPECT_TRUE(log.ContainsExact(LogLevel::Warning, "传入的本地时间戳 -5 非法（不能为负数）"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);

    log.Clear();
    EXPECT_EQ(TimeTool::FormatLocalTimeStamp(-5, "yyyy-MM-dd"), "无效时间");
    // One call gives two warnings: the first when the negative stamp is converted, the second when
    // the resulting marker is formatted. Neither counts as an error.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.ContainsExact(LogLevel::Warning, "格式化的 DateTime 非法"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(TimeToolTest, FormatsStampsAsPlainCalendarValues) {
    wall().SetOffset(8 * kHour);
    EXPECT_EQ(TimeTool::FormatLocalTimeStamp(kMar1 + 13 * kHour + 5, "yyyy-MM-dd HH:mm:ss"),
              "2024-03-01 13:00:05");
    EXPECT_EQ(TimeTool::FormatLocalDateTime(At(2024, 3, 1), "yyyy-MM-dd"), "2024-03-01");
}

TEST_F(TimeToolTest, CrossDayDifferenceCountsCalendarDays) {
    // Dates are compared, not elapsed time: two minutes across midnight count as 1, and nearly 24
    // hours within one date count as 0. The last case crosses a leap February: 31 days to January
    // 31, 29 more to February 29 and 1 to March 1 make 61.
    struct Case {
        DateTime a, b;
        int want;
    } cases[] = {
        {At(2024, 3, 1, 23, 59), At(2024, 3, 2, 0, 1), 1},
        {At(2024, 3, 2, 0, 1), At(2024, 3, 1, 23, 59), -1},
        {At(2024, 3, 1, 0, 0), At(2024, 3, 1, 23, 59, 59), 0},
        {At(2023, 12, 31, 12), At(2024, 3, 1, 1), 61},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a.ToString() + " -> " + c.b.ToString());
        EXPECT_EQ(TimeTool::GetCrossDayDiffDays(c.a, c.b), c.want);
        EXPECT_EQ(TimeTool::GetCrossDayDiffDays(TimeTool::DateTimeToLocalTimeStamp(c.a),
                                                TimeTool::DateTimeToLocalTimeStamp(c.b)),
                  c.want);
    }
}

TEST_F(TimeToolTest, CrossDayDifferenceOfAnInvalidValueIsZero) {
    testsupport::LogCapture log;
    EXPECT_EQ(TimeTool::GetCrossDayDiffDays(DateTime::MinValue(), At(2024, 3, 1)), 0);
    EXPECT_TRUE(log.ContainsExact(LogLevel::Warning, "传入的时间戳非法，无法计算相差天数"));
    log.Clear();
    EXPECT_EQ(TimeTool::GetCrossDayDiffDays(static_cast<int32_t>(kMar1), -1), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);  // the stamp, then the difference
}

TEST_F(TimeToolTest, RemainingTimeToUtcMidnight) {
    wall().SetOffset(8 * kHour);
    // At midnight exactly the answer is 00:00:00 and not 24:00:00. Half a second later 23:59:59.5
    // remain, and the fraction is dropped. At 20:52:01 the rest is 03:07:59. The offset of eight
    // hours has no effect, as the day ends at UTC midnight.
    struct Case {
        int64_t micros;
        const char* want;
    } cases[] = {
        {kMar1 * 1000000, "00:00:00"},
        {(kMar1 + 1) * 1000000, "23:59:59"},
        {kMar1 * 1000000 + 500000, "23:59:59"},
        {(kMar1 + 20 * kHour + 52 * 60 + 1) * 1000000, "03:07:59"},
        {(kMar1 - 1) * 1000000, "00:00:01"},
    };
    for (const auto& c : cases) {
        wall().SetUtcMicros(c.micros);
        EXPECT_EQ(TimeTool::GetRemainingTimeToMidnight(), c.want) << c.micros;
    }
}

TEST_F(TimeToolTest, DiffTimeToStringFillsTermEightyFour) {
    // The text comes from the localization entry with key 84, where {0} takes the days and {1} the
    // hours, so the table must be loaded first.
    ASSERT_TRUE(
        eng::Localization::LoadCsv("Key,English,ChineseSimplified\n84,{0}d {1}h,{0}天{1}小时\n"));
    // Whole hours are kept and the rest dropped: 90000 is 86400 + 3600, hence 01d 01h, while 35999
    // is a second short of ten hours and gives 09h. Two digits are a minimum, so 100 days print in
    // full. Negative input shows as zero.
    struct Case {
        int64_t seconds;
        const char* want;
    } cases[] = {
        {90000, "01d 01h"},  {864000, "10d 00h"}, {3599, "00d 00h"},   {0, "00d 00h"},
        {35999, "00d 09h"},  {36000, "00d 10h"},  {863999, "09d 23h"}, {8640000, "100d 00h"},
        {950400, "11d 00h"}, {-10, "00d 00h"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeTool::DiffTimeToString(c.seconds), c.want) << c.seconds;

    eng::Localization::SetLanguage("ChineseSimplified");
    EXPECT_EQ(TimeTool::DiffTimeToString(90000), "01天01小时");
}

TEST_F(TimeToolTest, DayOfWeekAndWeekends) {
    // Sunday is numbered 7, so that the week runs from Monday as 1 to Sunday as 7.
    struct Case {
        DateTime t;
        DayOfWeek dow;
        int number;
        bool weekend;
    } cases[] = {
        {At(2024, 3, 3, 23, 59), DayOfWeek::Sunday, 7, true},
        {At(2024, 3, 4), DayOfWeek::Monday, 1, false},
        {At(2024, 3, 8), DayOfWeek::Friday, 5, false},
        {At(2024, 3, 9), DayOfWeek::Saturday, 6, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t.ToString());
        const int32_t stamp = TimeTool::DateTimeToLocalTimeStamp(c.t);
        EXPECT_EQ(TimeTool::GetDayOfWeek(c.t), c.dow);
        EXPECT_EQ(TimeTool::GetDayOfWeek(stamp), c.dow);
        EXPECT_EQ(TimeTool::GetDayOfWeekNumber(c.t), c.number);
        EXPECT_EQ(TimeTool::IsWeekend(c.t), c.weekend);
        EXPECT_EQ(TimeTool::IsWeekend(stamp), c.weekend);
    }
}

TEST_F(TimeToolTest, CurrentDayOfWeekReadsTheUtcClock) {
    // Saturday 23:30 UTC is already Sunday on a device in UTC+8.
    wall().SetUtcSeconds(kMar1 + 24 * kHour + 23 * kHour + 30 * 60);
    wall().SetOffset(8 * kHour);
    EXPECT_EQ(TimeTool::GetCurrentDayOfWeek(), DayOfWeek::Saturday);
    EXPECT_EQ(TimeTool::GetCurrentDayOfWeekNumber(), 6);
    EXPECT_TRUE(TimeTool::IsCurrentDayOfWeek(DayOfWeek::Saturday));
    EXPECT_FALSE(TimeTool::IsCurrentDayOfWeek(DayOfWeek::Sunday));
    EXPECT_TRUE(TimeTool::IsCurrentWeekend());
}

TEST_F(TimeToolTest, ConverToTimeStampGoesThroughTheDeviceZone) {
    wall().SetOffset(8 * kHour);
    // An Unspecified value is treated as Local: 08:00 at UTC+8 is midnight UTC. The 2038 case is
    // one past the 32-bit range and must come back whole. Before 1970, -0.5 becomes 0 and -1.5
    // becomes -1.
    struct Case {
        DateTime t;
        int64_t want;
    } cases[] = {
        {At(2024, 3, 1, 0, 0, 0, DateTimeKind::Utc), kMar1},
        {At(2024, 3, 1, 8, 0, 0, DateTimeKind::Local), kMar1},
        {At(2024, 3, 1, 8, 0, 0), kMar1},
        {At(2038, 1, 19, 11, 14, 8), 2147483648LL},
        // Truncated toward zero before 1970.
        {At(1969, 12, 31, 23, 59, 59, DateTimeKind::Utc).AddSeconds(0.5), 0},
        {At(1969, 12, 31, 23, 59, 58, DateTimeKind::Utc).AddSeconds(0.5), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tools::Instance()->ConverToTimeStamp(c.t), c.want) << c.t.ToString();
}

TEST_F(TimeToolTest, NextDayTimeIsLocalMidnight) {
    wall().SetUtcSeconds(kMar1 + 2 * kHour);  // 2024-03-01 10:00 in UTC+8
    wall().SetOffset(8 * kHour);
    // The next local midnight is March 2 00:00 at UTC+8, which is March 1 16:00 UTC. An argument
    // of 0 gives the start of the current local day, and negative ones go back from there.
    EXPECT_EQ(Tools::Instance()->GetNextDayTime(1), kMar1 + 16 * kHour);
    EXPECT_EQ(Tools::Instance()->GetNextDayTime(0), kMar1 - 8 * kHour);
    EXPECT_EQ(Tools::Instance()->GetNextDayTime(-1), kMar1 - 32 * kHour);

    wall().SetOffset(-5 * kHour);  // 2024-02-29 21:00 local
    // The local date is still February 29 here, so the next midnight is March 1 00:00 at UTC-5, or
    // 05:00 UTC.
    EXPECT_EQ(Tools::Instance()->GetNextDayTime(1), kMar1 + 5 * kHour);
}

TEST_F(TimeToolTest, UtcTimeCountsFromEightOClockRoundingHalfToEven) {
    constexpr int64_t base = 8 * kHour;  // 1970-01-01 08:00 as Unix seconds
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while -1.5 gives -2. A value of
    // -0.5 prints as "0" without a sign. In the last case 1704067200 less 28800 gives 1704038400.
    struct Case {
        int64_t micros;
        const char* want;
    } cases[] = {
        {base * 1000000, "0"},
        {(base + 2) * 1000000 + 500000, "2"},
        {(base + 3) * 1000000 + 500000, "4"},
        {(base + 2) * 1000000 + 400000, "2"},
        {(base + 2) * 1000000 + 600000, "3"},
        {base * 1000000 - 500000, "0"},
        {(base - 1) * 1000000 - 500000, "-2"},
        {(base - 1) * 1000000 - 400000, "-1"},
        {1704067200LL * 1000000, "1704038400"},
    };
    for (const auto& c : cases) {
        wall().SetUtcMicros(c.micros);
        wall().SetOffset(3 * kHour);
        EXPECT_EQ(Tools::Instance()->GetUTCTime(), c.want) << c.micros;
    }
}
