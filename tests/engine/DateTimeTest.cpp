/*
 * Checks DateTime as a count of 100 ns ticks from year one together with a kind: Unspecified, Utc
 * or Local. The tests go from the calendar through arithmetic and the packed 64-bit form to zone
 * conversions and text. Anything that depends on the local zone is run under a ScopedTimeZone, so
 * the expected values do not depend on the machine's own setting. Equality looks at ticks alone,
 * so Kind() is checked separately wherever it matters.
 */
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

#include <ctime>
#include <limits>

#include "engine/core/Exceptions.h"
#include "tests/engine/ScopedTimeZone.h"

using namespace Engine;

namespace {

// That is 737,790 days of 864,000,000,000 ticks each.
constexpr int64_t kTicks2021 = 637'450'560'000'000'000;  // 2021-01-01 00:00

DateTime Utc(int year, int month, int day, int hour, int minute) {
    return DateTime(year, month, day, hour, minute, 0, DateTimeKind::Utc);
}

DateTime Local(int year, int month, int day, int hour, int minute) {
    return DateTime(year, month, day, hour, minute, 0, DateTimeKind::Local);
}

}  // namespace

// --- Calendar ---

TEST(DateTime, ConstructorsCountTicksFromTheFirstDayOfYearOne) {
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime(2021, 1, 1).Ticks(), kTicks2021);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    // The last millisecond begins 9,999 ticks before the end of the calendar, as one millisecond
    // is 10,000 ticks.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks(), DateTime::MaxTicks - 9'999);
    // 1 h 2 min 3 s 4 ms is 3,723.004 seconds, which makes 37,230,040,000 ticks.
    EXPECT_EQ(DateTime(2021, 1, 1, 1, 2, 3, 4).Ticks(), kTicks2021 + 37'230'040'000);
    EXPECT_EQ(DateTime::MaxValue().Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime(kTicks2021, DateTimeKind::Utc).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime().Kind(), DateTimeKind::Unspecified);
}

TEST(DateTime, ConstructorsRefuseValuesOutsideTheCalendar) {
    EXPECT_THROW(DateTime(0, 1, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(10000, 1, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2021, 13, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2021, 4, 31), ArgumentOutOfRangeException);
    // 1900 divides by 100 but not by 400, so it has no 29 February, while 2000 has one.
    EXPECT_THROW(DateTime(1900, 2, 29), ArgumentOutOfRangeException);
    EXPECT_NO_THROW(DateTime(2000, 2, 29));
    EXPECT_THROW(DateTime(2021, 1, 1, 24, 0, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2021, 1, 1, 0, 60, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2021, 1, 1, 0, 0, -1), ArgumentOutOfRangeException);
    // EXPECT_THROW checks only the type, so the exception is caught by hand to see that it names
    // the argument at fault.
    try {
        DateTime(2021, 1, 1, 0, 0, 0, 1000);
        FAIL() << "millisecond 1000 was accepted";
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.paramName, "millisecond");
    }
    EXPECT_THROW(DateTime(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(0, static_cast<DateTimeKind>(3)), ArgumentException);
}

TEST(DateTime, LeapYearsFollowTheGregorianRules) {
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_FALSE(DateTime::IsLeapYear(2021));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2021, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2021, 12), 31);
    EXPECT_THROW(DateTime::DaysInMonth(2021, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::IsLeapYear(0), ArgumentOutOfRangeException);
}

