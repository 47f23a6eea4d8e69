/*
 * Evaluates Bezier curves from their weighted control points and samples them into point lists.
 * The curve methods wrap a point method in a lambda and pass it to Sample, which chooses the
 * parameters. Degenerate input drops to a lower degree: a straight line for a bend that is too
 * small, a quadratic for equal cubic pivots.
 */
#include "framework/math/Bezier.h"

#include "engine/math/Mathf.h"

namespace Modules::General {

using Engine::Vector3;

namespace {

// Calls pointAt once per point, in order of rising t. A count of 4 gives t = 0.25, 0.5, 0.75 and
// 1; zero or a negative count gives an empty list and avoids the division by zero.
template <class PointAt>
std::vector<Vector3> Sample(int32_t pointsCount, const PointAt& pointAt) {
    std::vector<Vector3> points;
    if (pointsCount <= 0) {
        return points;
    }
    points.reserve(static_cast<size_t>(pointsCount));
    const float step = 1.0f / static_cast<float>(pointsCount);
    for (int32_t i = 0; i < pointsCount; ++i) {
        // Each t is computed from the index, so rounding errors do not add up along the curve.
        points.push_back(pointAt(step * static_cast<float>(i + 1)));
    }
    return points;
}

}  // namespace

Vector3 Bezier::GetLinearPoint(Vector3 start, Vector3 end, float t) {
    return start + (end - start) * t;
}

Vector3 Bezier::GetQuadraticPoint(Vector3 start, Vector3 end, Vector3 pivot, float t) {
    const float u = 1.0f - t;
    // The three weights sum to 1; at t = 0.5 they are 0.25, 0.5 and 0.25.
    return start * (u * u) + pivot * (2.0f * u * t) + end * (t * t);
}

Vector3 Bezier::GetCubicPoint(Vector3 start, Vector3 end, Vector3 pivot1, Vector3 pivot2, float t) {
    const float u = 1.0f - t;
    return start * (u * u * u) + pivot1 * (3.0f * u * u * t) + pivot2 * (3.0f * u * t * t) +
           end * (t * t * t);
}

std::vector<Vector3> Bezier::GetLinearCurve(Vector3 start, Vector3 end, int32_t pointsCount) {
    return Sample(pointsCount, [&](float t) { return GetLinearPoint(start, end, t); });
}

std::vector<Vector3> Bezier::GetQuadraticCurve(Vector3 start, Vector3 end, Vector3 pivot,
                                               int32_t pointsCount) {
    return Sample(pointsCount, [&](float t) { return GetQuadraticPoint(start, end, pivot, t); });
}

std::vector<Vector3> Bezier::GetQuadraticCurve(Vector3 start, Vector3 end, float curviness,
                                               int32_t pointsCount) {
    if (Engine::Mathf::Abs(curviness) < Engine::Mathf::Epsilon) {
        return GetLinearCurve(start, end, pointsCount);
    }
    const float distance = Vector3::Distance(start, end);
    const float midX = (start.x + end.x) * 0.5f;
    const float midY = (start.y + end.y) * 0.5f;
    // This vector runs from the end back to the midpoint, so its length is half the chord as seen
    // in x and y.
    const float dx = midX - end.x;
    const float dy = midY - end.y;
    const float length = Engine::Mathf::Sqrt(dx * dx + dy * dy);
    // Without a chord in the x-y plane there is no side to bend to.
    if (length == 0.0f) {
        return GetLinearCurve(start, end, pointsCount);
    }
    const float k = distance * 0.5f * curviness;
    // (-dy, dx) / length is the unit vector across the chord, and k is how far to move along it.
    // From (0, 0, 0) to (4, 0, 0) with curviness 1, dx is -2, length 2 and k 2, so the pivot is
    // (2, -2, 0).
    const Vector3 pivot(midX - dy * k / length, midY + dx * k / length, 0.0f);
    return GetQuadraticCurve(start, end, pivot, pointsCount);
}

std::vector<Vector3> Bezier::GetCubicCurve(Vector3 start, Vector3 end, Vector3 pivot1, Vector3 pivot2,
                                           int32_t points) {
    // At t = 0.5 the shared pivot then weighs 0.5, where the cubic formula would give it 0.75.
    if (pivot1 == pivot2) {
        return GetQuadraticCurve(start, end, pivot1, points);
    }
    return Sample(points, [&](float t) { return GetCubicPoint(start, end, pivot1, pivot2, t); });
}

}  // namespace Modules::General
