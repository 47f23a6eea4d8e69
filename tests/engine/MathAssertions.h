#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// Approximate comparisons for the math tests, with the values printed on failure.
namespace MathAssertions {

inline ::testing::AssertionResult Near(Engine::Vector3 actual, Engine::Vector3 expected,
                                       float tolerance = 1e-4f) {
    if (Engine::Vector3::Distance(actual, expected) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

inline ::testing::AssertionResult Near(Engine::Vector2 actual, Engine::Vector2 expected,
                                       float tolerance = 1e-4f) {
    return Near(Engine::Vector3(actual), Engine::Vector3(expected), tolerance);
}

// The two quaternions turn the same way (q and -q included), within a tolerance in degrees. The angle of
// the difference rotation is taken from its vector part in double, which stays exact for small angles.
inline ::testing::AssertionResult SameRotation(Engine::Quaternion actual, Engine::Quaternion expected,
                                               double toleranceDegrees = 0.01) {
    const double ax = actual.x, ay = actual.y, az = actual.z, aw = actual.w;
    const double ex = -expected.x, ey = -expected.y, ez = -expected.z, ew = expected.w;
    const double x = ew * ax + ex * aw + ey * az - ez * ay;
    const double y = ew * ay + ey * aw + ez * ax - ex * az;
    const double z = ew * az + ez * aw + ex * ay - ey * ax;
    const double w = ew * aw - ex * ax - ey * ay - ez * az;
    const double degrees =
        2.0 * std::atan2(std::sqrt(x * x + y * y + z * z), std::abs(w)) * 180.0 / 3.14159265358979;
    if (degrees <= toleranceDegrees) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << actual << " differs from " << expected << " by " << degrees << " degrees";
}

}  // namespace MathAssertions