TEST(DateTime, PartsAgreeWithTheCLibraryAcrossTheWholeCalendar) {
    // gmtime_r is an independent proleptic Gregorian calendar; stepping 97 days lands on every weekday and
    // hour.
    for (int64_t day = 0; day * TimeSpan::TicksPerDay <= DateTime::MaxTicks; day += 97) {
        // The hour and the millisecond are derived from the day number, so they vary along with
        // the date. A step of 97 leaves 1 when divided by 24 and 6 when divided by 7, so neither
        // the hour nor the weekday gets stuck.
        const int64_t ticks =
            day * TimeSpan::TicksPerDay + (day % 24) * TimeSpan::TicksPerHour + day % 60 * 10'000;
        const DateTime value(ticks);
        const int64_t sinceEpoch = ticks - DateTime::UnixEpochTicks;
        // Division in C++ cuts toward zero, but a time before 1970 belongs to the second below.
        // For example, 30 ms after a midnight before 1970 has a negative remainder, and without
        // the extra -1 it would be given to the following second.
        const auto seconds = static_cast<std::time_t>(sinceEpoch / TimeSpan::TicksPerSecond -
                                                      (sinceEpoch % TimeSpan::TicksPerSecond < 0 ? 1 : 0));
        std::tm expected{};
        // ASSERT ends the test at the first mismatch. With more than 37,000 steps, EXPECT could
        // bury the first wrong date under thousands of others.
        ASSERT_NE(gmtime_r(&seconds, &expected), nullptr);
        // The C library counts years from 1900 and both months and days of the year from 0, which
        // explains the added constants.
        ASSERT_EQ(value.Year(), expected.tm_year + 1900) << ticks;
        ASSERT_EQ(value.Month(), expected.tm_mon + 1) << ticks;
        ASSERT_EQ(value.Day(), expected.tm_mday) << ticks;
        // The cast only works while DayOfWeek numbers its days like tm_wday, from Sunday as 0.
        ASSERT_EQ(static_cast<int>(value.DayOfWeek()), expected.tm_wday) << ticks;
        ASSERT_EQ(value.DayOfYear(), expected.tm_yday + 1) << ticks;
        ASSERT_EQ(value.Hour(), expected.tm_hour) << ticks;
        ASSERT_EQ(value.Millisecond(), day % 60) << ticks;
        ASSERT_EQ(DateTime(value.Year(), value.Month(), value.Day()), value.Date()) << ticks;
    }
}

