/*
 * Checks the scalar math helpers, largely with tables of inputs and expected results that are run
 * in a loop and name the failing input. The tables concentrate on the edges: halves, negative
 * values, zero, numbers too large for an int and angles on either side of a full turn. SmoothDamp
 * keeps its velocity in a variable of the caller, so its tests are sequences in which each call
 * depends on the one before.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

using namespace Engine;

TEST(Mathf, ConstantsMatchTheEngine) {
    // Epsilon is the smallest positive float, a denormal. It is compared exactly because
    // EXPECT_FLOAT_EQ allows four units in the last place, and 0 is only one unit away.
    EXPECT_EQ(Mathf::Epsilon, 1.401298e-45f);
    EXPECT_FLOAT_EQ(Mathf::PI, 3.14159265f);
    EXPECT_FLOAT_EQ(180.0f * Mathf::Deg2Rad, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
    EXPECT_TRUE(std::isinf(Mathf::Infinity));
}

TEST(Mathf, RoundingSendsHalvesToTheEvenNeighbour) {
    struct Case {
        float value;
        int32_t rounded;
    };
    // A half goes to the even side, so 2.5 gives 2 while 3.5 gives 4. For -0.5 it makes no
    // difference whether Round returns 0.0 or -0.0, as the two compare equal.
    const Case cases[] = {{0.5f, 0},   {1.5f, 2},  {2.5f, 2},  {3.5f, 4},    {-0.5f, 0}, {-1.5f, -2},
                          {-2.5f, -2}, {0.49f, 0}, {0.51f, 1}, {-0.51f, -1}, {7.0f, 7},  {-7.0f, -7}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.rounded) << c.value;
        EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.rounded)) << c.value;
    }
}

TEST(Mathf, FloorAndCeilGoDownAndUpAlsoForNegatives) {
    struct Case {
        float value;
        int32_t floor;
        int32_t ceil;
    };
    // A plain cast to int cuts towards zero and would give 0 as the floor of -0.1, where -1 is
    // wanted.
    const Case cases[] = {{1.5f, 1, 2}, {-1.5f, -2, -1}, {-0.1f, -1, 0}, {2.0f, 2, 2}, {-2.0f, -2, -2}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil) << c.value;
    }
}

TEST(Mathf, IntConversionsSaturateAndMapNanToZero) {
    // C++ leaves the conversion of NaN or an out-of-range float to int undefined, so these results
    // cannot rest on a bare cast.
    EXPECT_EQ(Mathf::RoundToInt(1e10f), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Mathf::FloorToInt(-1e10f), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(Mathf, SignOfZeroIsOne) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
}

TEST(Mathf, AbsOfTheIntMinimumWraps) {
    EXPECT_EQ(Mathf::Abs(-5), 5);
    // The minimum is -2147483648, and its positive counterpart does not fit in an int32_t. The
    // value comes back unchanged, so a caller cannot count on a result of zero or more.
    EXPECT_EQ(Mathf::Abs(std::numeric_limits<int32_t>::min()), std::numeric_limits<int32_t>::min());
}

TEST(Mathf, ApproximatelyUsesARelativeToleranceWithADenormalFloor) {
    struct Case {
        float a;
        float b;
        bool equal;
    };
    // The tolerance grows with the values: at 1e6 a gap of 0.5 passes and 2 does not, while at 1 a
    // gap of 0.00001 is already too wide. Next to 0 the relative part shrinks to almost nothing
    // and the tiny floor decides, so Epsilon passes and 1e-30 fails.
    const Case cases[] = {
        {1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.00001f, false},      {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.0f, false}, {0.0f, Mathf::Epsilon, true}, {0.0f, 1e-30f, false},
        {-0.0f, 0.0f, true},        {-1.0f, 1.0f, false},         {0.1f + 0.2f, 0.3f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
        // Swapped, since the answer must not depend on the order of the arguments.
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.equal) << c.b << " vs " << c.a;
    }
}

TEST(Mathf, RepeatWrapsIntoTheLength) {
    struct Case {
        float t;
        float length;
        float expected;
    };
    // Results start at 0 and stay below the length: -0.5 in 2 gives -0.5 + 2 = 1.5, where fmod
    // would keep the sign, and 4 in 2 gives 0, not 2.
    const Case cases[] = {{3.5f, 2.0f, 1.5f}, {-0.5f, 2.0f, 1.5f}, {4.0f, 2.0f, 0.0f},
                          {0.0f, 2.0f, 0.0f}, {-2.0f, 2.0f, 0.0f}, {370.0f, 360.0f, 10.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.expected) << c.t << " in " << c.length;
    }
}

TEST(Mathf, PingPongBouncesBetweenZeroAndLength) {
    struct Case {
        float t;
        float expected;
    };
    // A full cycle is twice the length, here 4. So 3 is on the way back and gives 4 - 3 = 1, 5.5
    // is 1.5 into the second cycle, and -1 mirrors to 1.
    const Case cases[] = {{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 2.0f}, {3.0f, 1.0f},
                          {4.0f, 0.0f}, {5.5f, 1.5f}, {-1.0f, 1.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, 2.0f), c.expected) << c.t;
    }
}

TEST(Mathf, DeltaAngleIsTheShortestSignedTurn) {
    struct Case {
        float current;
        float target;
        float expected;
    };
    // Results lie above -180 and go up to 180, so a half turn is +180 whichever way it is asked
    // for. From 350 to 10 the raw difference of -340 wraps to 20.
    const Case cases[] = {{0.0f, 90.0f, 90.0f},    {0.0f, 270.0f, -90.0f}, {350.0f, 10.0f, 20.0f},
                          {10.0f, 350.0f, -20.0f}, {0.0f, 180.0f, 180.0f}, {180.0f, 0.0f, 180.0f},
                          {0.0f, -180.0f, 180.0f}, {720.0f, 45.0f, 45.0f}, {-30.0f, 30.0f, 60.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.expected)
            << c.current << " -> " << c.target;
    }
}

TEST(Mathf, AngleHelpersTurnTheShortWayRound) {
    // The result is not wrapped back below 360: 350 + 20 * 0.5 = 360. With t clamped to 1, the
    // next case ends on 370 rather than 10.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 2.0f), 370.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // A step longer than the 20 degrees left returns the target as it was given, 10, unlike
    // LerpAngle with its 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(Mathf, InterpolationClampsUnlessUnclamped) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 3.0f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 3.0f), 8.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // Equal ends leave a range of zero to divide by; the answer is 0 and not NaN.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // The weight is 3 * 0.25^2 - 2 * 0.25^3 = 0.1875 - 0.03125 = 0.15625, times the range of 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, -1.0f), 0.0f);
}

TEST(Mathf, MoveTowardsStopsAtTheTargetAndNegativeStepsBackAway) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 2.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, -3.0f), -3.0f);
}

TEST(Mathf, MinMaxAndClamp) {
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3.0f, -1.0f, 7.0f}), 7.0f);
    EXPECT_EQ(Mathf::Max({}), 0.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp(1.5f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
}

TEST(Mathf, SmoothDampSettlesOnTheTargetWithoutOvershoot) {
    float value = 0.0f;
    float velocity = 0.0f;
    float previous = value;
    // 240 frames of 1/60 s make 4 s, about 13 times the smoothing time, which is enough to come
    // within 0.001 of the target.
    for (int frame = 0; frame < 240; ++frame) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_GE(value, previous) << frame;
        ASSERT_LE(value, 10.0f) << frame;
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
}

TEST(Mathf, SmoothDampHonoursTheSpeedLimit) {
    float velocity = 0.0f;
    float value = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        const float next = Mathf::SmoothDamp(value, 100.0f, velocity, 0.1f, 5.0f, 0.1f);
        // A speed of 5 over 0.1 s allows a step of 0.5; the small extra covers rounding.
        EXPECT_LE(next - value, 5.0f * 0.1f + 1e-4f) << frame;
        value = next;
    }
}

TEST(Mathf, SmoothDampSnapsOnOvershootAndStaysFiniteWithNoTime) {
    float velocity = 50.0f;
    // A velocity of 50 would carry the value past the 0.01 that is left. It lands exactly on the
    // target and the velocity is cleared, so the next call does not push on beyond it.
    EXPECT_EQ(Mathf::SmoothDamp(9.99f, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.1f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);
    // No time passes and no distance is left, so a velocity worked out as distance over time would
    // be 0 / 0. A NaN stored there would spread to later calls.
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 3.0f, velocity, 0.2f, Mathf::Infinity, 0.0f), 3.0f);
    EXPECT_EQ(velocity, 0.0f);
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 3.0f, velocity, 0.2f, Mathf::Infinity, 0.0f), 1.0f);
}

TEST(Mathf, PowersOfTwo) {
    struct Case {
        int32_t value;
        bool isPower;
        int32_t next;
        int32_t closest;
    };
    // 139 is 11 above 128 but 117 below 256, so the closest power is 128; 6 lies midway between 4
    // and 8 and goes up. Above 2^30 the next power, 2^31, does not fit in an int32_t, so next is 0
    // and closest stays at 2^30.
    const Case cases[] = {
        {0, false, 0, 0},
        {1, true, 1, 1},
        {3, false, 4, 4},
        {5, false, 8, 4},
        {6, false, 8, 8},
        {139, false, 256, 128},
        {256, true, 256, 256},
        {-4, false, 0, 0},
        {(1 << 30) + 1, false, 0, 1 << 30},
        {std::numeric_limits<int32_t>::max(), false, 0, 1 << 30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower) << c.value;
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
    }
}

TEST(Mathf, PerlinNoiseIsSmoothBoundedAndRepeatable) {
    // Gradient noise is zero at whole-number coordinates, which lands in the middle of the 0 to 1
    // range.
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3.0f, -7.0f), 0.5f);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 400; ++i) {
        // Runs from -20 to about 49, so negative coordinates are sampled too.
        const float x = i * 0.173f - 20.0f;
        const float y = i * 0.071f + 3.0f;
        const float n = Mathf::PerlinNoise(x, y);
        ASSERT_GE(n, 0.0f);
        ASSERT_LE(n, 1.0f);
        EXPECT_NEAR(Mathf::PerlinNoise(x + 0.001f, y), n, 0.01f);
        EXPECT_EQ(Mathf::PerlinNoise(x, y), n);
        lowest = std::min(lowest, n);
        highest = std::max(highest, n);
    }
    // A constant would pass all the checks in the loop, so the samples must also spread out.
    EXPECT_GT(highest - lowest, 0.4f);
}
