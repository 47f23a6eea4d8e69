/*
 * Solves a quartic with square roots alone when q is zero, and otherwise through the first root
 * that CubicFunction::Solutions returns for the resolvent.
 */
#include "framework/math/QuadraticFunction.h"

#include "engine/math/Mathf.h"
#include "framework/math/CubicFunction.h"

namespace Modules::General {

using Engine::Mathf;

std::vector<float> QuadraticFunction::Solutions(float a, float b, float c, float d, float e) {
    const float q = b * b * b / 8.0f - b * c / 2.0f + d;
    if (q == 0.0f) {
        // Taken as the biquadratic x^4 + c*x^2 + e = 0.
        const float s = Mathf::Sqrt(c * c - 4.0f * e);
        // For x^4 - 5x^2 + 4 = 0, s is 3, outer 2 and inner 1, giving 2, -2, 1, -1.
        const float outer = Mathf::Sqrt((s - c) / 2.0f);
        const float inner = Mathf::Sqrt((-c - s) / 2.0f);
        return {outer, -outer, inner, -inner};
    }
    // One root of the resolvent cubic splits the quartic into two quadratics.
    const float y =
        CubicFunction::Solutions(1.0f, -c, b * d - 4.0f * e, -(d * d + (b * b - 4.0f * c) * e))[0];
    const float g = -b / 2.0f;
    const float h = b * b / 4.0f - c;
    const float m = b * b / 2.0f - c;
    const float w = Mathf::Sqrt(h + y);
    const float first = Mathf::Sqrt(m - y - 2.0f * q / w);
    const float second = Mathf::Sqrt(m - y + 2.0f * q / w);
    // Each pair belongs to one of the two quadratics, so a negative radicand in first spoils only
    // the first two values and one in second only the last two.
    return {(g + w + first) / 2.0f, (g + w - first) / 2.0f, (g - w + second) / 2.0f, (g - w - second) / 2.0f};
}

}  // namespace Modules::General
