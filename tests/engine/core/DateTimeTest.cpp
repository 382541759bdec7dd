/*
 * Checks DateTime and TimeSpan against known calendar facts: parts, arithmetic, zone conversion,
 * formatting and parsing. Tests that need the current time or a local offset run in a world, whose
 * wall clock they set; the others need no fixture. Building or moving a date out of range throws,
 * while text that can't be parsed gives an empty optional. Equality ignores the kind, so the tests
 * check Kind by itself wherever it matters.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/DateTime.h"
#include "tests/support/WorldFixture.h"

using eng::DateTime;
using eng::DateTimeKind;
using eng::DayOfWeek;
using eng::TimeSpan;

namespace {

DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0,
            DateTimeKind kind = DateTimeKind::Unspecified) {
    return DateTime(y, mo, d, h, mi, s, ms, kind);
}

}  // namespace

TEST(DateTimeTest, CalendarParts) {
    // The dates sit around the leap year rules. 1900 has no leap day, so March 1 is day 31 + 28 +
    // 1 = 60; 2000 has one, so day 60 is February 29. In 2024, March 3 is 31 + 29 + 3 = 63 and the
    // year ends on day 366. The first and last rows are the two ends of the range.
    struct Case {
        DateTime t;
        int year, month, day, dayOfYear;
        DayOfWeek dow;
    } cases[] = {
        {DateTime(), 1, 1, 1, 1, DayOfWeek::Monday},
        {DateTime(DateTime::UnixEpochTicks), 1970, 1, 1, 1, DayOfWeek::Thursday},
        {At(1900, 3, 1), 1900, 3, 1, 60, DayOfWeek::Thursday},
        {At(2000, 2, 29), 2000, 2, 29, 60, DayOfWeek::Tuesday},
        {At(2024, 3, 3), 2024, 3, 3, 63, DayOfWeek::Sunday},
        {At(2024, 12, 31), 2024, 12, 31, 366, DayOfWeek::Tuesday},
        {DateTime::MaxValue(), 9999, 12, 31, 365, DayOfWeek::Friday},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t.ToString());
        EXPECT_EQ(c.t.Year(), c.year);
        EXPECT_EQ(c.t.Month(), c.month);
        EXPECT_EQ(c.t.Day(), c.day);
        EXPECT_EQ(c.t.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(c.t.DayOfWeek(), c.dow);
    }
    const DateTime t = At(2024, 3, 1, 13, 4, 5, 678);
    EXPECT_EQ(t.Hour(), 13);
    EXPECT_EQ(t.Minute(), 4);
    EXPECT_EQ(t.Second(), 5);
    EXPECT_EQ(t.Millisecond(), 678);
    EXPECT_EQ(t.Date(), At(2024, 3, 1));
    EXPECT_EQ(t.TimeOfDay(), TimeSpan(0, 13, 4, 5, 678));
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    // A month that doesn't exist gives 0 here, while the constructor throws for it.
    EXPECT_EQ(DateTime::DaysInMonth(2024, 13), 0);
}

TEST(DateTimeTest, PartsOutOfRangeThrow) {
    EXPECT_THROW(At(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(At(2024, 13, 1), std::out_of_range);
    EXPECT_THROW(At(0, 1, 1), std::out_of_range);
    EXPECT_THROW(At(10000, 1, 1), std::out_of_range);
    EXPECT_THROW(At(2024, 1, 1, 24), std::out_of_range);
    // Seconds end at 59, so there is no room for a leap second, just as hour 24 is refused above.
    EXPECT_THROW(At(2024, 1, 1, 0, 0, 60), std::out_of_range);
    // Both ends of the range are guarded, for a raw tick count as well as for arithmetic that
    // would step over by a single tick.
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
}

TEST(DateTimeTest, ArithmeticAndDifferences) {
    EXPECT_EQ(At(2024, 3, 1, 23, 59, 59).AddSeconds(2), At(2024, 3, 2, 0, 0, 1));
    EXPECT_EQ(At(2024, 1, 1).AddDays(-1), At(2023, 12, 31));
    // AddSeconds rounds to whole milliseconds: 0.4 ms disappears, and 0.5 ms becomes 1 ms.
    EXPECT_EQ(At(2024, 1, 1).AddSeconds(0.0004), At(2024, 1, 1));
    EXPECT_EQ(At(2024, 1, 1).AddSeconds(0.0005), At(2024, 1, 1, 0, 0, 0, 1));
    // When the target month is too short, the day drops to its last one. January 31 plus a month
    // is February 29 in 2024, and 13 months before March 31, 2024 is February 28, 2023.
    EXPECT_EQ(At(2024, 1, 31, 10).AddMonths(1), At(2024, 2, 29, 10));
    EXPECT_EQ(At(2024, 3, 31).AddMonths(-13), At(2023, 2, 28));
    EXPECT_EQ(At(2024, 2, 29).AddYears(1), At(2025, 2, 28));

    const TimeSpan d = At(2024, 3, 2, 1, 2, 3) - At(2024, 3, 1);
    EXPECT_EQ(d.Days(), 1);
    EXPECT_EQ(d.Hours(), 1);
    EXPECT_EQ(d.Minutes(), 2);
    EXPECT_EQ(d.Seconds(), 3);
    // 86400 + 3600 + 120 + 3 seconds. Seconds() is only the part left over after minutes, while
    // TotalSeconds() is the whole span.
    EXPECT_DOUBLE_EQ(d.TotalSeconds(), 90123);
    EXPECT_EQ(d.ToString(), "1.01:02:03");

    // In a negative span each part carries the minus sign and is cut toward zero, so it mirrors d
    // instead of giving -2 days and a positive rest.
    const TimeSpan back = At(2024, 3, 1) - At(2024, 3, 2, 1, 2, 3);
    EXPECT_EQ(back.Days(), -1);
    EXPECT_EQ(back.Hours(), -1);
    EXPECT_EQ(back.Seconds(), -3);
    EXPECT_EQ(back.Duration(), d);
    // The day part is left out when it is zero. The fraction appears only when there is one, and
    // then with seven digits, one per tick place.
    EXPECT_EQ(TimeSpan::FromSeconds(-1.5).ToString(), "-00:00:01.5000000");

    // The kind never takes part in comparison or arithmetic.
    const DateTime utc = At(2024, 3, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(utc, At(2024, 3, 1));
    EXPECT_LT(At(2024, 3, 1), At(2024, 3, 1, 0, 0, 0, 1));
    EXPECT_EQ(utc.AddDays(1).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc.Date().Kind(), DateTimeKind::Utc);
}

// Adds nothing to WorldTest. It needs its own name because GoogleTest doesn't allow TEST and
// TEST_F in the same suite.
class DateTimeClockTest : public testsupport::WorldTest {};

TEST_F(DateTimeClockTest, NowFollowsTheWallClockAndItsOffset) {
    wall().SetUtcSeconds(1709287200);  // 2024-03-01 10:00 UTC
    wall().SetOffset(8 * 3600);
    EXPECT_EQ(DateTime::UtcNow(), At(2024, 3, 1, 10));
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(), At(2024, 3, 1, 18));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);

    // 10:00 UTC minus 11 hours is 23:00 on the day before, which is February 29 in a leap year.
    // Today must follow that local date, not the UTC one.
    wall().SetOffset(-11 * 3600);
    EXPECT_EQ(DateTime::Now(), At(2024, 2, 29, 23));
    EXPECT_EQ(DateTime::Today(), At(2024, 2, 29));
}

TEST_F(DateTimeClockTest, ZoneConversionsByKind) {
    wall().SetOffset(8 * 3600);
    const DateTime local = At(2024, 3, 1, 18, 0, 0, 0, DateTimeKind::Local);
    const DateTime plain = At(2024, 3, 1, 18);
    const DateTime utc = At(2024, 3, 1, 10, 0, 0, 0, DateTimeKind::Utc);

    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    // A value of unspecified kind is read as whatever the call converts from: as local here, 18 -
    // 8 = 10, and as UTC in ToLocalTime below, where 18 + 8 gives 02:00 the next day.
    EXPECT_EQ(plain.ToUniversalTime(), utc);
    EXPECT_EQ(utc.ToUniversalTime(), utc);
    EXPECT_EQ(utc.ToLocalTime(), local);
    EXPECT_EQ(local.ToLocalTime(), local);
    EXPECT_EQ(plain.ToLocalTime(), At(2024, 3, 2, 2));
    // Conversions past either end clamp instead of throwing.
    EXPECT_EQ(DateTime::MinValue().ToUniversalTime(), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().ToLocalTime(), DateTime::MaxValue());
}

namespace {
// UTC-5, and UTC-4 from 2024-03-10 07:00 UTC on (local 02:00 jumps to 03:00).
class SpringForwardClock final : public eng::IWallClock {
public:
    // The conversions under test work on given dates and need only the offset, so the current time
    // can be anything.
    int64_t UtcMicros() const override { return 0; }
    int32_t LocalOffsetSeconds(int64_t utcMicros) const override {
        // The instant of the change already has the new offset. The LL suffix makes the product
        // 64-bit, as the microsecond count is far too large for 32 bits.
        return utcMicros >= 1710054000LL * 1000000 ? -4 * 3600 : -5 * 3600;
    }
};
}  // namespace

// The clock gives offsets by UTC instant, but the input is local time. Local 03:30 is 07:30 UTC at
// -4. Looking up the offset as if 03:30 were UTC would fall before the change at 07:00, pick -5
// and give 08:30.
TEST_F(DateTimeClockTest, LocalToUtcUsesTheOffsetInForceAtThatInstant) {
    world->SetWallClock(std::make_unique<SpringForwardClock>());
    const auto local = [](int h, int mi) {
        return At(2024, 3, 10, h, mi, 0, 0, DateTimeKind::Local);
    };
    EXPECT_EQ(local(1, 30).ToUniversalTime(), At(2024, 3, 10, 6, 30));
    EXPECT_EQ(local(3, 30).ToUniversalTime(), At(2024, 3, 10, 7, 30));
    EXPECT_EQ(At(2024, 3, 10, 7, 30, 0, 0, DateTimeKind::Utc).ToLocalTime(), local(3, 30));
}

TEST(DateTimeTest, FormatAndParseRoundTrip) {
    // Each row is formatted and parsed back to the same value, so its pattern has to cover every
    // part of t that isn't at its smallest value. Single letters such as M and d take one or two
    // digits, while doubled ones are padded. 00:15 is written as 12:15 AM, and the two-digit year
    // 99 reads as 1999.
    struct Case {
        DateTime t;
        const char* pattern;
        const char* text;
    } cases[] = {
        {At(2024, 3, 5, 9, 7, 3), "yyyy-MM-dd-HH:mm:ss", "2024-03-05-09:07:03"},
        {At(2024, 3, 5, 21, 7, 3), "yyyy-MM-dd HH:mm:ss", "2024-03-05 21:07:03"},
        {At(2024, 3, 5), "yyyy-MM-dd", "2024-03-05"},
        {At(2024, 3, 5, 21, 7, 3), "yyyyMMddHHmmss", "20240305210703"},
        {At(2024, 3, 5, 9, 7, 3, 45), "yyyy-MM-dd HH:mm:ss.fff", "2024-03-05 09:07:03.045"},
        {At(2024, 3, 5, 9, 7, 3), "M/d/yyyy H:m:s", "3/5/2024 9:7:3"},
        {At(2024, 11, 25, 19, 0), "d.M.yyyy HH:mm", "25.11.2024 19:00"},
        {At(2024, 3, 5, 9, 7), "yyyy-MM-dd'T'HH:mm", "2024-03-05T09:07"},
        {At(2024, 3, 5, 21, 7), "yyyy-MM-dd hh:mm tt", "2024-03-05 09:07 PM"},
        {At(2024, 3, 5, 0, 15), "yyyy-MM-dd hh:mm tt", "2024-03-05 12:15 AM"},
        {At(2024, 3, 5), "ddd, dd MMM yyyy", "Tue, 05 Mar 2024"},
        {At(2024, 9, 1), "dddd d MMMM yyyy", "Sunday 1 September 2024"},
        {At(2024, 3, 5), "yyyy年M月d日", "2024年3月5日"},
        {At(1999, 12, 31), "yy-MM-dd", "99-12-31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(c.t.ToString(c.pattern), c.text);
        auto parsed = DateTime::ParseExact(c.text, c.pattern);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.t);
    }
}

TEST(DateTimeTest, FormatOnlyForms) {
    // Photo names use the 12-hour clock, so the afternoon reads like the morning.
    EXPECT_EQ(At(2024, 3, 5, 21, 7, 3).ToString("yyyyMMddhhmmss"), "20240305090703");
    // Half past midnight becomes 12:30 on the 12-hour clock. Without an AM or PM mark the text
    // can't tell it from noon, so it can't be parsed back to the same time.
    EXPECT_EQ(At(2024, 3, 5, 0, 30).ToString("yyyyMMddhhmmss"), "20240305123000");
    EXPECT_EQ(At(2024, 3, 5, 9, 7, 3).ToString(), "2024-03-05 09:07:03");
    EXPECT_EQ(DateTime().ToString(), "0001-01-01 00:00:00");
    // Fractions are cut, not rounded: 456 ms gives 4, then 45, then all seven digits.
    EXPECT_EQ(At(2024, 3, 5, 9, 7, 3, 456).ToString("ss.f ff fffffff"), "03.4 45 4560000");
    // Text in single or double quotes and a letter after a backslash are copied as they are. The
    // percent sign lets a lone d mean the day number.
    EXPECT_EQ(At(2024, 3, 5).ToString("'yyyy' \\d \"MM\" %d"), "yyyy d MM 5");
}

TEST(DateTimeTest, ParseRejectsWhatDoesNotMatch) {
    // Each row differs from its pattern in one way: missing zeros, a date not in the calendar,
    // spaces or letters at the edges, text that ends early, a part out of range, or hour 13 with
    // PM. The weekday is checked too: March 5, 2024 is a Tuesday, so Mon is refused.
    struct Case {
        const char* text;
        const char* pattern;
    } cases[] = {
        {"2024-3-05", "yyyy-MM-dd"},
        {"24-03-05", "yyyy-MM-dd"},
        {"2024-02-30", "yyyy-MM-dd"},
        {"2023-02-29", "yyyy-MM-dd"},
        {" 2024-03-05", "yyyy-MM-dd"},
        {"2024-03-05 ", "yyyy-MM-dd"},
        {"2024-03-05x", "yyyy-MM-dd"},
        {"2024-03", "yyyy-MM-dd"},
        {"", "yyyy-MM-dd"},
        {"2024-03-05-25:00:00", "yyyy-MM-dd-HH:mm:ss"},
        {"2024-03-05-09:60:00", "yyyy-MM-dd-HH:mm:ss"},
        {"2024-03-05 13:00 PM", "yyyy-MM-dd hh:mm tt"},
        {"Mon, 05 Mar 2024", "ddd, dd MMM yyyy"},
        {"2024-13-01", "yyyy-MM-dd"},
        {"0000-01-01", "yyyy-MM-dd"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(DateTime::ParseExact(c.text, c.pattern).has_value()) << c.text;
}

TEST(DateTimeTest, ParseDefaultFormsAndKind) {
    // The kind is attached to the result without shifting the time, so 09:07:03 stays as written.
    auto full = DateTime::Parse("2024-03-05 09:07:03", DateTimeKind::Local);
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(*full, At(2024, 3, 5, 9, 7, 3));
    EXPECT_EQ(full->Kind(), DateTimeKind::Local);
    auto date = DateTime::Parse("2024-03-05");
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(*date, At(2024, 3, 5));
    // Only year-first text is accepted here; the order of day and month is not guessed.
    EXPECT_FALSE(DateTime::Parse("05/03/2024").has_value());
    // Fields the pattern leaves out take their smallest values.
    auto timeOnly = DateTime::ParseExact("10:30", "HH:mm");
    // Stops here on failure, because reading an empty optional in the next line would be
    // undefined.
    ASSERT_TRUE(timeOnly.has_value());
    EXPECT_EQ(*timeOnly, At(1, 1, 1, 10, 30));
}
