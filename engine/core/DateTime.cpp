/*
 * Represents a date-time as a tick count from 0001-01-01 plus a kind, and converts it to and from
 * calendar parts, zones, a packed integer and text. Calendar parts are recomputed from the ticks
 * when asked for, and arithmetic changes the ticks alone. Zone offsets come from the C library,
 * and a local time carries one extra mark that tells the two passes of a repeated hour apart. The
 * packed form and the "o" text both rely on that mark to keep the instant. Range checks come
 * before table lookups and before sums that could overflow.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <time.h>

#include "engine/core/Clock.h"
#include "engine/core/Exceptions.h"

namespace Engine {
namespace {

constexpr const char* kDateArithmetic =
    "The added or subtracted value results in an un-representable DateTime.";
constexpr const char* kBadTicks =
    "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.";
constexpr const char* kBadBinary =
    "The binary data must result in a DateTime with ticks between DateTime.MinValue.Ticks and "
    "DateTime.MaxValue.Ticks.";

constexpr int64_t kSecondsPerDay = 86'400;
// The two top bits of the packed form hold the kind and the low 62 the ticks. The local bit wins:
// when it is set, FromBinary does not look at the UTC bit.
constexpr uint64_t kLocalMask = 0x8000'0000'0000'0000;
constexpr uint64_t kUtcMask = 0x4000'0000'0000'0000;
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFF;
// Local times whose UTC instant falls before the calendar are packed as ticks just below 2^62.
constexpr int64_t kTicksCeiling = 0x4000'0000'0000'0000;

constexpr std::array<int32_t, 13> kDaysToMonth365 = {0,   31,  59,  90,  120, 151, 181,
                                                     212, 243, 273, 304, 334, 365};
constexpr std::array<int32_t, 13> kDaysToMonth366 = {0,   31,  60,  91,  121, 152, 182,
                                                     213, 244, 274, 305, 335, 366};

// Rounds down for a positive divisor, where plain division rounds toward zero. Half a second
// before the Unix epoch is -5,000,000 ticks, which must fall in second -1 and not share second 0
// with the time after it.
int64_t FloorDiv(int64_t value, int64_t divisor) {
    const int64_t quotient = value / divisor;
    return (value % divisor < 0) ? quotient - 1 : quotient;
}

const std::array<int32_t, 13>& DaysToMonth(int32_t year) {
    return DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
}

// Counts the days of the full years before this one, then those of the year itself. For
// 1970-01-01, y is 1969 and the days are 718,685 + 492 - 19 + 4 = 719,162. The month indexes a
// table unchecked, so callers validate it first.
int64_t DateToTicks(int32_t year, int32_t month, int32_t day) {
    const int64_t y = year - 1;
    const int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + DaysToMonth(year)[month - 1] + day - 1;
    return days * TimeSpan::TicksPerDay;
}

struct CivilDate {
    int32_t year;
    int32_t month;
    int32_t day;
    int32_t dayOfYear;
};

// Splits a tick count into its calendar date by the 400-, 100-, 4- and 1-year cycles.
CivilDate ToCivil(int64_t ticks) {
    auto n = static_cast<int32_t>(ticks / TimeSpan::TicksPerDay);
    const int32_t y400 = n / 146'097;
    n -= y400 * 146'097;
    // The last day of a 400-year cycle would otherwise open a fifth century: n = 146,096 gives 4,
    // capped to 3. The year step below needs the same cap for 31 December of a leap year. Together
    // they turn that n into day 366 of year 400.
    const int32_t y100 = std::min(n / 36'524, 3);
    n -= y100 * 36'524;
    const int32_t y4 = n / 1'461;
    n -= y4 * 1'461;
    const int32_t y1 = std::min(n / 365, 3);
    n -= y1 * 365;

    CivilDate date{};
    date.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    date.dayOfYear = n + 1;
    const auto& days = DaysToMonth(date.year);
    // Finds the first month whose end lies beyond the zero-based day n. In a common year n = 31 is
    // not below 31 but is below 59, giving month 2 and day 31 - 31 + 1 = 1.
    date.month = static_cast<int32_t>(std::upper_bound(days.begin() + 1, days.end(), n) - days.begin());
    date.day = n - days[date.month - 1] + 1;
    return date;
}

// --- The C library's local zone ---------------------------------------------------------------

int64_t OffsetAtUtcSecond(int64_t utcSeconds) {
    const auto time = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    return localtime_r(&time, &local) ? local.tm_gmtoff : 0;
}

// Also used on local ticks, where the result is the wall-clock reading counted as if it were UTC.
int64_t UtcSecondOf(int64_t ticks) {
    return FloorDiv(ticks - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond);
}

// The two offsets that a local wall-clock second may be read with: the zone's offset a day before and a
// day after it, and whether reading the second with each gives back that same offset. This assumes at
// most one change of offset within a day either side, which holds for every real zone.
struct LocalReadings {
    int64_t earlier;
    int64_t later;
    bool earlierFits;
    bool laterFits;

    // Both fit in the hour that repeats when clocks go back.
    bool Repeated() const { return earlier != later && earlierFits && laterFits; }
};

// A zone offset is shorter than a day, so probing a day either side of the local reading lands
// before and after the real instant. Say clocks go back from +2h to +1h at 01:00 UTC: local 02:30
// is 00:30 UTC with the earlier offset and 01:30 UTC with the later one, and both fit. When clocks
// go forward from +1h to +2h at 01:00 UTC, neither offset fits 02:30, which marks it as skipped.
LocalReadings ReadingsOfLocalSecond(int64_t localSeconds) {
    LocalReadings readings{};
    readings.earlier = OffsetAtUtcSecond(localSeconds - kSecondsPerDay);
    readings.later = OffsetAtUtcSecond(localSeconds + kSecondsPerDay);
    readings.earlierFits = OffsetAtUtcSecond(localSeconds - readings.earlier) == readings.earlier;
    readings.laterFits = OffsetAtUtcSecond(localSeconds - readings.later) == readings.later;
    return readings;
}

// The UTC offset in ticks of a local time. A repeated local hour reads as its second (standard) pass
// unless marked as the first; a skipped hour keeps the offset from before the jump.
int64_t OffsetOfLocalTicks(int64_t localTicks, bool firstOfRepeated) {
    const LocalReadings readings = ReadingsOfLocalSecond(UtcSecondOf(localTicks));
    // This default serves days without a change, times before a change and skipped times. A
    // skipped 02:30 between +1h and +2h is thus read with +1h as 01:30 UTC, which shows as 03:30
    // when converted back.
    int64_t offset = readings.earlier;
    if (readings.Repeated()) {
        offset = firstOfRepeated ? readings.earlier : readings.later;
    } else if (readings.laterFits && !readings.earlierFits) {
        offset = readings.later;
    }
    return offset * TimeSpan::TicksPerSecond;
}

struct LocalFromUtc {
    int64_t offsetTicks;
    bool firstOfRepeated;
};

// An instant has exactly one offset, but its local reading may have two, so that reading is tested
// as well. With clocks going back from +2h to +1h at 01:00 UTC, 00:30 UTC and 01:30 UTC both read
// 02:30, and only 00:30 is marked as the first pass.
LocalFromUtc ComputeOffsetOfUtcSecond(int64_t utcSecond) {
    const int64_t offset = OffsetAtUtcSecond(utcSecond);
    const LocalReadings readings = ReadingsOfLocalSecond(utcSecond + offset);
    return {offset * TimeSpan::TicksPerSecond, readings.Repeated() && offset == readings.earlier};
}

// The zone the C library converts with: the TZ setting and the names and offset tzset() read from it.
// An offset found before may stop being the answer only when one of them changes.
struct ZoneStamp {
    std::string setting;
    std::string standardName;
    std::string daylightName;
    long offsetSeconds = 0;
    int hasDaylight = 0;

    // getenv returns null when the variable is unset, and neither building nor comparing a
    // std::string accepts null.
    static const char* Text(const char* text) { return text != nullptr ? text : ""; }

    static ZoneStamp Current() {
        return {Text(std::getenv("TZ")), Text(tzname[0]), Text(tzname[1]), timezone, daylight};
    }
    // Compares without copying, so that a check costs no allocation.
    bool IsCurrent() const {
        return offsetSeconds == timezone && hasDaylight == daylight && standardName == Text(tzname[0]) &&
               daylightName == Text(tzname[1]) && setting == Text(std::getenv("TZ"));
    }
};

LocalFromUtc OffsetOfUtcTicks(int64_t utcTicks) {
    // The clock is read many times a second and each conversion asks the C library five times; the
    // answer for one second in one zone never changes, so the last one is kept (per thread, as any
    // thread may read the clock).
    struct Last {
        bool known = false;
        int64_t utcSecond = 0;
        ZoneStamp zone;
        LocalFromUtc local{};
    };
    thread_local Last last;
    // The key is the whole second, so readings that differ only in their fraction share one cached
    // answer.
    const int64_t utcSecond = UtcSecondOf(utcTicks);
    if (last.known && last.utcSecond == utcSecond) {
        if (last.zone.IsCurrent()) {
            return last.local;
        }
    }
    // The conversion itself may read the zone for the first time, so the stamp is taken after it.
    const LocalFromUtc local = ComputeOffsetOfUtcSecond(utcSecond);
    last = {true, utcSecond, ZoneStamp::Current(), local};
    return local;
}

// --- Text ---------------------------------------------------------------------------------------

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // Accepts exactly `count` ASCII digits, with no sign or space. On failure the position and
    // value may be left partway, so callers give up at once. The longest field read is seven
    // digits, which fits 32 bits.
    bool Digits(int count, int32_t& value) {
        if (text_.size() - position_ < static_cast<size_t>(count)) {
            return false;
        }
        value = 0;
        for (int i = 0; i < count; ++i) {
            const char c = text_[position_++];
            if (c < '0' || c > '9') {
                return false;
            }
            value = value * 10 + (c - '0');
        }
        return true;
    }

    // A mismatch consumes nothing, which lets ParseRoundtrip try 'Z', '-' and '+' in turn at the
    // same place.
    bool Literal(char expected) {
        if (position_ < text_.size() && text_[position_] == expected) {
            ++position_;
            return true;
        }
        return false;
    }

    bool AtEnd() const { return position_ == text_.size(); }

private:
    std::string_view text_;
    size_t position_ = 0;
};

// The order matters: DaysInMonth throws for a month or year out of range, and the earlier tests
// keep such values from reaching it, so parsing can fail without an exception.
bool IsValidDate(int32_t year, int32_t month, int32_t day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DateTime::DaysInMonth(year, month);
}

bool IsValidTime(int32_t hour, int32_t minute, int32_t second) {
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

// yyyy-MM-ddTHH:mm:ss.fffffff[Z|+hh:mm|-hh:mm]
std::optional<DateTime> ParseRoundtrip(std::string_view text) {
    Reader reader(text);
    int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, fraction = 0;
    if (!(reader.Digits(4, year) && reader.Literal('-') && reader.Digits(2, month) && reader.Literal('-') &&
          reader.Digits(2, day) && reader.Literal('T') && reader.Digits(2, hour) && reader.Literal(':') &&
          reader.Digits(2, minute) && reader.Literal(':') && reader.Digits(2, second) &&
          reader.Literal('.') && reader.Digits(7, fraction))) {
        return std::nullopt;
    }
    if (!IsValidDate(year, month, day) || !IsValidTime(hour, minute, second)) {
        return std::nullopt;
    }
    const int64_t ticks = DateToTicks(year, month, day) + TimeSpan(hour, minute, second).Ticks() + fraction;
    if (reader.AtEnd()) {
        return DateTime(ticks);
    }
    if (reader.Literal('Z')) {
        return reader.AtEnd() ? std::optional(DateTime(ticks, DateTimeKind::Utc)) : std::nullopt;
    }
    const bool negative = reader.Literal('-');
    int32_t offsetHours = 0, offsetMinutes = 0, offsetSeconds = 0;
    if (!(negative || reader.Literal('+')) || !reader.Digits(2, offsetHours) || !reader.Literal(':') ||
        !reader.Digits(2, offsetMinutes) || offsetHours > 14 || offsetMinutes > 59) {
        return std::nullopt;
    }
    if (reader.Literal(':') && (!reader.Digits(2, offsetSeconds) || offsetSeconds > 59)) {
        return std::nullopt;
    }
    if (!reader.AtEnd()) {
        return std::nullopt;
    }
    const int64_t offset = ((offsetHours * 60 + offsetMinutes) * 60 + offsetSeconds) * TimeSpan::TicksPerSecond;
    // Local time is UTC plus the offset, so the offset is taken away again: 12:00+02:00 is 10:00
    // UTC, and 12:00-05:00 is 17:00 UTC.
    const int64_t utcTicks = negative ? ticks + offset : ticks - offset;
    // A valid date can still name an instant outside the calendar, such as midnight of 0001-01-01
    // at +01:00. Checking here gives an empty result where the constructor would throw.
    if (utcTicks < DateTime::MinTicks || utcTicks > DateTime::MaxTicks) {
        return std::nullopt;
    }
    // The written offset only fixes the instant. The result is in this machine's zone, so its hour
    // can differ from the one in the text.
    return DateTime(utcTicks, DateTimeKind::Utc).ToLocalTime();
}

// MM/dd/yyyy HH:mm:ss
std::optional<DateTime> ParseGeneral(std::string_view text) {
    Reader reader(text);
    int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!(reader.Digits(2, month) && reader.Literal('/') && reader.Digits(2, day) && reader.Literal('/') &&
          reader.Digits(4, year) && reader.Literal(' ') && reader.Digits(2, hour) && reader.Literal(':') &&
          reader.Digits(2, minute) && reader.Literal(':') && reader.Digits(2, second) && reader.AtEnd())) {
        return std::nullopt;
    }
    if (!IsValidDate(year, month, day) || !IsValidTime(hour, minute, second)) {
        return std::nullopt;
    }
    return DateTime(DateToTicks(year, month, day) + TimeSpan(hour, minute, second).Ticks());
}

}  // namespace

// --- Construction -------------------------------------------------------------------------------

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < MinTicks || ticks > MaxTicks) {
        throw ArgumentOutOfRangeException("ticks", kBadTicks);
    }
    // An enum can hold any number cast to it, so the kind is checked like the ticks.
    if (kind != DateTimeKind::Unspecified && kind != DateTimeKind::Utc && kind != DateTimeKind::Local) {
        throw ArgumentException("Invalid DateTimeKind value.", "kind");
    }
}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   int32_t millisecond, DateTimeKind kind) {
    // These checks must come before DateToTicks, which uses the month as a table index.
    if (!IsValidDate(year, month, day)) {
        throw ArgumentOutOfRangeException(
            {}, "Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    if (!IsValidTime(hour, minute, second)) {
        throw ArgumentOutOfRangeException(
            {}, "Hour, Minute, and Second parameters describe an un-representable DateTime.");
    }
    if (millisecond < 0 || millisecond > 999) {
        throw ArgumentOutOfRangeException("millisecond", "Valid values are between 0 and 999, inclusive.");
    }
    *this = DateTime(DateToTicks(year, month, day) + TimeSpan(hour, minute, second).Ticks() +
                         millisecond * TimeSpan::TicksPerMillisecond,
                     kind);
}

DateTime DateTime::UtcNow() {
    return Clock::UtcNow();
}

DateTime DateTime::Now() {
    return Clock::UtcNow().ToLocalTime();
}

DateTime DateTime::Today() {
    return Now().Date();
}

// DaysToMonth calls this, so the year check here also covers DaysInMonth and DateToTicks. By the
// century rule 1900 is a common year and 2000 a leap year.
bool DateTime::IsLeapYear(int32_t year) {
    if (year < 1 || year > 9999) {
        throw ArgumentOutOfRangeException("year", "Year must be between 1 and 9999.");
    }
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int32_t DateTime::DaysInMonth(int32_t year, int32_t month) {
    if (month < 1 || month > 12) {
        throw ArgumentOutOfRangeException("month", "Month must be between one and twelve.");
    }
    const auto& days = DaysToMonth(year);
    return days[month] - days[month - 1];
}

// --- Parts --------------------------------------------------------------------------------------

int32_t DateTime::Year() const {
    return ToCivil(ticks_).year;
}
int32_t DateTime::Month() const {
    return ToCivil(ticks_).month;
}
int32_t DateTime::Day() const {
    return ToCivil(ticks_).day;
}
int32_t DateTime::DayOfYear() const {
    return ToCivil(ticks_).dayOfYear;
}

Engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<Engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    return WithTicks(ticks_ - ticks_ % TimeSpan::TicksPerDay);
}

// Keeps the kind and the repeated-hour mark. A mark carried to a time that does not repeat has no
// effect, since OffsetOfLocalTicks consults it only for a repeated reading.
DateTime DateTime::WithTicks(int64_t ticks) const {
    return DateTime(ticks, kind_, ambiguousDst_);
}

// --- Arithmetic ---------------------------------------------------------------------------------

DateTime DateTime::AddTicks(int64_t value) const {
    // Compares with the room left on each side, because adding first could overflow for an extreme
    // value.
    if (value > MaxTicks - ticks_ || value < MinTicks - ticks_) {
        throw ArgumentOutOfRangeException("value", kDateArithmetic);
    }
    return WithTicks(ticks_ + value);
}

namespace {

// Whole units and the ticks of the fraction, each truncated toward zero; NaN and amounts beyond the
// calendar's length are refused before anything is converted.
int64_t TicksOfUnits(double value, int64_t ticksPerUnit) {
    const auto maxUnits = static_cast<double>((DateTime::MaxTicks + 1) / ticksPerUnit);
    // Written as a negated comparison because every comparison with NaN is false, so NaN ends up
    // here too.
    if (!(std::fabs(value) <= maxUnits)) {
        throw ArgumentOutOfRangeException("value", "Value to add was out of range.");
    }
    // The whole part is multiplied as an integer and stays exact; only the fraction goes through
    // floating point. For 1.5 days that is one day of ticks plus half a day of ticks. The limit
    // above keeps the product within 64 bits.
    const double whole = std::trunc(value);
    return static_cast<int64_t>(whole) * ticksPerUnit +
           static_cast<int64_t>((value - whole) * static_cast<double>(ticksPerUnit));
}

}  // namespace

DateTime DateTime::AddMilliseconds(double value) const {
    return AddTicks(TicksOfUnits(value, TimeSpan::TicksPerMillisecond));
}
DateTime DateTime::AddSeconds(double value) const {
    return AddTicks(TicksOfUnits(value, TimeSpan::TicksPerSecond));
}
DateTime DateTime::AddMinutes(double value) const {
    return AddTicks(TicksOfUnits(value, TimeSpan::TicksPerMinute));
}
DateTime DateTime::AddHours(double value) const {
    return AddTicks(TicksOfUnits(value, TimeSpan::TicksPerHour));
}
DateTime DateTime::AddDays(double value) const {
    return AddTicks(TicksOfUnits(value, TimeSpan::TicksPerDay));
}

// Moves by calendar months and keeps the time of day, shortening the day to fit the target month.
// 31 January 2023 plus one month has index 2023 * 12 + 0 + 1 = 24,277, which is year 2023,
// remainder 1, so February, and day 31 becomes 28. Going back a month then gives 28 January, not
// the 31st.
DateTime DateTime::AddMonths(int32_t months) const {
    if (months < -120'000 || months > 120'000) {
        throw ArgumentOutOfRangeException("months", "Months value must be between +/-120000.");
    }
    const CivilDate date = ToCivil(ticks_);
    // Months counted from January of year 0, so that year 1 starts at 12.
    const int32_t monthIndex = date.year * 12 + (date.month - 1) + months;
    // An index below 12 lies before year 1. Refusing it here also keeps negative numbers away from
    // the division and remainder below, which would round toward zero.
    if (monthIndex < 12 || monthIndex / 12 > 9999) {
        throw ArgumentOutOfRangeException("months", kDateArithmetic);
    }
    const int32_t year = monthIndex / 12;
    const int32_t month = monthIndex % 12 + 1;
    const int32_t day = std::min(date.day, DaysInMonth(year, month));
    return WithTicks(DateToTicks(year, month, day) + ticks_ % TimeSpan::TicksPerDay);
}

DateTime DateTime::AddYears(int32_t years) const {
    if (years < -10'000 || years > 10'000) {
        throw ArgumentOutOfRangeException("years", "Years value must be between +/-10000.");
    }
    // The limit above keeps this product within the range AddMonths accepts. 29 February plus one
    // year becomes 28 February there.
    return AddMonths(years * 12);
}

// Moves the reading without consulting the zone, so for a local time that crosses a change of
// offset the span added is not the time that really elapses.
DateTime operator+(const DateTime& value, TimeSpan span) {
    const int64_t ticks = span.Ticks();
    if (ticks > DateTime::MaxTicks - value.ticks_ || ticks < DateTime::MinTicks - value.ticks_) {
        throw ArgumentOutOfRangeException("t", kDateArithmetic);
    }
    return value.WithTicks(value.ticks_ + ticks);
}

DateTime operator-(const DateTime& value, TimeSpan span) {
    const int64_t ticks = span.Ticks();
    // Tests the span as it is, since negating it to reuse the addition would overflow for the
    // lowest 64-bit value.
    if (ticks > value.ticks_ - DateTime::MinTicks || ticks < value.ticks_ - DateTime::MaxTicks) {
        throw ArgumentOutOfRangeException("t", kDateArithmetic);
    }
    return value.WithTicks(value.ticks_ - ticks);
}

// --- Zones --------------------------------------------------------------------------------------

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) {
        return *this;
    }
    const int64_t utcTicks = ticks_ - OffsetOfLocalTicks(ticks_, ambiguousDst_);
    // Near the ends of the calendar the result is held at the limit instead of throwing, so such a
    // conversion may not be reversible.
    return DateTime(std::clamp(utcTicks, MinTicks, MaxTicks), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) {
        return *this;
    }
    const LocalFromUtc local = OffsetOfUtcTicks(ticks_);
    const int64_t localTicks = ticks_ + local.offsetTicks;
    if (localTicks < MinTicks || localTicks > MaxTicks) {
        return DateTime(std::clamp(localTicks, MinTicks, MaxTicks), DateTimeKind::Local);
    }
    // The mark lets ToUniversalTime find the same instant again; without it, the first pass of a
    // repeated hour would come back as the second.
    return DateTime(localTicks, DateTimeKind::Local, local.firstOfRepeated);
}

DateTime DateTime::FromUnixTimeSeconds(int64_t seconds) {
    constexpr int64_t kMinSeconds = -UnixEpochTicks / TimeSpan::TicksPerSecond;
    constexpr int64_t kMaxSeconds = MaxTicks / TimeSpan::TicksPerSecond + kMinSeconds;
    // Must precede the multiplication below, which could overflow for large inputs.
    if (seconds < kMinSeconds || seconds > kMaxSeconds) {
        throw ArgumentOutOfRangeException(
            "seconds", "Valid values are between -62135596800 and 253402300799, inclusive.");
    }
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

// Each side is divided on its own, so times before 1970 round down: half a second before the epoch
// gives -1, where dividing the difference would give 0.
int64_t DateTime::ToUnixTimeSeconds() const {
    return ToUniversalTime().ticks_ / TimeSpan::TicksPerSecond - UnixEpochTicks / TimeSpan::TicksPerSecond;
}

int64_t DateTime::ToUnixTimeMilliseconds() const {
    return ToUniversalTime().ticks_ / TimeSpan::TicksPerMillisecond -
           UnixEpochTicks / TimeSpan::TicksPerMillisecond;
}

// --- Packed form --------------------------------------------------------------------------------

int64_t DateTime::ToBinary() const {
    switch (kind_) {
        case DateTimeKind::Unspecified:
            return ticks_;
        case DateTimeKind::Utc:
            return static_cast<int64_t>(static_cast<uint64_t>(ticks_) | kUtcMask);
        case DateTimeKind::Local:
            break;
    }
    int64_t utcTicks = ticks_ - OffsetOfLocalTicks(ticks_, ambiguousDst_);
    // A local time is stored as its UTC instant, which can precede the calendar. One hour before
    // it is -36,000,000,000 ticks, stored as 2^62 minus that amount so that the two top bits stay
    // free for the kind.
    if (utcTicks < 0) {
        utcTicks += kTicksCeiling;
    }
    return static_cast<int64_t>(static_cast<uint64_t>(utcTicks) | kLocalMask);
}

DateTime DateTime::FromBinary(int64_t dateData) {
    const auto bits = static_cast<uint64_t>(dateData);
    auto ticks = static_cast<int64_t>(bits & kTicksMask);
    if ((bits & kLocalMask) == 0) {
        if (ticks > MaxTicks) {
            throw ArgumentException(kBadBinary, "dateData");
        }
        return DateTime(ticks, (bits & kUtcMask) != 0 ? DateTimeKind::Utc : DateTimeKind::Unspecified);
    }
    // Undoes the wrap made by ToBinary. Ticks within a day of 2^62 lie far beyond the calendar's
    // end, so they can only stand for a negative instant.
    if (ticks > kTicksCeiling - TimeSpan::TicksPerDay) {
        ticks -= kTicksCeiling;
    }
    // Instants just past either end of the calendar take the offset in force at that end.
    bool firstOfRepeated = false;
    int64_t offset = 0;
    if (ticks < MinTicks) {
        offset = OffsetOfLocalTicks(MinTicks, false);
    } else if (ticks > MaxTicks) {
        offset = OffsetOfLocalTicks(MaxTicks, false);
    } else {
        const LocalFromUtc local = OffsetOfUtcTicks(ticks);
        offset = local.offsetTicks;
        firstOfRepeated = local.firstOfRepeated;
    }
    ticks += offset;
    // Still negative when the reading zone has a smaller offset than the writing one. 01:00 on
    // 0001-01-01 packed at +02:00 is an hour before the calendar; read at offset 0, it becomes
    // 23:00 of that day.
    if (ticks < 0) {
        ticks += TimeSpan::TicksPerDay;
    }
    if (ticks < MinTicks || ticks > MaxTicks) {
        throw ArgumentException(kBadBinary, "dateData");
    }
    return DateTime(ticks, DateTimeKind::Local, firstOfRepeated);
}

// --- Text ---------------------------------------------------------------------------------------

std::string DateTime::ToString() const {
    const CivilDate date = ToCivil(ticks_);
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", date.month,
                                     date.day, date.year, Hour(), Minute(), Second());
    return std::string(buffer, static_cast<size_t>(length));
}

// "o" writes a local time's offset as +hh:mm, or +hh:mm:ss for an offset with seconds (as local mean time
// had), and reads both.
std::string DateTime::ToString(std::string_view format) const {
    if (format == "G") {
        return ToString();
    }
    if (format != "o" && format != "O") {
        throw FormatException("Input string was not in a correct format.");
    }
    const CivilDate date = ToCivil(ticks_);
    char buffer[48];
    int length = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07d", date.year,
                               date.month, date.day, Hour(), Minute(), Second(),
                               static_cast<int>(ticks_ % TimeSpan::TicksPerSecond));
    if (kind_ == DateTimeKind::Utc) {
        // Overwrites the terminating zero, which is harmless because the string is built from the
        // length.
        buffer[length++] = 'Z';
    } else if (kind_ == DateTimeKind::Local) {
        const int64_t offsetSeconds = OffsetOfLocalTicks(ticks_, ambiguousDst_) / TimeSpan::TicksPerSecond;
        // The sign is written separately, since dividing a negative offset would give negative
        // parts: -19,800 seconds becomes 5 hours and 30 minutes, written -05:30.
        const int64_t magnitude = offsetSeconds < 0 ? -offsetSeconds : offsetSeconds;
        length += std::snprintf(buffer + length, sizeof buffer - length, "%c%02d:%02d",
                                offsetSeconds < 0 ? '-' : '+', static_cast<int>(magnitude / 3600),
                                static_cast<int>(magnitude / 60 % 60));
        // A historical offset of local mean time has seconds; they are written too, or the text would
        // read back as another instant.
        if (magnitude % 60 != 0) {
            length += std::snprintf(buffer + length, sizeof buffer - length, ":%02d",
                                    static_cast<int>(magnitude % 60));
        }
    }
    return std::string(buffer, static_cast<size_t>(length));
}

// An unknown format gives an empty result just as unreadable text does, while ToString throws for
// one.
std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view format) {
    if (format == "o" || format == "O") {
        return ParseRoundtrip(text);
    }
    if (format == "G") {
        return ParseGeneral(text);
    }
    return std::nullopt;
}

DateTime DateTime::ParseExact(std::string_view text, std::string_view format) {
    if (auto value = TryParseExact(text, format)) {
        return *value;
    }
    throw FormatException("String '" + std::string(text) + "' was not recognized as a valid DateTime.");
}

}  // namespace Engine
