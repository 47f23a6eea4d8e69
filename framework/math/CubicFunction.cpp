/*
 * Normalizes the cubic by its leading coefficient, then compares q3 with r * r to choose between
 * cosines and a cube root. Subtracting shift undoes the substitution that removes the squared
 * term.
 */
#include "framework/math/CubicFunction.h"

#include "engine/math/Mathf.h"

namespace Modules::General {

using Engine::Mathf;

std::vector<float> CubicFunction::Solutions(float a, float b, float c, float d) {
    const float a1 = b / a;
    const float a2 = c / a;
    const float a3 = d / a;
    const float q = (a1 * a1 - 3.0f * a2) / 9.0f;
    const float r = (2.0f * a1 * a1 * a1 - 9.0f * a1 * a2 + 27.0f * a3) / 54.0f;
    const float q3 = q * q * q;
    const float shift = a1 / 3.0f;
    // This also means q is positive, so the square roots and the quotient are defined. For x^3 - x
    // = 0 the roots come out as about -1, 1, 0: they are not sorted.
    if (q3 > r * r) {
        constexpr float kThirdOfTurn = 2.0943952f;
        const float theta = Mathf::Acos(r / Mathf::Sqrt(q3)) / 3.0f;
        const float scale = -2.0f * Mathf::Sqrt(q);
        return {scale * Mathf::Cos(theta) - shift, scale * Mathf::Cos(theta + kThirdOfTurn) - shift,
                scale * Mathf::Cos(theta - kThirdOfTurn) - shift};
    }
    const float bigA = -Mathf::Sign(r) * Mathf::Pow(Mathf::Abs(r) + Mathf::Sqrt(r * r - q3), 0.33333334f);
    // A triple root makes q and r zero, and then the quotient would be 0 / 0.
    const float bigB = bigA == 0.0f ? 0.0f : q / bigA;
    std::vector<float> roots{bigA + bigB - shift};
    if (bigA > 0.0f && bigB == bigA) {
        roots.push_back(-bigA - shift);
    }
    return roots;
}

}  // namespace Modules::General
