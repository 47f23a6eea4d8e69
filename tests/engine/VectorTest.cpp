/*
 * Pins the arithmetic of the float and integer vectors to values worked out by hand, first at
 * compile time and then in tests that share no state. Comparing two float vectors with EXPECT_EQ
 * goes through their tolerant operator==, so a result that is off by a few millionths still
 * passes. Where a check has to be tighter, a single component or a magnitude is compared instead.
 * The integer cases concentrate on wrapping, rounding and hashing.
 */
#include <gtest/gtest.h>

#include <limits>
#include <type_traits>
#include <unordered_set>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/math/VectorInt.h"
#include "tests/engine/MathAssertions.h"

using namespace Engine;
using MathAssertions::Near;

// Trivially copyable types may be copied byte by byte. Giving one of them a hand-written copy
// constructor, a destructor or a virtual function stops the build here.
static_assert(std::is_trivially_copyable_v<Vector2> && std::is_trivially_copyable_v<Vector3> &&
              std::is_trivially_copyable_v<Vector4> && std::is_trivially_copyable_v<Vector2Int> &&
              std::is_trivially_copyable_v<Vector3Int>);
// Cross and operator== have to stay usable in constant expressions; (1,0,0) x (0,1,0) gives
// (0,0,1).
static_assert(Vector3::Cross(Vector3::right(), Vector3::up()) == Vector3::forward());

TEST(Vector3, EqualityToleratesASquaredDistanceBelowOneTenBillionth) {
    // kEpsilon squared is 9.99999944e-11, so the threshold distance is just under 1e-5.
    EXPECT_TRUE(Vector3(1, 0, 0) == Vector3(1.000009f, 0, 0));
    // A gap of 1.1e-5 squares to 1.21e-10, above the threshold, while 9e-6 squares to about
    // 8.1e-11 and passes.
    EXPECT_FALSE(Vector3(1, 0, 0) == Vector3(1.000011f, 0, 0));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 3.001f));
    // The squares add up over the components: 2 * 4.9e-11 = 9.8e-11, just under the limit.
    EXPECT_TRUE(Vector2(0, 0) == Vector2(0.000007f, 0.000007f));
    // The fourth component counts as well: 2e-5 squares to 4e-10.
    EXPECT_FALSE(Vector4(0, 0, 0, 0) == Vector4(0, 0, 0, 0.00002f));
}

TEST(Vector3, NormalizedIsZeroBelowTheLengthEpsilon) {
    EXPECT_TRUE(Near(Vector3(3, 0, 4).normalized(), {0.6f, 0, 0.8f}, 1e-6f));
    EXPECT_FLOAT_EQ(Vector3(10, -20, 5).normalized().magnitude(), 1.0f);
    const Vector3 tiny = Vector3(0.000009f, 0, 0).normalized();
    // x is compared alone because the vector operator== would accept an unchanged 9e-6 as zero.
    EXPECT_EQ(tiny.x, 0.0f);
    EXPECT_FLOAT_EQ(Vector3(0.00002f, 0, 0).normalized().x, 1.0f);
    Vector3 v(0, 5, 0);
    // Normalize changes v itself, whereas normalized() hands back a new vector.
    v.Normalize();
    EXPECT_EQ(v.y, 1.0f);
    EXPECT_EQ(Vector2(0.000001f, 0).normalized().x, 0.0f);
    EXPECT_FLOAT_EQ(Vector4(0, 0, 0, -2).normalized().w, -1.0f);
}

TEST(Vector3, CrossFollowsTheLeftHandedAxes) {
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    // Swapping the operands flips the sign, so the order of the arguments matters to callers.
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::right()), Vector3::back());
    // Worked by component: 3*7 - 4*6 = -3, 4*5 - 2*7 = 6 and 2*6 - 3*5 = -3.
    EXPECT_EQ(Vector3::Cross(Vector3(2, 3, 4), Vector3(5, 6, 7)), Vector3(-3, 6, -3));
}

TEST(Vector3, AngleIsUnsignedDegreesAndZeroForAZeroVector) {
    struct Case {
        Vector3 from;
        Vector3 to;
        float degrees;
    };
    // Lengths must cancel out. In the last case the dot product is -2 and the lengths are 2 and
    // 1.414, so the cosine is -0.707 and the angle 135. A zero vector has no direction, and the
    // expected answer is 0 rather than NaN.
    const Case cases[] = {
        {Vector3::right(), Vector3::up(), 90.0f},   {Vector3::right(), Vector3::left(), 180.0f},
        {Vector3::right(), Vector3(3, 0, 0), 0.0f}, {Vector3(1, 1, 0), Vector3::right(), 45.0f},
        {Vector3::zero(), Vector3::up(), 0.0f},     {Vector3(0, 0, 2), Vector3(0, -1, -1), 135.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, 1e-3f) << c.from << " " << c.to;
    }
    EXPECT_NEAR(Vector2::Angle(Vector2(1, 1), Vector2(-1, 1)), 90.0f, 1e-3f);
}

