/*
 * Pins the exact output of the random source for fixed seeds, then checks the range rules built on
 * it. Since each source is seeded with a constant, the loops of many draws repeat identically from
 * run to run. The static facade keeps state between calls, so it is seeded right before it is
 * compared.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace Engine;

TEST(Random, TheGeneratorIsXoshiro128StarStarSeededBySplitMix64) {
    // Reference values computed from the published algorithms, so any change to the sequence shows.
    struct Case {
        int32_t seed;
        std::vector<uint32_t> words;
    };
    // An all-zero xoshiro state would yield only zeros, so seed 0 shows that seeding spreads the
    // value first. Seed -1 pins how a negative seed is widened.
    const Case cases[] = {
        {0, {3737715805u, 2584255861u, 2876756834u, 3286328325u}},
        {42, {1776835114u, 4165204688u, 17111135u, 2317295270u}},
        {-1, {331202089u, 2303545133u, 2732085799u, 1755962312u}},
    };
    for (const auto& c : cases) {
        RandomSource source(c.seed);
        for (const uint32_t word : c.words) {
            EXPECT_EQ(source.NextUInt32(), word) << "seed " << c.seed;
        }
    }
}

TEST(Random, IntegerRangesArePinnedForASeed) {
    RandomSource source(42);
    std::vector<int32_t> draws;
    for (int i = 0; i < 8; ++i) {
        draws.push_back(source.Range(0, 100));
    }
    // Consistent with scaling the words pinned for seed 42: 1776835114 * 100 / 2^32 is 41.4,
    // giving 41, where a modulo would give 14.
    EXPECT_EQ(draws, (std::vector<int32_t>{41, 96, 0, 53, 65, 59, 68, 52}));
}

TEST(Random, ReseedingRepeatsTheSequenceAndTheFacadeMatchesASource) {
    RandomSource first(7);
    std::vector<float> expected;
    for (int i = 0; i < 50; ++i) {
        expected.push_back(first.value());
    }
    // Without this the source would continue with its 51st draw.
    first.InitState(7);
    Random::InitState(7);
    for (const float value : expected) {
        EXPECT_EQ(first.value(), value);
        EXPECT_EQ(Random::value(), value);
    }
    EXPECT_NE(RandomSource(8).value(), RandomSource(7).value());
}

TEST(Random, IntegerRangeIsHalfOpenAndCollapsesToMin) {
    RandomSource source(1);
    std::set<int32_t> seen;
    for (int i = 0; i < 1000; ++i) {
        const int32_t value = source.Range(-3, 4);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 4);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(source.Range(5, 5), 5);
    // A maximum below the minimum yields the minimum; the ends are not swapped as they are for
    // floats.
    EXPECT_EQ(source.Range(5, -10), 5);
    for (int i = 0; i < 100; ++i) {
        // The span is 4294967295, which does not fit a signed 32-bit integer.
        ASSERT_LT(source.Range(INT32_MIN, INT32_MAX), INT32_MAX);
    }
}

TEST(Random, FloatRangesIncludeBothEnds) {
    RandomSource source(3);
    for (int i = 0; i < 1000; ++i) {
        const float unit = source.value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
        const float ranged = source.Range(2.0f, 5.0f);
        ASSERT_GE(ranged, 2.0f);
        ASSERT_LE(ranged, 5.0f);
        // Reversed ends are accepted and still bound the result.
        const float reversed = source.Range(1.0f, -1.0f);
        ASSERT_GE(reversed, -1.0f);
        ASSERT_LE(reversed, 1.0f);
    }
    EXPECT_EQ(source.Range(0.25f, 0.25f), 0.25f);
}

TEST(Random, PointsFallInsideTheUnitSphereAndCircle) {
    RandomSource source(5);
    float largest = 0;
    for (int i = 0; i < 1000; ++i) {
        const RandomPoint3 p = source.insideUnitSphere();
        const float squared = p.x * p.x + p.y * p.y + p.z * p.z;
        // Comparing the squared length with 1 needs no square root.
        ASSERT_LE(squared, 1.0f);
        largest = std::max(largest, squared);
        const RandomPoint2 q = source.insideUnitCircle();
        ASSERT_LE(q.x * q.x + q.y * q.y, 1.0f);
    }
    // Spread over the whole volume, not collapsed near the centre.
    EXPECT_GT(largest, 0.9f);
    RandomSource a(9);
    RandomSource b(9);
    EXPECT_EQ(a.insideUnitSphere().z, b.insideUnitSphere().z);
}

TEST(Random, ElementReachesEveryEntryAndRefusesAnEmptyList) {
    RandomSource source(11);
    const std::vector<std::string> names = {"valve", "cream", "topping"};
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        seen.insert(source.Element(names));
    }
    EXPECT_EQ(seen.size(), names.size());
    // Range(0, 0) would return 0, an index an empty list does not have, so the list must be
    // refused.
    EXPECT_THROW(source.Element(std::vector<int>{}), ArgumentException);
}
