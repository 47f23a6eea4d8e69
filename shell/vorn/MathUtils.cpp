/*
 * Blends linearly between two values, by fraction or by position in a range.
 */
#include "shell/vorn/MathUtils.h"

#include <algorithm>

namespace Vorn {

float MathUtils::LerpFloat(float pA, float pB, float step, bool clamped) {
    const float value = pB * step + (1.0f - step) * pA;
    // std::clamp needs its lower bound first, and pA may be the larger.
    return clamped ? std::clamp(value, std::min(pA, pB), std::max(pA, pB)) : value;
}

float MathUtils::LerpFloat(float stepA, float valA, float stepB, float valB, float step, bool clamped) {
    // With stepA 10, stepB 20 and step 15 the fraction is 0.5; stepA and stepB must differ.
    return LerpFloat(valA, valB, (step - stepA) / (stepB - stepA), clamped);
}

}  // namespace Vorn
