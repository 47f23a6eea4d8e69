/*
 * Checks rotation math mostly by applying a quaternion to known directions, and compares two
 * quaternions as rotations where the sign of the four components does not matter. The first tests
 * settle axis signs and multiplication order, and later ones lean on Euler and AngleAxis to build
 * their expected values. Table-driven tests stream the input into the failure message so that a
 * failing row can be told apart. Degenerate inputs such as zero vectors, parallel directions and
 * opposite directions have a defined result here, often identity.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "engine/core/Log.h"
#include "tests/engine/MathAssertions.h"

using namespace Engine;
using MathAssertions::Near;
using MathAssertions::SameRotation;

// Holds at compile time: a hand-written copy constructor or destructor, or a member that has one,
// would stop this file from building.
static_assert(std::is_trivially_copyable_v<Quaternion>);

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // These three lines settle the sign of each axis: positive x tips forward down, positive y
    // swings forward to the right, positive z lifts right to up.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down()));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right()));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up()));
    // Right is turned by x (no change) and then by y onto back; the other order would give right.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 90, 0) * Vector3::right(), Vector3::back()));
    // The rightmost factor acts on a vector first, so this turns 70 about z, then 25 about x, then
    // -40 about y. Euler takes the same angles in x, y, z argument order.
    const Quaternion composed = Quaternion::AngleAxis(-40, Vector3::up()) *
                                Quaternion::AngleAxis(25, Vector3::right()) *
                                Quaternion::AngleAxis(70, Vector3::forward());
    EXPECT_TRUE(SameRotation(Quaternion::Euler(25, -40, 70), composed));
}

TEST(Quaternion, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case {
        Vector3 input;
        Vector3 expected;
    };
    // An x beyond 90 comes back in another form: 100 becomes 180 - 100 = 80 with half turns in y
    // and z, which is the same orientation. Negative angles gain 360, so -30 becomes 330, and
    // whole turns such as 720 become 0.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},           {{10, 20, 30}, {10, 20, 30}},  {{-30, -60, -90}, {330, 300, 270}},
        {{45, 200, 300}, {45, 200, 300}}, {{80, 10, 5}, {80, 10, 5}},    {{350, 0, 0}, {350, 0, 0}},
        {{0, 360, 720}, {0, 0, 0}},       {{100, 0, 0}, {80, 180, 180}}, {{89, 45, 12}, {89, 45, 12}},
        {{90, 30, 0}, {90, 30, 0}},       {{-90, 30, 0}, {270, 30, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 euler = Quaternion::Euler(c.input).eulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(euler[axis], 0.0f) << c.input;
            // The upper bound is strict, so a full turn has to be reported as 0 and not as 360.
            EXPECT_LT(euler[axis], 360.0f) << c.input;
            // DeltaAngle measures around the circle, so 359.99 against an expected 0 counts as
            // 0.01 off and not as almost 360.
            EXPECT_NEAR(Mathf::DeltaAngle(euler[axis], c.expected[axis]), 0.0f, 0.02f)
                << c.input << " gave " << euler;
        }
        EXPECT_TRUE(SameRotation(Quaternion::Euler(euler), Quaternion::Euler(c.input))) << c.input;
    }
}

TEST(Quaternion, EulerAnglesAtGimbalLockPutTheWholeTurnInY) {
    // With x at 90 the y and z turns share one axis and only their difference counts. Here 30 - 40
    // leaves y at -10, reported as 350.
    const Quaternion q = Quaternion::Euler(90, 30, 40);
    const Vector3 euler = q.eulerAngles();
    EXPECT_NEAR(euler.x, 90.0f, 0.02f);
    // Exact on purpose: z has to be zero at the lock, not merely small, because y carries the
    // whole turn.
    EXPECT_EQ(euler.z, 0.0f);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(euler), q));
    EXPECT_EQ(Quaternion::identity().eulerAngles().x, 0.0f);
}

TEST(Quaternion, LookRotationTurnsForwardOntoTheDirectionAndKeepsUpNearUp) {
    struct Case {
        Vector3 forward;
        Vector3 up;
    };
    // The rows mix unit and longer vectors, and ups that are tilted towards forward, but no up is
    // parallel to its forward, since the projection below would then be zero. For forward (1, 0,
    // 1) and up (0, 1, 1) the projection is (-0.5, 1, 0.5).
    const Case cases[] = {
        {Vector3::right(), Vector3::up()},
        {Vector3::left(), Vector3::up()},
        {Vector3::back(), Vector3::up()},
        {Vector3::forward(), Vector3::up()},
        {Vector3::up(), Vector3::forward()},
        {Vector3::down(), Vector3::back()},
        {{1, 1, 1}, Vector3::up()},
        {{0, 0, 5}, {0, 3, 0}},
        {{1, 0, 1}, {0, 1, 1}},
        {{-2, -1, 0.5f}, {1, 1, 0}},
        {Vector3::right(), Vector3::down()},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        // The dot product with itself is the squared length, so this asks for a unit quaternion
        // even when the inputs are not unit vectors.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * Vector3::forward(), c.forward.normalized())) << c.forward;
        // The rotated up is the part of the wanted up that is perpendicular to forward.
        const Vector3 wantedUp = Vector3::ProjectOnPlane(c.up, c.forward).normalized();
        EXPECT_TRUE(Near(q * Vector3::up(), wantedUp)) << c.forward << " up " << c.up;
        EXPECT_TRUE(Near(q * Vector3::right(), Vector3::Cross(wantedUp, c.forward.normalized())))
            << c.forward;
    }
    // With up left out, looking right equals a plain y turn. Looking down equals an x turn of 90,
    // which leaves the rotated up along forward.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::down()), Quaternion::Euler(90, 0, 0)));
}

TEST(Quaternion, LookRotationWithUpAlongForwardStillFacesForward) {
    // An up parallel to forward leaves the roll open, so only the facing direction and the unit
    // length are checked. The zero up further down is the same situation.
    for (const Vector3 direction : {Vector3::up(), Vector3::down(), Vector3(0, 2, 0)}) {
        const Quaternion q = Quaternion::LookRotation(direction, Vector3::up());
        EXPECT_TRUE(Near(q * Vector3::forward(), direction.normalized())) << direction;
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::left(), Vector3::zero()) * Vector3::forward(),
                     Vector3::left()));
}

TEST(Quaternion, LookRotationOfAZeroVectorLogsAndGivesIdentity) {
    LogCapture log;
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    EXPECT_TRUE(log.Contains("Look rotation viewing vector is zero"));
}

TEST(Quaternion, FromToRotationTakesTheShortestTurn) {
    struct Case {
        Vector3 from;
        Vector3 to;
    };
    // Opposite pairs have a zero cross product and so no natural axis, yet must still give a half
    // turn. The equal pair must give no turn, and the lengths of the vectors must not matter.
    const Case cases[] = {
        {Vector3::forward(), Vector3::right()}, {Vector3::up(), {1, 1, 0}},          {{2, 0, 0}, {0, 0, -3}},
        {Vector3::forward(), Vector3::back()},  {Vector3::right(), Vector3::left()}, {{1, 2, 3}, {1, 2, 3}},
        {{0.3f, -1, 0.2f}, {-0.3f, 1, -0.2f}}};
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized())) << c.from << " -> " << c.to;
        // Many rotations carry one vector onto another. Matching the angle between the vectors
        // rules out those with an added twist.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(c.from, c.to), 0.05f);
    }
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

TEST(Quaternion, AngleAxisRoundTrips) {
    struct Case {
        float angle;
        Vector3 axis;
    };
    // 200 must not come back as 160 about the opposite axis. For 0.01 the cosine of the half angle
    // rounds to 1 in a float, so an angle taken from w alone would be 0.
    const Case cases[] = {
        {30, Vector3::up()}, {200, {1, 1, 0}}, {0.01f, {0, 0, -2}}, {359, Vector3::right()}};
    for (const Case& c : cases) {
        float angle = 0;
        Vector3 axis;
        Quaternion::AngleAxis(c.angle, c.axis).ToAngleAxis(angle, axis);
        EXPECT_NEAR(angle, c.angle, 1e-3f);
        EXPECT_TRUE(Near(axis, c.axis.normalized())) << c.axis;
    }
    // Starts at a value the call must overwrite. Identity has no axis of its own, and right is
    // what is reported for it.
    float angle = -1;
    Vector3 axis;
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis, Vector3::right());
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
}

TEST(Quaternion, SlerpHalfwayToAQuarterTurnIsAnEighthTurn) {
    const Quaternion quarter = Quaternion::Euler(0, 90, 0);
    const Quaternion half = Quaternion::Slerp(Quaternion::identity(), quarter, 0.5f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), half), 45.0f, 1e-3f);
    EXPECT_TRUE(SameRotation(half, Quaternion::Euler(0, 45, 0)));
    // A quarter of the way tells slerp from a normalized lerp, which would give about 21.6 degrees
    // here; at one half the two agree.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity(), quarter, 0.25f),
                             Quaternion::Euler(0, 22.5f, 0)));
}

TEST(Quaternion, SlerpAndLerpTakeTheShortestPath) {
    const Quaternion quarter = Quaternion::Euler(0, 90, 0);
    // The same rotation with the opposite sign, so its dot with identity is negative. Blending
    // without flipping one side would go the long way and reach -135 degrees at the halfway point.
    const Quaternion negated(-quarter.x, -quarter.y, -quarter.z, -quarter.w);
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(Quaternion::identity(), negated, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(
        SameRotation(Quaternion::Lerp(Quaternion::identity(), negated, 0.5f), Quaternion::Euler(0, 45, 0)));
    // From 10 to 350 degrees the short way passes through 0, not 180.
    const Quaternion middle =
        Quaternion::Slerp(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 0.5f);
    EXPECT_TRUE(SameRotation(middle, Quaternion::identity()));
}

TEST(Quaternion, InterpolationClampsUnlessUnclamped) {
    const Quaternion quarter = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity(), quarter, 2.0f), quarter));
    EXPECT_TRUE(
        SameRotation(Quaternion::Lerp(Quaternion::identity(), quarter, -1.0f), Quaternion::identity()));
    // Without clamping, 2.0 carries on past the target by the same amount again: 90 becomes 180.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(Quaternion::identity(), quarter, 2.0f),
                             Quaternion::Euler(0, 180, 0)));
    // A plain blend at 0.3 has a squared length of about 0.88, so Lerp has to normalize its
    // result.
    const Quaternion lerped = Quaternion::Lerp(Quaternion::identity(), quarter, 0.3f);
    EXPECT_NEAR(Quaternion::Dot(lerped, lerped), 1.0f, 1e-5f);
}

TEST(Quaternion, RotateTowardsStepsByAtMostTheGivenDegrees) {
    const Quaternion target = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity(), target, 30),
                             Quaternion::Euler(0, 30, 0)));
    // 120 exceeds the 90 degrees that remain, so the step ends on the target. A negative step, as
    // below, moves away from it.
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::identity(), target, 120), target);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity(), target, -30),
                             Quaternion::Euler(0, -30, 0)));
}

TEST(Quaternion, AngleInverseAndComposition) {
    const Quaternion a = Quaternion::Euler(20, 40, 60);
    const Quaternion b = Quaternion::Euler(-10, 5, 100);
    const Vector3 v(1, -2, 3);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
    EXPECT_TRUE(Near(Quaternion::Inverse(a) * (a * v), v));
    EXPECT_EQ(a * Quaternion::Inverse(a), Quaternion::identity());
    EXPECT_NEAR((a * v).magnitude(), v.magnitude(), 1e-5f);
}

TEST(Quaternion, EqualityComparesByDotSoANegatedQuaternionDiffers) {
    const Quaternion a = Quaternion::Euler(20, 40, 60);
    const Quaternion negated(-a.x, -a.y, -a.z, -a.w);
    // The dot product is the cosine of half the angle between them: 0.01 degrees is
    // indistinguishable from 1 in a float, while one degree gives about 0.99996 and must already
    // differ.
    EXPECT_EQ(a, Quaternion::Euler(20, 40, 60.01f));
    EXPECT_NE(a, Quaternion::Euler(20, 40, 61));
    EXPECT_NE(a, negated);
    // Angle ignores the sign that equality respects, as both quaternions turn vectors alike.
    EXPECT_EQ(Quaternion::Angle(a, negated), 0.0f);
}

TEST(Quaternion, NormalizeScalesToUnitAndZeroBecomesIdentity) {
    // The length is the square root of 8, about 2.828, and 2 / 2.828 is 0.7071.
    const Quaternion q = Quaternion(0, 2, 0, 2).normalized();
    EXPECT_FLOAT_EQ(q.y, 0.70710678f);
    EXPECT_EQ(Quaternion::Normalize(Quaternion()), Quaternion::identity());
}
