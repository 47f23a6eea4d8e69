/*
 * Pins down a signed duration counted in 64-bit ticks, ten million to the second. The cases go
 * from building spans out of doubles and components, through reading them back as parts, totals
 * and text, to arithmetic. Two rules recur: a result outside the tick range throws and does not
 * wrap, and fractions of a tick are truncated by the factories but rounded to even by
 * multiplication.
 */
#include "engine/core/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Exceptions.h"

using namespace Engine;

TEST(TimeSpan, FromDoublesKeepsEveryWholeTickTruncatedTowardZero) {
    struct Case {
        TimeSpan span;
        int64_t ticks;
    };
    const Case cases[] = {
        {TimeSpan::FromSeconds(1.5), 15'000'000},
        {TimeSpan::FromSeconds(0.1234567891), 1'234'567},
        // Not rounded to the millisecond as the old framework did.
        {TimeSpan::FromMilliseconds(1.23456), 12'345},
        {TimeSpan::FromMilliseconds(-0.00015), -1},
        {TimeSpan::FromMinutes(2.5), 1'500'000'000},
        {TimeSpan::FromHours(-1), -36'000'000'000},
        {TimeSpan::FromDays(1), 864'000'000'000},
        {TimeSpan::FromTicks(7), 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.span.Ticks(), c.ticks);
    }
}

TEST(TimeSpan, FromDoublesRefuseNaNAndSpansPastTheTickRange) {
    // NaN has its own exception type; infinities and huge values count as out of range.
    EXPECT_THROW(TimeSpan::FromSeconds(std::numeric_limits<double>::quiet_NaN()), ArgumentException);
    EXPECT_THROW(TimeSpan::FromDays(1e300), ArgumentOutOfRangeException);
    EXPECT_THROW(TimeSpan::FromDays(-1e300), ArgumentOutOfRangeException);
    EXPECT_THROW(TimeSpan::FromDays(std::numeric_limits<double>::infinity()), ArgumentOutOfRangeException);
    // 2^63 ticks is one past the range and is taken as MaxValue.
    EXPECT_EQ(TimeSpan::FromMilliseconds(std::ldexp(1.0, 63) / 10'000), TimeSpan::MaxValue());
}

TEST(TimeSpan, ComponentsCarryTheSignAndTotalsAreFractional) {
    const TimeSpan span(1, 2, 3, 4, 5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    // One day and 2 hours make 26 hours, and 4 s with 5 ms make the 4.005 seconds.
    EXPECT_DOUBLE_EQ(span.TotalHours(), 26 + 3 / 60.0 + 4.005 / 3600);

    // Minus one and a half hours splits into -1 hour and -30 minutes, not into -2 hours and +30
    // minutes.
    const TimeSpan negative = -TimeSpan::FromHours(1.5);
    EXPECT_EQ(negative.Hours(), -1);
    EXPECT_EQ(negative.Minutes(), -30);
    EXPECT_DOUBLE_EQ(negative.TotalMinutes(), -90);
    EXPECT_DOUBLE_EQ(negative.TotalDays(), -1.5 / 24);
    EXPECT_DOUBLE_EQ(TimeSpan::FromTicks(15'000).TotalMilliseconds(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromTicks(15'000'000).TotalSeconds(), 1.5);
}

TEST(TimeSpan, ConstructorsRefuseDurationsPastTheRange) {
    // Components may exceed their usual range and carry over: 25 hours become one day and one
    // hour, and -90 seconds are accepted as they stand.
    EXPECT_EQ(TimeSpan(25, 0, 0), TimeSpan::FromDays(1) + TimeSpan::FromHours(1));
    EXPECT_EQ(TimeSpan(0, 0, -90), -TimeSpan::FromSeconds(90));
    // The range ends a little past 10,675,199 days, far below what INT32_MAX hours or days amount
    // to.
    EXPECT_THROW(TimeSpan(INT32_MAX, INT32_MAX, INT32_MAX), ArgumentOutOfRangeException);
    EXPECT_THROW(TimeSpan(INT32_MAX, 0, 0, 0), ArgumentOutOfRangeException);
}

TEST(TimeSpan, ConstantFormShowsDaysAndFractionOnlyWhenPresent) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    // The fraction has seven digits, one tick being the last. MinValue lies one tick further from
    // zero than MaxValue, so its text cannot be made by negating the span first.
    const Case cases[] = {
        {TimeSpan::Zero(), "00:00:00"},
        {TimeSpan(0, 0, 59), "00:00:59"},
        {TimeSpan(25, 0, 0), "1.01:00:00"},
        {TimeSpan(1, 2, 3, 4, 5), "1.02:03:04.0050000"},
        {-TimeSpan(1, 2, 3, 4, 5), "-1.02:03:04.0050000"},
        {TimeSpan::FromTicks(1), "00:00:00.0000001"},
        {TimeSpan::FromTicks(-1), "-00:00:00.0000001"},
        {TimeSpan::MaxValue(), "10675199.02:48:05.4775807"},
        {TimeSpan::MinValue(), "-10675199.02:48:05.4775808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.span.ToString(), c.text);
    }
}

TEST(TimeSpan, ArithmeticChecksTheTickRange) {
    const TimeSpan one = TimeSpan::FromTicks(1);
    EXPECT_EQ(TimeSpan::FromSeconds(3) - TimeSpan::FromSeconds(5), -TimeSpan::FromSeconds(2));
    EXPECT_EQ((TimeSpan::FromSeconds(2) + TimeSpan::FromSeconds(1)).Ticks(), 30'000'000);
    EXPECT_THROW(TimeSpan::MaxValue() + one, ArgumentOutOfRangeException);
    EXPECT_THROW(TimeSpan::MinValue() - one, ArgumentOutOfRangeException);
    // Negating MinValue would need 2^63 ticks, one more than MaxValue holds. Duration fails on it
    // for the same reason.
    EXPECT_THROW(-TimeSpan::MinValue(), ArgumentOutOfRangeException);
    EXPECT_THROW(TimeSpan::MinValue().Duration(), ArgumentOutOfRangeException);
    EXPECT_EQ(TimeSpan::FromSeconds(-4).Duration(), TimeSpan::FromSeconds(4));

    // A default-constructed span is zero, so it can serve as the start of a running total.
    TimeSpan accumulated;
    accumulated += TimeSpan::FromSeconds(2);
    accumulated -= TimeSpan::FromSeconds(0.5);
    EXPECT_EQ(accumulated, TimeSpan::FromSeconds(1.5));
    EXPECT_LT(TimeSpan::FromSeconds(1), TimeSpan::FromSeconds(2));
    EXPECT_GT(TimeSpan::Zero(), TimeSpan::FromTicks(-1));
}

TEST(TimeSpan, MultiplicationRoundsHalfTicksToEven) {
    // Both products fall on a half: 1.5 goes up to 2 and 2.5 goes down to 2.
    EXPECT_EQ((TimeSpan::FromTicks(3) * 0.5).Ticks(), 2);
    EXPECT_EQ((TimeSpan::FromTicks(5) * 0.5).Ticks(), 2);
    EXPECT_EQ((0.25 * TimeSpan::FromSeconds(2)).Ticks(), 5'000'000);
    EXPECT_EQ((TimeSpan::FromSeconds(1) * -3.0), -TimeSpan::FromSeconds(3));
    EXPECT_THROW(TimeSpan::FromSeconds(1) * std::numeric_limits<double>::quiet_NaN(), ArgumentException);
    EXPECT_THROW(TimeSpan::MaxValue() * 2.0, ArgumentOutOfRangeException);
}