TEST(Vector3, SignedAngleIsPositiveForATurnAboutTheAxis) {
    // Cross(forward, right) points along up, the given axis, so this turn counts as positive.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-3f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f, 1e-3f);
    // The same turn seen about the opposite axis changes sign.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::down()), -90.0f, 1e-3f);
    // In two dimensions there is no axis argument, and counterclockwise is positive.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-3f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-3f);
}

TEST(Vector3, ProjectionsAndReflection) {
    // The length of the normal must not matter: the dot product 10 divided by the squared length
    // 25, times 5, gives 2.
    EXPECT_TRUE(Near(Vector3::Project({1, 2, 3}, Vector3::up() * 5.0f), {0, 2, 0}));
    EXPECT_EQ(Vector3::Project({1, 2, 3}, Vector3::zero()), Vector3::zero());
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::up() * 0.5f), {1, 0, 3}));
    // A zero normal describes no plane, so the vector comes back unchanged instead of being
    // divided by zero.
    EXPECT_EQ(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::zero()), Vector3(1, 2, 3));
    // The dot product with the normal is -1, and taking away twice that along the normal turns y
    // from -1 to 1.
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::up()), Vector3(1, 1, 0));
    EXPECT_EQ(Vector2::Reflect({1, -1}, Vector2::up()), Vector2(1, 1));
    EXPECT_EQ(Vector2::Perpendicular({1, 0}), Vector2(0, 1));
}

TEST(Vector3, InterpolationAndStepping) {
    const Vector3 a(1, 2, 3);
    const Vector3 b(3, 2, -1);
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(2, 2, 1));
    EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    // Without clamping, t = 2 goes as far again beyond b: 1 + 2*2 = 5 and 3 - 4*2 = -5.
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), Vector3(5, 2, -5));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3.0f), Vector3(3, 0, 0));
    // A step longer than the remaining distance lands on the target.
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3.0f), Vector3(1, 0, 0));
    // A negative step moves away from the target.
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, -3.0f), Vector3(-3, 0, 0));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 10}, 4.0f), Vector2(0, 4));
    // The length is 10, so the vector is halved; the next one has length 1 and must be left as it
    // is.
    EXPECT_EQ(Vector3::ClampMagnitude({0, 6, 8}, 5.0f), Vector3(0, 3, 4));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 0.6f, 0.8f}, 5.0f), Vector3(0, 0.6f, 0.8f));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
    EXPECT_EQ(Vector3::Min({1, 5, -2}, {3, 0, -1}), Vector3(1, 0, -2));
    EXPECT_EQ(Vector3::Max({1, 5, -2}, {3, 0, -1}), Vector3(3, 5, -1));
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 0, -1}), Vector3(2, 0, -3));
    EXPECT_EQ(Vector2(2, 3) * Vector2(4, 0.5f), Vector2(8, 1.5f));
}

TEST(Vector3, SmoothDampReachesTheTargetWithoutOvershoot) {
    const Vector3 target(4, -2, 1);
    Vector3 position;
    Vector3 velocity;
    // 300 frames of 1/60 s are five seconds, twenty times the smoothing time. The velocity is
    // carried from one call to the next, so it must live outside the loop.
    for (int frame = 0; frame < 300; ++frame) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
        // The dot product turns negative once the position has passed the target; the small
        // allowance absorbs rounding.
        ASSERT_GE(Vector3::Dot(target - position, target), -1e-4f) << frame;
    }
    EXPECT_TRUE(Near(position, target, 1e-3f));
    EXPECT_LT(velocity.magnitude(), 1e-2f);

    Vector2 flat;
    Vector2 flatVelocity;
    // A top speed of 2 for half a second allows one unit of travel, however far away the target
    // is.
    flat = Vector2::SmoothDamp(flat, {100, 0}, flatVelocity, 0.1f, 2.0f, 0.5f);
    EXPECT_LE(flat.x, 2.0f * 0.5f + 1e-4f);
}