TEST(DateTime, DateAndTimeOfDaySplitTheValueAndKeepTheKind) {
    const DateTime value(2021, 12, 31, 13, 14, 15, 16, DateTimeKind::Utc);
    EXPECT_EQ(value.Date(), DateTime(2021, 12, 31));
    EXPECT_EQ(value.Date().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(value.TimeOfDay(), TimeSpan(0, 13, 14, 15, 16));
    EXPECT_EQ(value.DayOfYear(), 365);
    EXPECT_EQ(value.DayOfWeek(), DayOfWeek::Friday);
    EXPECT_EQ(value.Minute(), 14);
    EXPECT_EQ(value.Second(), 15);
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
}

// --- Arithmetic ---

TEST(DateTime, AddingFractionsKeepsWholeTicksAndTheKind) {
    const DateTime start(kTicks2021, DateTimeKind::Local);
    EXPECT_EQ(start.AddSeconds(1.5).Ticks(), kTicks2021 + 15'000'000);
    // 1e-8 seconds is a tenth of a tick and is dropped. The next line gives 12,345.6 ticks and
    // keeps 12,345, so fractions are cut off and not rounded.
    EXPECT_EQ(start.AddSeconds(1e-8).Ticks(), kTicks2021);
    EXPECT_EQ(start.AddMilliseconds(1.23456).Ticks(), kTicks2021 + 12'345);
    EXPECT_EQ(start.AddMinutes(-1).Ticks(), kTicks2021 - TimeSpan::TicksPerMinute);
    EXPECT_EQ(start.AddHours(36), DateTime(2021, 1, 2, 12, 0, 0));
    EXPECT_EQ(start.AddDays(-0.5), DateTime(2020, 12, 31, 12, 0, 0));
    EXPECT_EQ(start.AddTicks(-1).Ticks(), kTicks2021 - 1);
    EXPECT_EQ(start.AddDays(1).Kind(), DateTimeKind::Local);
}

TEST(DateTime, AddingPastTheCalendarThrows) {
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MinValue().AddTicks(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MinValue().AddSeconds(-0.5), ArgumentOutOfRangeException);
    // The calendar holds 3,652,059 days, numbered from 0, so adding that many to the first day
    // lands one tick past MaxTicks.
    EXPECT_THROW(DateTime::MinValue().AddDays(3'652'059), ArgumentOutOfRangeException);
    // A count this large does not fit into 64-bit ticks, so it has to be refused before it is
    // converted to an integer. NaN needs care as well, because it is neither below nor above any
    // limit.
    EXPECT_THROW(DateTime::MinValue().AddDays(1e20), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MinValue().AddDays(std::numeric_limits<double>::quiet_NaN()),
                 ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MaxValue() + TimeSpan::FromTicks(1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MinValue() - TimeSpan::FromTicks(1), ArgumentOutOfRangeException);
    // With the most extreme spans the range check must not depend on a sum or a negation that
    // could itself overflow.
    EXPECT_THROW(DateTime::MaxValue() + TimeSpan::MaxValue(), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MinValue() - TimeSpan::MinValue(), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MinValue() + TimeSpan::MinValue(), ArgumentOutOfRangeException);
}

TEST(DateTime, AddingMonthsClampsTheDayToTheTargetMonth) {
    EXPECT_EQ(DateTime(2021, 1, 31).AddMonths(1), DateTime(2021, 2, 28));
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2021, 3, 31, 10, 0, 0).AddMonths(-1), DateTime(2021, 2, 28, 10, 0, 0));
    // Counting months from 0, November is 10, and 10 + 14 = 24 is exactly two years on, in
    // January. The next case goes below zero: 0 - 13 = -13 is two years back plus 11, which is
    // December 2019.
    EXPECT_EQ(DateTime(2021, 11, 15).AddMonths(14), DateTime(2023, 1, 15));
    EXPECT_EQ(DateTime(2021, 1, 15).AddMonths(-13), DateTime(2019, 12, 15));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(-4), DateTime(2020, 2, 29));
    // 9,998 years of 12 months plus 11 more make 119,987, the longest move that stays inside the
    // calendar. One month more throws, as the next line shows from the other end.
    EXPECT_EQ(DateTime(1, 1, 1).AddMonths(119'987), DateTime(9999, 12, 1));
    EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(1, 1, 1).AddMonths(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2021, 1, 1).AddMonths(120'001), ArgumentOutOfRangeException);
    // 10,001 years is longer than the calendar itself, while 8000 is a plausible count whose
    // result, the year 10021, is out of range. Both have to throw.
    EXPECT_THROW(DateTime(2021, 1, 1).AddYears(10'001), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2021, 1, 1).AddYears(8000), ArgumentOutOfRangeException);
}

TEST(DateTime, DifferencesAndComparisonsLookAtTicksOnly) {
    const DateTime utc(2021, 1, 1, DateTimeKind::Utc);
    const DateTime local(2021, 1, 1, DateTimeKind::Local);
    // The kinds differ and the values are still equal, so a passing EXPECT_EQ says nothing about
    // the kind.
    EXPECT_EQ(utc, local);
    EXPECT_EQ(DateTime(2021, 1, 2) - utc, TimeSpan::FromDays(1));
    EXPECT_EQ(utc - DateTime(2021, 1, 2), -TimeSpan::FromDays(1));
    EXPECT_EQ(utc + TimeSpan::FromHours(1), DateTime(2021, 1, 1, 1, 0, 0));
    EXPECT_EQ((utc + TimeSpan::FromHours(1)).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc - TimeSpan::FromDays(1), DateTime(2020, 12, 31));
    EXPECT_LT(utc, DateTime(2021, 1, 1, 0, 0, 1));
    EXPECT_GE(utc, local);

    DateTime moving = utc;
    moving += TimeSpan::FromMinutes(90);
    moving -= TimeSpan::FromMinutes(30);
    EXPECT_EQ(moving, DateTime(2021, 1, 1, 1, 0, 0));
}

// --- Packed form ---

TEST(DateTime, PacksTheKindInTheTopBits) {
    // With no offset from UTC, a local value packs the same ticks as the others and only the top
    // bits differ.
    ScopedTimeZone zone("UTC0");
    const DateTime value(kTicks2021);
    EXPECT_EQ(value.ToBinary(), 637450560000000000);
    // Utc adds 2^62 to the ticks. Local sets the top bit, 2^63, which makes the signed number
    // negative.
    EXPECT_EQ(DateTime::SpecifyKind(value, DateTimeKind::Utc).ToBinary(), 5249136578427387904);
    EXPECT_EQ(DateTime::SpecifyKind(value, DateTimeKind::Local).ToBinary(), -8585921476854775808);
}

TEST(DateTime, UnpacksEachKindBackToTheSameTicks) {
    ScopedTimeZone zone("UTC0");
    for (const DateTimeKind kind : {DateTimeKind::Unspecified, DateTimeKind::Utc, DateTimeKind::Local}) {
        // The three tick counts are the first and last of the calendar and one that uses the
        // lowest bit, so bits lost at either end of the number would show.
        for (const int64_t ticks : {int64_t{0}, kTicks2021 + 1, DateTime::MaxTicks}) {
            const DateTime original(ticks, kind);
            const DateTime restored = DateTime::FromBinary(original.ToBinary());
            EXPECT_EQ(restored.Ticks(), ticks);
            EXPECT_EQ(restored.Kind(), kind);
        }
    }
}

TEST(DateTime, PackedLocalTimeIsTheUtcInstantAndReadsBackInAnotherZone) {
    int64_t packed = 0;
    {
        ScopedTimeZone zone(kCentralEurope);
        packed = Local(2021, 7, 1, 14, 0).ToBinary();
        // 14:00 in summer is packed as 12:00 UTC. The bits are joined as unsigned numbers because
        // the top-bit constant does not fit into int64_t.
        EXPECT_EQ(packed, static_cast<int64_t>(static_cast<uint64_t>(Utc(2021, 7, 1, 12, 0).Ticks()) |
                                               0x8000'0000'0000'0000));
    }
    ScopedTimeZone zone(kUsEastern);
    const DateTime restored = DateTime::FromBinary(packed);
    // The stored instant is 12:00 UTC, and US Eastern summer time is four hours behind it. The
    // wall clock changes with the zone, but the instant does not.
    EXPECT_EQ(restored, Local(2021, 7, 1, 8, 0));
    EXPECT_EQ(restored.Kind(), DateTimeKind::Local);
}

// The zone's offset is kept for the second it was found for; a new zone read by tzset() is not.
TEST(DateTime, LocalReadingsOfOneInstantFollowAZoneChangeWithinTheSameSecond) {
    const DateTime instant = Utc(2021, 7, 1, 12, 0);
    {
        ScopedTimeZone zone(kCentralEurope);
        EXPECT_EQ(instant.ToLocalTime(), Local(2021, 7, 1, 14, 0));
        // The repeated call puts the kept offset to use before the zone changes. If it outlived
        // the change, the last check would still read 14:00 instead of 08:00.
        EXPECT_EQ(instant.ToLocalTime(), Local(2021, 7, 1, 14, 0));
    }
    ScopedTimeZone zone(kUsEastern);
    EXPECT_EQ(instant.ToLocalTime(), Local(2021, 7, 1, 8, 0));
}

TEST(DateTime, PackedLocalTimeBeforeTheUtcCalendarWrapsBelowTwoToTheSixtyTwo) {
    ScopedTimeZone zone(kCentralEurope);
    // Local midnight of the first day lies one hour before the UTC calendar begins, at
    // -36,000,000,000 ticks. The packed form has no sign for its ticks, so it stores them wrapped
    // just below 2^62, and reading has to turn that back into a negative count.
    const DateTime first(0, DateTimeKind::Local);
    const int64_t packed = first.ToBinary();
    EXPECT_EQ(packed, -4611686054427387904);  // 2^63 | (2^62 - 1 hour)
    EXPECT_EQ(DateTime::FromBinary(packed).Ticks(), 0);
}

TEST(DateTime, UnpackingTicksOutsideTheCalendarThrows) {
    constexpr int64_t kPastMax = DateTime::MaxTicks + 1;
    EXPECT_THROW(DateTime::FromBinary(kPastMax), ArgumentException);
    EXPECT_THROW(DateTime::FromBinary(kPastMax | 0x4000'0000'0000'0000), ArgumentException);
    // All 62 tick bits are set and both kind bits are clear. Only local values may wrap below
    // zero, so here the number is simply too large.
    EXPECT_THROW(DateTime::FromBinary(0x3FFF'FFFF'FFFF'FFFF), ArgumentException);
}

// --- Zones ---

TEST(DateTime, LocalConversionsFollowTheZoneOffsetOfTheSeason) {
    ScopedTimeZone zone(kCentralEurope);
    EXPECT_EQ(Utc(2021, 1, 1, 12, 0).ToLocalTime(), Local(2021, 1, 1, 13, 0));
    EXPECT_EQ(Utc(2021, 7, 1, 12, 0).ToLocalTime(), Local(2021, 7, 1, 14, 0));
    EXPECT_EQ(Utc(2021, 7, 1, 12, 0).ToLocalTime().Kind(), DateTimeKind::Local);
    EXPECT_EQ(Local(2021, 7, 1, 14, 0).ToUniversalTime(), Utc(2021, 7, 1, 12, 0));
    EXPECT_EQ(Local(2021, 7, 1, 14, 0).ToUniversalTime().Kind(), DateTimeKind::Utc);
    // Conversions to the kind a value already has change nothing.
    EXPECT_EQ(Local(2021, 7, 1, 14, 0).ToLocalTime(), Local(2021, 7, 1, 14, 0));
    EXPECT_EQ(Utc(2021, 7, 1, 12, 0).ToUniversalTime(), Utc(2021, 7, 1, 12, 0));
    // Unspecified counts as UTC on the way to local time and as local time on the way to UTC.
    EXPECT_EQ(DateTime(2021, 7, 1, 12, 0, 0).ToLocalTime(), Local(2021, 7, 1, 14, 0));
    EXPECT_EQ(DateTime(2021, 7, 1, 14, 0, 0).ToUniversalTime(), Utc(2021, 7, 1, 12, 0));
}

TEST(DateTime, TheRepeatedHourRemembersWhichPassItCameFrom) {
    ScopedTimeZone zone(kCentralEurope);
    // Summer time ends at 01:00 UTC on this day. 00:30 UTC is still two hours behind local time
    // and 01:30 UTC only one, so both read 02:30.
    const DateTime firstPass = Utc(2021, 10, 31, 0, 30).ToLocalTime();
    const DateTime secondPass = Utc(2021, 10, 31, 1, 30).ToLocalTime();
    EXPECT_EQ(firstPass, Local(2021, 10, 31, 2, 30));
    EXPECT_EQ(secondPass, Local(2021, 10, 31, 2, 30));
    // The two values have equal ticks, so the way back to UTC needs a mark that is kept beside
    // them. Without it both would give the same instant.
    EXPECT_EQ(firstPass.ToUniversalTime(), Utc(2021, 10, 31, 0, 30));
    EXPECT_EQ(secondPass.ToUniversalTime(), Utc(2021, 10, 31, 1, 30));
    EXPECT_EQ(firstPass.ToString("o"), "2021-10-31T02:30:00.0000000+02:00");
    EXPECT_EQ(secondPass.ToString("o"), "2021-10-31T02:30:00.0000000+01:00");
    // The packed form holds the UTC instant, so unpacking can work out again which pass the value
    // belongs to.
    EXPECT_EQ(DateTime::FromBinary(firstPass.ToBinary()).ToUniversalTime(), Utc(2021, 10, 31, 0, 30));
    EXPECT_EQ(DateTime::FromBinary(secondPass.ToBinary()).ToUniversalTime(), Utc(2021, 10, 31, 1, 30));
    // A wall-clock time built directly reads as standard time, the second pass.
    EXPECT_EQ(Local(2021, 10, 31, 2, 30).ToUniversalTime(), Utc(2021, 10, 31, 1, 30));
}

TEST(DateTime, TheSkippedHourReadsWithTheOffsetFromBeforeTheJump) {
    ScopedTimeZone zone(kCentralEurope);
    // On this day the clocks go from 02:00 straight to 03:00, at 01:00 UTC, so 02:30 never occurs.
    // It is read with the winter offset of one hour as 01:30 UTC, which comes back as 03:30 local.
    const DateTime skipped = Local(2021, 3, 28, 2, 30);
    EXPECT_EQ(skipped.ToUniversalTime(), Utc(2021, 3, 28, 1, 30));
    EXPECT_EQ(skipped.ToUniversalTime().ToLocalTime(), Local(2021, 3, 28, 3, 30));
    // The first minute after the jump already uses two hours, and 01:59 below, the last one before
    // it, still uses one.
    EXPECT_EQ(Local(2021, 3, 28, 3, 0).ToUniversalTime(), Utc(2021, 3, 28, 1, 0));
    EXPECT_EQ(Local(2021, 3, 28, 1, 59).ToUniversalTime(), Utc(2021, 3, 28, 0, 59));
}

TEST(DateTime, ConversionsPastTheCalendarClampToItsEnds) {
    ScopedTimeZone zone(kUsEastern);
    // US Eastern is five hours behind in winter. The first UTC instant would fall before year one
    // and the last local one after 9999, so each stops at the end of the calendar. The first local
    // instant moves inward to 05:00 and needs no clamping.
    EXPECT_EQ(DateTime(0, DateTimeKind::Utc).ToLocalTime(), DateTime::MinValue());
    EXPECT_EQ(DateTime(DateTime::MaxTicks, DateTimeKind::Local).ToUniversalTime(), DateTime::MaxValue());
    EXPECT_EQ(DateTime(0, DateTimeKind::Local).ToUniversalTime(), DateTime(5 * TimeSpan::TicksPerHour));
}

TEST(DateTime, UnixTimeCountsFromNineteenSeventyUtc) {
    ScopedTimeZone zone(kCentralEurope);
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(0), DateTime(1970, 1, 1));
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(1'609'459'200), Utc(2021, 1, 1, 0, 0));
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(0).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(Utc(2021, 1, 1, 0, 0).ToUnixTimeSeconds(), 1'609'459'200);
    // The half millisecond is dropped, so the count ends in 001.
    EXPECT_EQ(Utc(2021, 1, 1, 0, 0).AddMilliseconds(1.5).ToUnixTimeMilliseconds(), 1'609'459'200'001);
    // 01:00 on the Central European clock is midnight UTC in January. The next line shows that an
    // unspecified value is taken as local here too.
    EXPECT_EQ(Local(2021, 1, 1, 1, 0).ToUnixTimeSeconds(), 1'609'459'200);
    EXPECT_EQ(DateTime(2021, 1, 1, 1, 0, 0).ToUnixTimeSeconds(), 1'609'459'200);
    // Before 1970 the count rounds toward the past.
    const DateTime halfSecondBefore = Utc(1970, 1, 1, 0, 0).AddMilliseconds(-500);
    // Half a second before 1970 belongs to second -1. Cutting toward zero would give 0, the same
    // as the half second after it.
    EXPECT_EQ(halfSecondBefore.ToUnixTimeSeconds(), -1);
    EXPECT_EQ(halfSecondBefore.ToUnixTimeMilliseconds(), -500);
    // These are the first and last whole seconds of the calendar, and one second beyond either of
    // them throws.
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(-62'135'596'800), DateTime::MinValue());
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(253'402'300'799), DateTime(9999, 12, 31, 23, 59, 59));
    EXPECT_THROW(DateTime::FromUnixTimeSeconds(-62'135'596'801), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::FromUnixTimeSeconds(253'402'300'800), ArgumentOutOfRangeException);
}

// --- Text ---

TEST(DateTime, RoundTripTextNamesTheKind) {
    ScopedTimeZone zone(kUsEastern);
    // 1,234,567 ticks fill all seven decimals of the round-trip text, down to a single tick.
    const DateTime value = DateTime(2021, 7, 1, 8, 5, 9).AddTicks(1'234'567);
    EXPECT_EQ(DateTime(kTicks2021, DateTimeKind::Utc).ToString("o"), "2021-01-01T00:00:00.0000000Z");
    EXPECT_EQ(value.ToString("o"), "2021-07-01T08:05:09.1234567");
    // Only a local value carries an offset, and it is the one valid on that date: four hours in
    // July, five in January. The capital letter means the same format.
    EXPECT_EQ(DateTime::SpecifyKind(value, DateTimeKind::Local).ToString("O"),
              "2021-07-01T08:05:09.1234567-04:00");
    EXPECT_EQ(Local(2021, 1, 1, 0, 0).ToString("o"), "2021-01-01T00:00:00.0000000-05:00");
    EXPECT_EQ(value.ToString(), "07/01/2021 08:05:09");
    EXPECT_EQ(value.ToString("G"), "07/01/2021 08:05:09");
    // Of the formats tried here, only the round-trip and general ones are accepted, and a custom
    // pattern throws instead of giving a partial result.
    EXPECT_THROW(value.ToString("yyyy"), FormatException);
}

TEST(DateTime, RoundTripTextParsesBackToTheSameValueAndKind) {
    ScopedTimeZone zone(kCentralEurope);
    // The values cover a single low tick, each kind, the first pass of the repeated hour and both
    // ends of the calendar.
    for (const DateTime& value :
         {DateTime(kTicks2021 + 1, DateTimeKind::Utc), DateTime(kTicks2021 + 7), Local(2021, 7, 1, 14, 0),
          Utc(2021, 10, 31, 0, 30).ToLocalTime(), DateTime::MaxValue(), DateTime::MinValue()}) {
        const DateTime parsed = DateTime::ParseExact(value.ToString("o"), "o");
        EXPECT_EQ(parsed, value) << value.ToString("o");
        EXPECT_EQ(parsed.Kind(), value.Kind()) << value.ToString("o");
        // Equality would not notice a first pass that came back as the second. The written offset
        // differs between them, so comparing the texts does.
        EXPECT_EQ(parsed.ToString("o"), value.ToString("o"));
    }
}

TEST(DateTime, RoundTripTextKeepsTheSecondsOfALocalMeanTimeOffset) {
    // Amsterdam kept local mean time, 19 min 32 s ahead of UTC, until 1892.
    ScopedTimeZone zone("Europe/Amsterdam");
    const DateTime noonUtc = Utc(1850, 6, 1, 12, 0);
    const DateTime local = noonUtc.ToLocalTime();
    EXPECT_EQ(local.ToString("o"), "1850-06-01T12:19:32.0000000+00:19:32");
    const DateTime parsed = DateTime::ParseExact(local.ToString("o"), "o");
    EXPECT_EQ(parsed, local);
    EXPECT_EQ(parsed.ToUniversalTime(), noonUtc);
    // Texts with a minute offset read as before; one with seconds from elsewhere reads to its instant.
    EXPECT_EQ(DateTime::ParseExact("1850-06-01T12:19:00.0000000+00:19", "o").ToUniversalTime(), noonUtc);
    // 11:59:30 at 30 seconds behind UTC is 12:00:00 UTC, the same instant as noonUtc.
    EXPECT_EQ(DateTime::ParseExact("1850-06-01T11:59:30.0000000-00:00:30", "o").ToUniversalTime(), noonUtc);
    // Seconds in an offset need exactly two digits from 00 to 59 with nothing after them. A
    // trailing colon, 60, a single digit and an added Z each break this.
    for (const char* text : {"1850-06-01T12:19:32.0000000+00:19:", "1850-06-01T12:19:32.0000000+00:19:60",
                             "1850-06-01T12:19:32.0000000+00:19:3", "1850-06-01T12:19:32.0000000+00:19:32Z"}) {
        EXPECT_FALSE(DateTime::TryParseExact(text, "o")) << text;
    }
}

TEST(DateTime, AnOffsetInTheTextGivesLocalTimeOfThisMachine) {
    ScopedTimeZone zone(kCentralEurope);
    // 08:00 at four hours behind is 12:00 UTC, which is 14:00 here in July. The offset written in
    // the text fixes the instant and is not itself kept.
    const DateTime parsed = DateTime::ParseExact("2021-07-01T08:00:00.0000000-04:00", "o");
    EXPECT_EQ(parsed, Local(2021, 7, 1, 14, 0));
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Local);
}

TEST(DateTime, MalformedRoundTripTextIsAFormatError) {
    // Most of these miss the fixed layout by little, such as six decimals instead of seven or a
    // lowercase z. Others have the right shape and impossible contents, such as month 13 or an
    // offset of 15 hours. The text from year one with +01:00 names an instant before the calendar
    // and must still end as a format error.
    for (const char* text : {"", "2021-01-01", "2021-01-01T00:00:00Z", "2021-01-01T00:00:00.000000Z",
                             "2021-13-01T00:00:00.0000000", "2021-02-29T00:00:00.0000000",
                             "2021-01-01T24:00:00.0000000", "2021-01-01T00:00:00.0000000z",
                             "2021-01-01T00:00:00.0000000Z ", "2021-01-01T00:00:00.0000000+15:00",
                             "2021-01-01T00:00:00.0000000+01", "0001-01-01T00:00:00.0000000+01:00",
                             "2021-01-01 00:00:00.0000000", "2021-01-0aT00:00:00.0000000"}) {
        EXPECT_FALSE(DateTime::TryParseExact(text, "o")) << text;
        EXPECT_THROW(DateTime::ParseExact(text, "o"), FormatException) << text;
    }
}

TEST(DateTime, GeneralTextParsesStrictly) {
    EXPECT_EQ(DateTime::TryParseExact("07/01/2021 08:05:09", "G"), DateTime(2021, 7, 1, 8, 5, 9));
    EXPECT_EQ(DateTime::ParseExact("12/31/9999 23:59:59", "G").Kind(), DateTimeKind::Unspecified);
    // Each field needs its full width, so a month or hour of one digit fails, as do missing
    // seconds, a trailing space and dashes as separators. Month 13 and 29 February 2021 have the
    // right shape but do not exist.
    for (const char* text :
         {"7/1/2021 08:05:09", "07/01/2021 8:05:09", "07/01/2021 08:05", "13/01/2021 08:05:09",
          "02/29/2021 00:00:00", "07/01/2021 08:05:09 ", "07-01-2021 08:05:09"}) {
        EXPECT_FALSE(DateTime::TryParseExact(text, "G")) << text;
    }
    // The text is valid for the general format, so it is the unknown format that fails here, and
    // the Try form reports that without throwing.
    EXPECT_FALSE(DateTime::TryParseExact("07/01/2021 08:05:09", "d"));
    // The exception is caught by hand because the message, which quotes the rejected text, is part
    // of what is checked.
    try {
        DateTime::ParseExact("soon", "G");
        FAIL() << "parsed";
    } catch (const FormatException& e) {
        EXPECT_STREQ(e.what(), "String 'soon' was not recognized as a valid DateTime.");
    }
}
