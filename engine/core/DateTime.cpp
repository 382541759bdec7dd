/*
 * Converts between calendar dates, time spans, text and 64-bit counts of 100-nanosecond ticks. A
 * DateTime holds the ticks since 0001-01-01 and a kind; its calendar fields are worked out from
 * the ticks at each call. Formatting and parsing both go through Tokenize, so they split a pattern
 * in the same way. Now, Today and the local/UTC conversions depend on the current World's wall
 * clock. Constructors and Add methods throw std::out_of_range when a value leaves the calendar,
 * the conversions clamp instead, and parsing answers with nullopt.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/World.h"

namespace eng {
namespace {

constexpr int64_t kDaysTo1970 = 719162;  // 0001-01-01 to 1970-01-01
// One more than the whole milliseconds in MaxTicks, so the strict comparison in AddMilliseconds
// still admits a shift across the entire calendar.
constexpr int64_t kMaxMillis = DateTime::MaxTicks / TimeSpan::TicksPerMillisecond + 1;

constexpr const char* kMonthNames[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};
constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from 1 March here, so January and February belong to the year before and a
    // leap day falls at the year's end, where it shifts no other month.
    y -= m <= 2;
    // Integer division truncates toward zero, so negative years are lowered first to get the
    // floor: -1 gives -400 / 400 = -1, which leaves yoe at 399, within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day of the March-based year, from 0. The 153 / 5 term yields the uneven month lengths: for 1
    // May it is (153 * 2 + 2) / 5 = 61, March's 31 days plus April's 30.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 Gregorian years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year, month, day;
};

// Inverse of DaysFromCivil, with the same March-based years and 400-year eras.
Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days already passed, so that dividing by 365 gives the year. On an era's
    // last day, 146096, this is (146096 - 100 + 4 - 1) / 365 = 399; a plain division would give
    // 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months from March = 0. Day 61 gives (305 + 2) / 153 = 2, which is May, and the next lines
    // make it day 61 - 61 + 1 = 1.
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February go back to the civil year they were taken from.
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

Civil CivilOf(int64_t ticks) {
    return CivilFromDays(ticks / TimeSpan::TicksPerDay - kDaysTo1970);
}

int64_t DateToTicks(int year, int month, int day) {
    return (DaysFromCivil(year, month, day) + kDaysTo1970) * TimeSpan::TicksPerDay;
}

// The world's clock comes first, so an injected clock governs the current time and the UTC offset
// alike. The system clock serves only while there is no current world; it is static because a
// reference to it is returned.
const IWallClock& WallClock() {
    if (World* w = World::Current()) return w->wallClock();
    static SystemWallClock system;
    return system;
}

int64_t MicrosSinceEpoch(int64_t ticks) {
    return (ticks - DateTime::UnixEpochTicks) / 10;
}

// An offset can push a time near either end of the calendar out of the range the DateTime
// constructor accepts. With clamping, 0001-01-01 00:00 UTC in a zone behind UTC stays at tick 0
// and does not throw.
int64_t ClampTicks(int64_t ticks) {
    if (ticks < 0) return 0;
    if (ticks > DateTime::MaxTicks) return DateTime::MaxTicks;
    return ticks;
}

// The width is a minimum and leaves out the sign: 7 at width 2 gives "07", and 2024 at width 2 is
// written whole.
void AppendPadded(std::string& out, int64_t value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) out += '-';
    for (int i = static_cast<int>(digits.size()); i < width; ++i) out += '0';
    out += digits;
}

int64_t Pow10(int n) {
    int64_t r = 1;
    while (n-- > 0) r *= 10;
    return r;
}

bool IsFieldLetter(char c) {
    switch (c) {
        case 'y':
        case 'M':
        case 'd':
        case 'H':
        case 'h':
        case 'm':
        case 's':
        case 'f':
        case 't':
            return true;
        default:
            return false;
    }
}

// A pattern is a run of fields ("yyyy") and literal texts.
struct Token {
    char letter = 0;  // 0 for a literal
    int count = 0;
    std::string literal;
};

std::vector<Token> Tokenize(std::string_view p) {
    std::vector<Token> out;
    auto literal = [&out](std::string_view s) {
        // Neighbouring literal pieces are joined, so a quoted text followed by a plain character
        // makes one token. A new token starts only at the beginning or after a field.
        if (out.empty() || out.back().letter != 0) out.push_back(Token{});
        out.back().literal += s;
    };
    size_t i = 0;
    while (i < p.size()) {
        char c = p[i];
        if (c == '\'' || c == '"') {
            size_t j = i + 1;
            std::string text;
            while (j < p.size() && p[j] != c) {
                // Within quotes a backslash takes the next character as it stands, which lets the
                // text contain its own quote mark.
                if (p[j] == '\\' && j + 1 < p.size()) ++j;
                text += p[j++];
            }
            literal(text);
            // A quote that is never closed runs to the end of the pattern.
            i = j < p.size() ? j + 1 : j;
        } else if (c == '\\' && i + 1 < p.size()) {
            literal(p.substr(i + 1, 1));
            i += 2;
        } else if (c == '%' && i + 1 < p.size() && IsFieldLetter(p[i + 1])) {
            // A percent sign makes a field of exactly one letter: "%dd" is two fields of count 1,
            // while "dd" is one field of count 2.
            out.push_back(Token{p[i + 1], 1, {}});
            i += 2;
        } else if (IsFieldLetter(c)) {
            size_t j = i;
            while (j < p.size() && p[j] == c) ++j;
            out.push_back(Token{c, static_cast<int>(j - i), {}});
            i = j;
        } else {
            // Whatever else appears, such as '-', ':' or a letter that names no field, stands for
            // itself.
            literal(p.substr(i, 1));
            ++i;
        }
    }
    return out;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(std::string_view text, size_t pos, std::string_view word) {
    // Needs pos <= text.size(), or the unsigned subtraction would wrap round. ParseExact keeps
    // this by checking pos after each token.
    if (text.size() - pos < word.size()) return false;
    for (size_t k = 0; k < word.size(); ++k)
        if (Lower(text[pos + k]) != Lower(word[k])) return false;
    return true;
}

// Reads min..max ASCII digits at pos.
bool ReadDigits(std::string_view text, size_t& pos, int minDigits, int maxDigits, int64_t& value) {
    int n = 0;
    value = 0;
    // Takes as many digits as it may, so "123" with a maximum of 2 reads 12 and leaves the "3". On
    // failure pos may already have moved, so a caller can't retry from it.
    while (n < maxDigits && pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++n;
    }
    return n >= minDigits;
}

// Index of the first name (full, or its first three letters) found at pos, or -1.
int ReadName(std::string_view text, size_t& pos, const char* const* names, int count, bool full) {
    for (int k = 0; k < count; ++k) {
        std::string_view name(names[k]);
        if (!full) name = name.substr(0, 3);
        // No name in either table begins another, full or cut to three letters, so the first match
        // is the only one.
        if (StartsWithNoCase(text, pos, name)) {
            pos += name.size();
            return k;
        }
    }
    return -1;
}

// A field may be given twice by a pattern only with the same value.
bool SetOnce(int64_t& slot, bool& isSet, int64_t value) {
    if (isSet && slot != value) return false;
    slot = value;
    isSet = true;
    return true;
}

}  // namespace

// --- TimeSpan ---

TimeSpan::TimeSpan(int hours, int minutes, int seconds) {
    // Widened to 64 bits before multiplying, since hours * 3600 can exceed an int. The limits are
    // divided by the scale for the same reason: the product with TicksPerSecond is formed only
    // once it is known to fit.
    const int64_t total = int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds;
    if (total > std::numeric_limits<int64_t>::max() / TicksPerSecond ||
        total < std::numeric_limits<int64_t>::min() / TicksPerSecond)
        throw std::out_of_range("TimeSpan too long");
    ticks_ = total * TicksPerSecond;
}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    const int64_t totalMs =
        (int64_t{days} * 86400 + int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds) * 1000 +
        milliseconds;
    if (totalMs > std::numeric_limits<int64_t>::max() / TicksPerMillisecond ||
        totalMs < std::numeric_limits<int64_t>::min() / TicksPerMillisecond)
        throw std::out_of_range("TimeSpan too long");
    ticks_ = totalMs * TicksPerMillisecond;
}

static TimeSpan SpanFrom(double value, int64_t scale) {
    // Rounds to the nearest tick, halves away from zero.
    const double ticks = std::round(value * static_cast<double>(scale));
    // Written as a negated "less than" so that NaN, which fails every comparison of this kind,
    // throws as well. The bound lies just under the int64_t maximum of about 9.223e18, which keeps
    // the cast below defined.
    if (!(std::abs(ticks) < 9.2e18)) throw std::out_of_range("TimeSpan too long");
    return TimeSpan(static_cast<int64_t>(ticks));
}

TimeSpan TimeSpan::FromDays(double days) {
    return SpanFrom(days, TicksPerDay);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return SpanFrom(hours, TicksPerHour);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return SpanFrom(minutes, TicksPerMinute);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return SpanFrom(seconds, TicksPerSecond);
}
TimeSpan TimeSpan::FromMilliseconds(double ms) {
    return SpanFrom(ms, TicksPerMillisecond);
}

// Rounds to whole seconds with halves going to the even neighbour: 2.5 s gives 2 and 3.5 s gives
// 4.
int64_t RoundSeconds(TimeSpan span) {
    constexpr int64_t unit = TimeSpan::TicksPerSecond;
    int64_t seconds = span.Ticks() / unit;
    int64_t rest = span.Ticks() % unit;
    // Turns the truncated quotient into a floor, so rest is never negative and one rule serves
    // both signs. For -2.5 s, -2 and -5000000 become -3 and 5000000; -3 is odd, so the result is
    // -2.
    if (rest < 0) {
        rest += unit;
        --seconds;
    }
    if (rest * 2 > unit || (rest * 2 == unit && seconds % 2 != 0)) ++seconds;
    return seconds;
}

std::string TimeSpan::ToString() const {
    std::string out;
    if (ticks_ < 0) out += '-';
    // Parts as positive numbers; the minimum span has no positive counterpart.
    const uint64_t t =
        ticks_ < 0 ? static_cast<uint64_t>(-(ticks_ + 1)) + 1 : static_cast<uint64_t>(ticks_);
    const uint64_t tpd = TicksPerDay, tph = TicksPerHour, tpm = TicksPerMinute,
                   tps = TicksPerSecond;
    // Days appear only from one full day on, and the fraction only when it isn't zero: 26 hours
    // give "1.02:00:00" and 90 minutes "01:30:00".
    if (t >= tpd) out += std::to_string(t / tpd) + '.';
    AppendPadded(out, static_cast<int64_t>(t / tph % 24), 2);
    out += ':';
    AppendPadded(out, static_cast<int64_t>(t / tpm % 60), 2);
    out += ':';
    AppendPadded(out, static_cast<int64_t>(t / tps % 60), 2);
    if (t % tps != 0) {
        out += '.';
        // A second has 10,000,000 ticks, so seven digits show the fraction exactly; half a second
        // ends in ".5000000".
        AppendPadded(out, static_cast<int64_t>(t % tps), 7);
    }
    return out;
}

// --- DateTime ---

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > MaxTicks) throw std::out_of_range("DateTime ticks out of range");
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    // DaysInMonth gives 0 for a year outside 1 to 9999 or a month outside 1 to 12, so the first
    // test covers both.
    if (DaysInMonth(year, month) == 0 || day < 1 || day > DaysInMonth(year, month))
        throw std::out_of_range("year, month and day give no valid date");
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw std::out_of_range("hour, minute and second give no valid time");
    if (millisecond < 0 || millisecond > 999) throw std::out_of_range("millisecond out of range");
    ticks_ = DateToTicks(year, month, day) + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
             millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::UtcNow() {
    return DateTime(UnixEpochTicks + WallClock().UtcMicros() * 10, DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::Today() {
    return Now().Date();
}

// Changes the label only and leaves the ticks alone; ToLocalTime and ToUniversalTime are the ones
// that shift the time.
DateTime DateTime::SpecifyKind(const DateTime& value, DateTimeKind kind) {
    DateTime out = value;
    out.kind_ = kind;
    return out;
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int DateTime::Year() const {
    return CivilOf(ticks_).year;
}
int DateTime::Month() const {
    return CivilOf(ticks_).month;
}
int DateTime::Day() const {
    return CivilOf(ticks_).day;
}
int DateTime::Hour() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60);
}
int DateTime::Second() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
}
int DateTime::DayOfYear() const {
    const Civil c = CivilOf(ticks_);
    return static_cast<int>(ticks_ / TimeSpan::TicksPerDay -
                            DateToTicks(c.year, 1, 1) / TimeSpan::TicksPerDay) +
           1;
}
// Day 0 gives (0 + 1) % 7 = 1. Sunday is 0, the order in which kDayNames is indexed.
eng::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<eng::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}
DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_);
}
TimeSpan DateTime::TimeOfDay() const {
    return TimeSpan(ticks_ % TimeSpan::TicksPerDay);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Compares against the room left on either side. Adding first could overflow for a large
    // argument, while MaxTicks - ticks_ and -ticks_ always fit because ticks_ lies within 0 to
    // MaxTicks.
    if (ticks > MaxTicks - ticks_ || ticks < -ticks_)
        throw std::out_of_range("the result lies outside 0001-01-01 to 9999-12-31");
    return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddMilliseconds(double value) const {
    // Together with the truncating cast below, this rounds to whole milliseconds, halves away from
    // zero: 1.4 becomes 1.9 and then 1, and -1.5 becomes -2. AddSeconds through AddDays share this
    // rounding, so finer steps need AddTicks.
    const double millis = value + (value >= 0 ? 0.5 : -0.5);
    // Also catches NaN, and has to come before the cast, which is undefined for a double outside
    // the int64_t range.
    if (!(std::abs(millis) < static_cast<double>(kMaxMillis)))
        throw std::out_of_range("the added value is too large for a date-time");
    return AddTicks(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddSeconds(double value) const {
    return AddMilliseconds(value * 1000.0);
}
DateTime DateTime::AddMinutes(double value) const {
    return AddMilliseconds(value * 60000.0);
}
DateTime DateTime::AddHours(double value) const {
    return AddMilliseconds(value * 3600000.0);
}
// A day is a fixed 24 hours here, whatever the kind; daylight saving plays no part.
DateTime DateTime::AddDays(double value) const {
    return AddMilliseconds(value * 86400000.0);
}

DateTime DateTime::AddMonths(int months) const {
    if (months < -120000 || months > 120000) throw std::out_of_range("months out of range");
    const Civil c = CivilOf(ticks_);
    // Counts months from year 0, so crossing a year is plain division. 2024-01-31 plus one month:
    // 24288 + 0 + 1 = 24289, which is year 2024 with 1 left over, hence February.
    int64_t index = int64_t{c.year} * 12 + (c.month - 1) + months;
    // Floor division, so month stays within 1 to 12 for a negative index too: -1 gives year -1,
    // month 12, which the range check then refuses.
    const int64_t year = index >= 0 ? index / 12 : (index - 11) / 12;
    const int month = static_cast<int>(index - year * 12) + 1;
    if (year < 1 || year > 9999)
        throw std::out_of_range("the result lies outside 0001-01-01 to 9999-12-31");
    const int y = static_cast<int>(year);
    // A day the target month lacks becomes its last day, so 31 January 2024 plus one month is 29
    // February. The old day is not remembered: one more month gives 29 March.
    const int day = std::min(c.day, DaysInMonth(y, month));
    return DateTime(DateToTicks(y, month, day) + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
    if (years < -10000 || years > 10000) throw std::out_of_range("years out of range");
    // The bound above matches AddMonths's limit of 120000 and keeps the product small. 29 February
    // moves to 28 February when the target year is not a leap year.
    return AddMonths(years * 12);
}

DateTime DateTime::ToUniversalTime() const {
    // Any kind other than Utc is read as local time.
    if (kind_ == DateTimeKind::Utc) return *this;
    const IWallClock& clock = WallClock();
    // The offset belongs to a UTC instant; look it up again once near the right one, so a
    // time next to a daylight-saving change gets the offset in force at that moment.
    const int32_t guess = clock.LocalOffsetSeconds(MicrosSinceEpoch(ticks_));
    // Local time is UTC plus the offset, so it is subtracted here: 12:00 at +3600 s is 11:00 UTC.
    int64_t utc = ticks_ - int64_t{guess} * TimeSpan::TicksPerSecond;
    const int32_t actual = clock.LocalOffsetSeconds(MicrosSinceEpoch(utc));
    if (actual != guess) utc = ticks_ - int64_t{actual} * TimeSpan::TicksPerSecond;
    return DateTime(ClampTicks(utc), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    // The mirror of ToUniversalTime: any kind other than Local is read as UTC. The ticks then
    // already name a UTC instant, so one offset lookup is enough.
    if (kind_ == DateTimeKind::Local) return *this;
    const int32_t offset = WallClock().LocalOffsetSeconds(MicrosSinceEpoch(ticks_));
    return DateTime(ClampTicks(ticks_ + int64_t{offset} * TimeSpan::TicksPerSecond),
                    DateTimeKind::Local);
}

std::string DateTime::ToString() const {
    return ToString("yyyy-MM-dd HH:mm:ss");
}

std::string DateTime::ToString(std::string_view pattern) const {
    const Civil c = CivilOf(ticks_);
    const int hour = Hour();
    std::string out;
    for (const Token& t : Tokenize(pattern)) {
        switch (t.letter) {
            case 0:
                out += t.literal;
                break;
            case 'y':
                // One or two letters give the last two digits of the year: 2005 is "5" for "y" and
                // "05" for "yy".
                if (t.count <= 2)
                    AppendPadded(out, c.year % 100, t.count);
                else
                    AppendPadded(out, c.year, t.count);
                break;
            case 'M':
                // Up to two letters give the number, three the first three letters of the name,
                // and four or more the full name. The day field follows the same scheme with
                // weekday names.
                if (t.count <= 2)
                    AppendPadded(out, c.month, t.count);
                else
                    out += std::string_view(kMonthNames[c.month - 1])
                               .substr(0, t.count == 3 ? 3 : std::string_view::npos);
                break;
            case 'd':
                if (t.count <= 2)
                    AppendPadded(out, c.day, t.count);
                else
                    out += std::string_view(kDayNames[static_cast<int>(DayOfWeek())])
                               .substr(0, t.count == 3 ? 3 : std::string_view::npos);
                break;
            case 'H':
                AppendPadded(out, hour, t.count >= 2 ? 2 : 1);
                break;
            case 'h':
                // Midnight and noon both show as 12, and 13 shows as 1.
                AppendPadded(out, hour % 12 == 0 ? 12 : hour % 12, t.count >= 2 ? 2 : 1);
                break;
            case 'm':
                AppendPadded(out, Minute(), t.count >= 2 ? 2 : 1);
                break;
            case 's':
                AppendPadded(out, Second(), t.count >= 2 ? 2 : 1);
                break;
            case 'f': {
                const int digits = t.count > 7 ? 7 : t.count;
                // Cuts the fraction off without rounding: 1234567 ticks with "fff" are divided by
                // 10^4 and give 123. Digits beyond the seventh would be finer than a tick, hence
                // the cap.
                AppendPadded(out, ticks_ % TimeSpan::TicksPerSecond / Pow10(7 - digits), digits);
                break;
            }
            case 't':
                out += t.count == 1 ? (hour < 12 ? "A" : "P") : (hour < 12 ? "AM" : "PM");
                break;
        }
    }
    return out;
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view pattern,
                                             DateTimeKind kind) {
    enum Field { kYear, kMonth, kDay, kHour, kMinute, kSecond, kFraction, kCount };
    // Fields missing from the pattern keep these values, so "10:30" read with "HH:mm" becomes
    // 0001-01-01 10:30:00.
    int64_t value[kCount] = {1, 1, 1, 0, 0, 0, 0};
    bool set[kCount] = {};
    int dayName = -1;
    int meridiem = -1;  // 0 AM, 1 PM
    bool twelveHour = false;
    size_t pos = 0;

    for (const Token& t : Tokenize(pattern)) {
        int64_t v = 0;
        bool ok = true;
        switch (t.letter) {
            case 0:
                // If the text ends early, substr returns a shorter piece, which then differs from
                // the literal.
                ok = text.substr(pos, t.literal.size()) == t.literal;
                pos += t.literal.size();
                break;
            case 'y':
                if (t.count <= 2) {
                    ok = ReadDigits(text, pos, t.count, 2, v);
                    // Two-digit years fall in 1950 to 2049: 49 becomes 2049 and 50 becomes 1950.
                    v += v < 50 ? 2000 : 1900;
                } else {
                    // Three or more letters demand a fixed number of digits, at least four, so
                    // "yyy" also reads "2024".
                    const int n = t.count < 4 ? 4 : t.count;
                    ok = ReadDigits(text, pos, n, n, v);
                }
                ok = ok && SetOnce(value[kYear], set[kYear], v);
                break;
            case 'M':
                if (t.count <= 2) {
                    ok = ReadDigits(text, pos, t.count, 2, v);
                } else {
                    // ReadName's -1 for no match becomes 0, which the next line refuses; a found
                    // name gives 1 to 12.
                    v = ReadName(text, pos, kMonthNames, 12, t.count > 3) + 1;
                    ok = v > 0;
                }
                ok = ok && SetOnce(value[kMonth], set[kMonth], v);
                break;
            case 'd':
                if (t.count <= 2) {
                    ok = ReadDigits(text, pos, t.count, 2, v) && SetOnce(value[kDay], set[kDay], v);
                } else {
                    const int k = ReadName(text, pos, kDayNames, 7, t.count > 3);
                    // The weekday is only noted here. It can't be compared with the date until all
                    // the fields are known.
                    ok = k >= 0 && (dayName < 0 || dayName == k);
                    dayName = k;
                }
                break;
            case 'H':
            case 'h':
            case 'm':
            case 's': {
                ok = ReadDigits(text, pos, t.count >= 2 ? 2 : 1, 2, v);
                // H and h fill the same hour slot; twelveHour records which reading applies once
                // the whole pattern is done.
                const Field f = t.letter == 'm' ? kMinute : t.letter == 's' ? kSecond : kHour;
                if (t.letter == 'h') twelveHour = true;
                ok = ok && SetOnce(value[f], set[f], v);
                break;
            }
            case 'f': {
                const int digits = t.count > 7 ? 7 : t.count;
                // Needs exactly as many digits as the pattern has letters, up to seven, and scales
                // them to ticks: "25" for "ff" is 25 * 10^5 = 2500000, a quarter of a second.
                ok = ReadDigits(text, pos, digits, digits, v) &&
                     SetOnce(value[kFraction], set[kFraction], v * Pow10(7 - digits));
                break;
            }
            case 't': {
                int m = -1;
                if (t.count == 1) {
                    if (StartsWithNoCase(text, pos, "A")) m = 0;
                    if (StartsWithNoCase(text, pos, "P")) m = 1;
                    pos += m >= 0 ? 1 : 0;
                } else {
                    if (StartsWithNoCase(text, pos, "AM")) m = 0;
                    if (StartsWithNoCase(text, pos, "PM")) m = 1;
                    pos += m >= 0 ? 2 : 0;
                }
                ok = m >= 0 && (meridiem < 0 || meridiem == m);
                meridiem = m;
                break;
            }
        }
        // Checked after each token, so the next one starts with pos inside the text or at its end,
        // as substr and StartsWithNoCase need.
        if (!ok || pos > text.size()) return std::nullopt;
    }
    // Text left over after the last token makes the parse fail.
    if (pos != text.size()) return std::nullopt;

    int64_t hour = value[kHour];
    if (twelveHour) {
        if (hour > 12) return std::nullopt;
        // The remainder maps 12 to 0 before the half-day is added: 12 AM is 0, 12 PM is 12 and 3
        // PM is 15. Without a marker the number is kept as read.
        if (meridiem >= 0) hour = hour % 12 + (meridiem == 1 ? 12 : 0);
    } else if (meridiem >= 0 && set[kHour] && (hour >= 12) != (meridiem == 1)) {
        // Beside a 24-hour field the marker changes nothing and must simply agree: 15 with AM is
        // refused.
        return std::nullopt;
    }
    const int64_t year = value[kYear], month = value[kMonth], day = value[kDay];
    // These tests cover what the constructor below would throw for, so bad input ends in nullopt
    // and not in an exception.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DaysInMonth(static_cast<int>(year), static_cast<int>(month)))
        return std::nullopt;
    // No lower bounds are needed, since ReadDigits accepts no sign.
    if (hour > 23 || value[kMinute] > 59 || value[kSecond] > 59) return std::nullopt;

    DateTime out(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day),
                 static_cast<int>(hour), static_cast<int>(value[kMinute]),
                 static_cast<int>(value[kSecond]), kind);
    // Added directly because the constructor takes nothing finer than milliseconds. The fraction
    // is at most 9999999 ticks, so it can't spill into the next second.
    out.ticks_ += value[kFraction];
    // A weekday in the text never sets the date, it only has to match: "Monday" with 2024-01-02, a
    // Tuesday, is refused.
    if (dayName >= 0 && static_cast<int>(out.DayOfWeek()) != dayName) return std::nullopt;
    return out;
}

std::optional<DateTime> DateTime::Parse(std::string_view text, DateTimeKind kind) {
    // Both patterns must fit the whole text, so their order doesn't affect the result. A date
    // alone gives midnight, and "2024-1-5" fails both because MM and dd need two digits.
    if (auto t = ParseExact(text, "yyyy-MM-dd HH:mm:ss", kind)) return t;
    return ParseExact(text, "yyyy-MM-dd", kind);
}

}  // namespace eng