TEST(Vector3, IndexingReachesEachComponentAndRejectsOthers) {
    Vector3 v(1, 2, 3);
    // The write through the index must show up in z, which makes the sum below 1 + 2 + 7 = 10.
    v[2] = 7;
    EXPECT_EQ(v[0] + v[1] + v.z, 10.0f);
    EXPECT_THROW(v[3], IndexOutOfRangeException);
    EXPECT_THROW(Vector2()[-1], IndexOutOfRangeException);
    EXPECT_EQ(Vector4(1, 2, 3, 4)[3], 4.0f);
}

TEST(Vector3, ConversionsWidenWithZeroAndNarrowByDropping) {
    const Vector3 widened = Vector2(1, 2);
    EXPECT_EQ(widened.z, 0.0f);
    EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
    const Vector4 homogeneous = Vector3(1, 2, 3);
    EXPECT_EQ(homogeneous.w, 0.0f);
    EXPECT_EQ(Vector3(Vector4(1, 2, 3, 4)), Vector3(1, 2, 3));
    EXPECT_EQ(Vector2(1, 2) + Vector3(0, 0, 5), Vector3(1, 2, 5));
    // Narrowing loses a component, so it has to be written out as an explicit conversion.
    static_assert(!std::is_convertible_v<Vector3, Vector2> && !std::is_convertible_v<Vector4, Vector3>);
}

TEST(Vector2Int, ArithmeticEqualityAndMagnitude) {
    const Vector2Int a(3, 4);
    EXPECT_EQ(a + Vector2Int(1, -1), Vector2Int(4, 3));
    EXPECT_EQ(a - Vector2Int::one(), Vector2Int(2, 3));
    EXPECT_EQ(a * 2, Vector2Int(6, 8));
    EXPECT_EQ(a * Vector2Int(-1, 2), Vector2Int(-3, 8));
    EXPECT_EQ(-a, Vector2Int(-3, -4));
    EXPECT_NE(a, Vector2Int(4, 3));
    EXPECT_FLOAT_EQ(a.magnitude(), 5.0f);
    EXPECT_EQ(a.sqrMagnitude(), 25);
    EXPECT_FLOAT_EQ(Vector2Int::Distance(a, Vector2Int::zero()), 5.0f);
    const Vector2 asFloat = a;
    EXPECT_EQ(asFloat, Vector2(3, 4));
    const Vector3 asFloat3 = Vector3Int(1, 2, 3);
    EXPECT_EQ(asFloat3, Vector3(1, 2, 3));
}

TEST(Vector2Int, OverflowWrapsInsteadOfBeingUndefined) {
    // Signed overflow is undefined in C++, so the operators need arithmetic that wraps modulo
    // 2^32.
    const int32_t max = std::numeric_limits<int32_t>::max();
    EXPECT_EQ((Vector2Int(max, 0) + Vector2Int::right()).x, std::numeric_limits<int32_t>::min());
    // Twice 2147483647 is 4294967294, which wraps to -2.
    EXPECT_EQ((Vector3Int(0, max, 0) * 2).y, -2);
}

TEST(Vector2Int, RoundingFromFloatVectors) {
    // Halves go to the even neighbour: 0.5 becomes 0, 1.5 becomes 2 and, below, -2.5 becomes -2.
    EXPECT_EQ(Vector2Int::RoundToInt({0.5f, 1.5f}), Vector2Int(0, 2));
    EXPECT_EQ(Vector2Int::RoundToInt({-2.5f, 2.6f}), Vector2Int(-2, 3));
    EXPECT_EQ(Vector2Int::FloorToInt({-0.5f, 1.9f}), Vector2Int(-1, 1));
    EXPECT_EQ(Vector2Int::CeilToInt({-0.5f, 1.1f}), Vector2Int(0, 2));
    EXPECT_EQ(Vector3Int::RoundToInt({0.5f, 1.5f, -1.5f}), Vector3Int(0, 2, -2));
}

TEST(Vector2Int, HashesAsAKey) {
    std::unordered_set<Vector2Int> cells;
    // 40 by 40 cells give 1600 distinct keys, negative coordinates included.
    for (int x = -20; x < 20; ++x) {
        for (int y = -20; y < 20; ++y) {
            cells.insert({x, y});
        }
    }
    // This cell is already in the set, so the size must not grow.
    cells.insert({3, -4});
    EXPECT_EQ(cells.size(), 1600u);
    EXPECT_TRUE(cells.contains({-20, 19}));
    // A symmetric mix such as x ^ y would give swapped components the same hash and fail here.
    EXPECT_NE(std::hash<Vector2Int>{}({1, 2}), std::hash<Vector2Int>{}({2, 1}));
    EXPECT_NE(std::hash<Vector3Int>{}({1, 2, 3}), std::hash<Vector3Int>{}({3, 2, 1}));
}
