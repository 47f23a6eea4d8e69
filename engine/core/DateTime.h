#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/TimeSpan.h"

namespace Engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A point on the proleptic Gregorian calendar: 100-nanosecond ticks since 0001-01-01 00:00 together
// with a kind, with the behaviour of the managed base library's date-time. Local conversions use the
// C library's time zone (TZ; call tzset() after changing it). Comparisons look at the ticks only.
class DateTime {
public:
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // Each constructor throws ArgumentOutOfRangeException for values outside the calendar.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int32_t year, int32_t month, int32_t day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
             int32_t millisecond, DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }

    // The current time read through Engine::Clock: UTC, local, and local midnight.
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();

    static bool IsLeapYear(int32_t year);
    static int32_t DaysInMonth(int32_t year, int32_t month);

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int32_t Year() const;
    int32_t Month() const;
    int32_t Day() const;
    int32_t Hour() const { return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int32_t Minute() const { return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int32_t Second() const { return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int32_t Millisecond() const {
        return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
    }
    Engine::DayOfWeek DayOfWeek() const;
    int32_t DayOfYear() const;
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    // Adding keeps the kind; a result outside the calendar throws ArgumentOutOfRangeException.
    // Fractional amounts keep every whole tick they carry.
    DateTime AddTicks(int64_t value) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // The day is clamped to the length of the target month (January 31 plus one month is February 28).
    DateTime AddMonths(int32_t months) const;
    DateTime AddYears(int32_t years) const;

    // Unspecified counts as UTC for ToLocalTime and as local time for ToUniversalTime. Results past
    // the calendar's ends are clamped to MinValue or MaxValue.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }

    // Seconds since 1970-01-01 UTC, as a UTC date-time. Throws ArgumentOutOfRangeException outside
    // the calendar.
    static DateTime FromUnixTimeSeconds(int64_t seconds);
    // The instant (Unspecified taken as local time) in whole seconds or milliseconds since 1970-01-01 UTC,
    // rounded toward the past.
    int64_t ToUnixTimeSeconds() const;
    int64_t ToUnixTimeMilliseconds() const;

    // The packed 64-bit form: ticks in bits 0-61 with the kind in bits 62-63; a local time stores its UTC
    // ticks so that it reads back as the same instant in another zone.
    int64_t ToBinary() const;
    // Throws ArgumentException when the ticks fall outside the calendar.
    static DateTime FromBinary(int64_t dateData);

    // The invariant "G" form, MM/dd/yyyy HH:mm:ss.
    std::string ToString() const;
    // "o" (or "O"): yyyy-MM-ddTHH:mm:ss.fffffff followed by Z for UTC, the zone offset for local time and
    // nothing for unspecified; "G": as ToString(). Other formats throw FormatException.
    std::string ToString(std::string_view format) const;
    // Reads text written by ToString(format) with format "o" or "G", keeping the kind the text names; an
    // offset gives local time on this machine. ParseExact throws FormatException for any other text.
    static DateTime ParseExact(std::string_view text, std::string_view format);
    static std::optional<DateTime> TryParseExact(std::string_view text, std::string_view format);

    friend TimeSpan operator-(const DateTime& a, const DateTime& b) { return TimeSpan(a.ticks_ - b.ticks_); }
    friend DateTime operator+(const DateTime& value, TimeSpan span);
    friend DateTime operator-(const DateTime& value, TimeSpan span);
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

    friend constexpr bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend constexpr auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

private:
    DateTime(int64_t ticks, DateTimeKind kind, bool ambiguousDst) noexcept
        : ticks_(ticks), kind_(kind), ambiguousDst_(ambiguousDst) {}
    DateTime WithTicks(int64_t ticks) const;

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
    // A local time in the hour that repeats when clocks go back is read as the second (standard) pass
    // through that hour; this marks one that came from the first pass, so it converts back to the same
    // instant.
    bool ambiguousDst_ = false;
};

}  // namespace Engine
