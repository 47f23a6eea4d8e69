#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace Modules::General {

// Points on Bezier curves of degree one to three, and curves sampled at evenly spaced parameters. A
// sampled curve of n points holds the points at t = (1/n) * (i + 1) for i = 0 .. n - 1: the start point
// is left out and the last point is the end.
class Bezier {
public:
    static Engine::Vector3 GetLinearPoint(Engine::Vector3 start, Engine::Vector3 end, float t);
    // pivot is the control point.
    static Engine::Vector3 GetQuadraticPoint(Engine::Vector3 start, Engine::Vector3 end,
                                             Engine::Vector3 pivot, float t);
    static Engine::Vector3 GetCubicPoint(Engine::Vector3 start, Engine::Vector3 end, Engine::Vector3 pivot1,
                                         Engine::Vector3 pivot2, float t);

    static std::vector<Engine::Vector3> GetLinearCurve(Engine::Vector3 start, Engine::Vector3 end,
                                                       int32_t pointsCount);
    static std::vector<Engine::Vector3> GetQuadraticCurve(Engine::Vector3 start, Engine::Vector3 end,
                                                          Engine::Vector3 pivot, int32_t pointsCount);
    // A quadratic curve whose control point lies beside the chord's midpoint in the x-y plane, at
    // curviness times half the chord length; a positive curviness bends to the right of the direction of
    // travel. A curviness of 0, or a chord without extent in x and y, gives the straight line.
    static std::vector<Engine::Vector3> GetQuadraticCurve(Engine::Vector3 start, Engine::Vector3 end,
                                                          float curviness, int32_t pointsCount);
    // The quadratic curve through pivot1 when the two control points coincide.
    static std::vector<Engine::Vector3> GetCubicCurve(Engine::Vector3 start, Engine::Vector3 end,
                                                      Engine::Vector3 pivot1, Engine::Vector3 pivot2,
                                                      int32_t points);
};

}  // namespace Modules::General
