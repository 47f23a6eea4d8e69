/*
 * Checks curve, equation, grid vector and random pick helpers against values that can be worked
 * out by hand. Curves and real roots go through helpers that compare sizes first and then each
 * element within a tolerance. The cases fix conventions that callers depend on, such as the order
 * of roots, the start point left out of a curve and zero for malformed text. Tests that draw
 * random numbers seed the shared generator first and check rules about the picks, not particular
 * values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Culture.h"
#include "engine/core/Random.h"
#include "engine/math/Vector3.h"
#include "engine/math/VectorInt.h"
#include "framework/math/Bezier.h"
#include "framework/math/CubicFunction.h"
#include "framework/math/QuadraticFunction.h"
#include "framework/math/StackRandomizer.h"
#include "framework/math/Vector2i.h"

using Engine::Vector3;
using namespace Modules::General;

namespace {

void ExpectPoints(const std::vector<Vector3>& actual, const std::vector<Vector3>& expected) {
    // Stops this helper, though not the calling test, when the sizes differ; the loop would
    // otherwise read past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5f) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5f) << "point " << i;
        EXPECT_NEAR(actual[i].z, expected[i].z, 1e-5f) << "point " << i;
    }
}

// Order counts as well as value, so expected roots are listed as the solver returns them. A NaN is
// never near a number and fails here, which is why roots that are not real have a test of their
// own.
void ExpectRoots(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "root " << i;
    }
}

}  // namespace

// --- Bezier ---

TEST(Bezier, PointsAtKnownParameters) {
    const Vector3 start(0, 0, 0);
    const Vector3 end(4, 0, 0);
    // The pivot is passed after both end points, although the curve meets its influence between
    // them.
    const Vector3 pivot(2, 4, 0);
    EXPECT_EQ(Bezier::GetLinearPoint(start, end, 0.25f), Vector3(1, 0, 0));
    EXPECT_EQ(Bezier::GetQuadraticPoint(start, end, pivot, 0.0f), start);
    // The weights at 0.5 are 1/4, 1/2 and 1/4, so x is 2 * 1/2 + 4 * 1/4 = 2 and y is 4 * 1/2 = 2.
    EXPECT_EQ(Bezier::GetQuadraticPoint(start, end, pivot, 0.5f), Vector3(2, 2, 0));
    EXPECT_EQ(Bezier::GetQuadraticPoint(start, end, pivot, 1.0f), end);
    // u = 0.5: start/8 + pivot1 * 3/8 + pivot2 * 3/8 + end/8.
    EXPECT_EQ(Bezier::GetCubicPoint(start, end, Vector3(0, 8, 0), Vector3(4, 8, 8), 0.5f), Vector3(2, 6, 3));
}

TEST(Bezier, CurvesLeaveOutTheStartAndEndAtTheEnd) {
    // Four steps give the parameters 1/4, 1/2, 3/4 and 1. The count is thus the number of points,
    // and curves can be joined without repeating the shared point.
    ExpectPoints(Bezier::GetLinearCurve(Vector3(0, 0, 0), Vector3(4, 0, 0), 4),
                 {Vector3(1, 0, 0), Vector3(2, 0, 0), Vector3(3, 0, 0), Vector3(4, 0, 0)});
    ExpectPoints(Bezier::GetQuadraticCurve(Vector3(0, 0, 0), Vector3(4, 0, 0), Vector3(2, 4, 0), 2),
                 {Vector3(2, 2, 0), Vector3(4, 0, 0)});
    EXPECT_TRUE(Bezier::GetLinearCurve(Vector3(), Vector3(1, 1, 1), 0).empty());
    EXPECT_TRUE(Bezier::GetCubicCurve(Vector3(), Vector3(1, 1, 1), Vector3(), Vector3(1, 0, 0), 0).empty());
}

TEST(Bezier, CubicCurveWithCoincidentPivotsIsTheQuadraticOne) {
    const Vector3 start(0, 0, 0);
    const Vector3 end(3, 0, 0);
    const Vector3 pivot(1, 2, 0);
    // The pivots differ by a millionth, so being close is enough. The forms do differ: at 1/3 a
    // cubic with both pivots at y = 2 would give 4/3, the quadratic gives 8/9.
    ExpectPoints(Bezier::GetCubicCurve(start, end, pivot, pivot + Vector3(0.000001f, 0, 0), 3),
                 Bezier::GetQuadraticCurve(start, end, pivot, 3));
    // A single step is the parameter 1 alone, so only the end comes back.
    ExpectPoints(Bezier::GetCubicCurve(start, end, Vector3(0, 3, 0), Vector3(3, 3, 0), 1), {end});
}

TEST(Bezier, CurvinessBendsToTheRightOfTheDirectionOfTravel) {
    const Vector3 start(0, 0, 0);
    const Vector3 end(2, 0, 0);
    // The control point for curviness 1 is (1, -1, 0); the middle of the curve lies halfway to it.
    ExpectPoints(Bezier::GetQuadraticCurve(start, end, 1.0f, 2), {Vector3(1, -0.5f, 0), end});
    ExpectPoints(Bezier::GetQuadraticCurve(start, end, -1.0f, 2), {Vector3(1, 0.5f, 0), end});
    // With curviness 0 the control point is the middle of the chord, which spaces the points as
    // evenly as the straight line does.
    ExpectPoints(Bezier::GetQuadraticCurve(start, end, 0.0f, 4), Bezier::GetLinearCurve(start, end, 4));
    // The control point's z is 0 whatever the chord's is.
    ExpectPoints(Bezier::GetQuadraticCurve(Vector3(0, 0, 2), Vector3(2, 0, 2), 1.0f, 2),
                 {Vector3(1, -0.5f, 1), Vector3(2, 0, 2)});
    // A chord along z alone has no side to bend to.
    ExpectPoints(Bezier::GetQuadraticCurve(Vector3(0, 0, 0), Vector3(0, 0, 2), 1.0f, 2),
                 {Vector3(0, 0, 1), Vector3(0, 0, 2)});
}

// --- Solvers ---

TEST(CubicFunction, SolutionsOfKnownCubics) {
    // Coefficients run from the highest power down. The second row is the first one doubled, which
    // must leave the roots unchanged; a cubic with one real root gives a list of one.
    const struct {
        float a, b, c, d;
        std::vector<float> roots;
    } cases[] = {
        // (x - 1)(x - 2)(x - 3), in the order of the trigonometric form.
        {1, -6, 11, -6, {1, 3, 2}},
        {2, -12, 22, -12, {1, 3, 2}},
        {1, 0, 0, -8, {2}},
        {1, 0, 0, 8, {-2}},
        // x^3 + x: one real root.
        {1, 0, 1, 0, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.c << " " << c.d);
        ExpectRoots(CubicFunction::Solutions(c.a, c.b, c.c, c.d), c.roots);
    }
}

// Roots come in pairs, one pair for each quadratic factor. In the second quartic x^2 - 3x + 2
// gives 2 and 1, and x^2 - 2x - 3 gives 3 and -1; the constants 2 and -3 add up to the resolvent
// root -1.
TEST(QuadraticFunction, SolutionsOfKnownQuartics) {
    // x^4 - 5x^2 + 4 = (x^2 - 1)(x^2 - 4).
    ExpectRoots(QuadraticFunction::Solutions(1, 0, -5, 0, 4), {2, -2, 1, -1});
    // (x - 1)(x - 2)(x - 3)(x + 1) = x^4 - 5x^3 + 5x^2 + 5x - 6, through the resolvent cubic's first root -1.
    ExpectRoots(QuadraticFunction::Solutions(1, -5, 5, 5, -6), {2, 1, 3, -1});
    // The first argument takes no part.
    ExpectRoots(QuadraticFunction::Solutions(7, -5, 5, 5, -6), {2, 1, 3, -1});
}

TEST(QuadraticFunction, RootsThatAreNotRealAreNaN) {
    // x^4 - 3x^2 - 4 = (x^2 - 4)(x^2 + 1).
    const auto roots = QuadraticFunction::Solutions(1, 0, -3, 0, -4);
    // The list keeps four places even when two roots are not real, so a caller has to test for NaN
    // and not rely on the size.
    ASSERT_EQ(roots.size(), 4u);
    EXPECT_NEAR(roots[0], 2, 1e-5f);
    EXPECT_NEAR(roots[1], -2, 1e-5f);
    EXPECT_TRUE(std::isnan(roots[2]));
    EXPECT_TRUE(std::isnan(roots[3]));
}

// --- Vector2i ---

TEST(Vector2i, TextReadsBackAndMalformedTextGivesZero) {
    const Vector2i v(3, -4);
    EXPECT_EQ(v.ToString(), "3  -4");
    EXPECT_EQ(Vector2i(v.ToString()), v);

    // Text must have exactly two parts, with extra spaces ignored, or the result is zero. Each
    // part is then read separately: "x 5" loses only its first number, and "2.5" does not count as
    // an integer.
    const struct {
        std::optional<std::string> text;
        Vector2i expected;
    } cases[] = {
        {"3", Vector2i::zero},     {std::nullopt, Vector2i::zero}, {"", Vector2i::zero},
        {"1 2 3", Vector2i::zero}, {" 7   8 ", Vector2i(7, 8)},    {"x 5", Vector2i(0, 5)},
        {"2.5 1", Vector2i(0, 1)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Vector2i(c.text), c.expected) << c.text.value_or("<none>");
    }
}

TEST(Vector2i, ArithmeticDistanceAndEquality) {
    EXPECT_EQ(Vector2i(1, 2) + Vector2i::down, Vector2i(1, 1));
    EXPECT_EQ(Vector2i::left + Vector2i::right, Vector2i::zero);
    // Distance is counted along the axes: |1 - 4| + |2 + 2| = 3 + 4 = 7.
    EXPECT_EQ(Vector2i::Distance(Vector2i(1, 2), Vector2i(4, -2)), 7);
    EXPECT_EQ(Vector2i(3, 5).GetHashCode(), 3 ^ 5);
    EXPECT_EQ(std::unordered_set<Vector2i>({Vector2i(1, 2), Vector2i(1, 2)}).size(), 1u);
    EXPECT_TRUE(Vector2i(1, 2).Equals(Vector2i(1, 2)));
    // Equal numbers in another vector type do not make it equal; it has to be converted first.
    EXPECT_FALSE(Vector2i(1, 2).Equals(Engine::Vector2Int(1, 2)));
    EXPECT_NE(Vector2i::up, Vector2i::one);
    EXPECT_EQ(Vector2i(2, -3).ConvertToV3(), Vector3(2, -3, 0));
    EXPECT_EQ(Vector2i(Engine::Vector2Int(4, 5)), Vector2i(4, 5));
    EXPECT_EQ(static_cast<Engine::Vector2Int>(Vector2i(4, 5)), Engine::Vector2Int(4, 5));
}

// --- StackRandomizer ---

TEST(StackRandomizer, NoPickRepeatsOneOfTheLastStackSizePicks) {
    Engine::Random::InitState(11);
    // A stack size of 5 is clipped to count - 1 = 2.
    StackRandomizer randomizer(3, 5);
    // The last two picks, matching the clipped stack size. With three indices and two of them
    // barred, just one is free from the third pick on.
    std::deque<int32_t> recent;
    for (int i = 0; i < 30; ++i) {
        const int32_t pick = randomizer.GetRandomIndex();
        EXPECT_GE(pick, 0);
        EXPECT_LT(pick, 3);
        for (const int32_t earlier : recent) {
            EXPECT_NE(pick, earlier) << "pick " << i;
        }
        recent.push_back(pick);
        if (recent.size() > 2) {
            recent.pop_front();
        }
    }
}

TEST(StackRandomizer, AFullStackRepeatsWithPeriodCount) {
    Engine::Random::InitState(3);
    // Picks come from the four values starting at 10, with the last three barred. The fifth pick
    // can therefore only be the first one again, and the cycle repeats.
    StackRandomizer randomizer(10, 4, 3);
    std::vector<int32_t> picks;
    for (int i = 0; i < 12; ++i) {
        picks.push_back(randomizer.GetRandomIndex());
    }
    for (size_t i = 4; i < picks.size(); ++i) {
        EXPECT_EQ(picks[i], picks[i - 4]);
    }
    // Four picks without a repeat cover the whole range.
    EXPECT_EQ(std::unordered_set<int32_t>(picks.begin(), picks.begin() + 4),
              (std::unordered_set<int32_t>{10, 11, 12, 13}));
}

TEST(StackRandomizer, NothingToPickFromThrows) {
    // A count of 0 is accepted here; the exception comes with the first pick.
    StackRandomizer randomizer(0, 1);
    EXPECT_THROW(randomizer.GetRandomIndex(), Engine::InvalidOperationException);
}
