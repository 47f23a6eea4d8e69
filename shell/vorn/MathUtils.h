#pragma once

namespace Vorn {

class MathUtils {
public:
    MathUtils() = delete;

    // pB * step + (1 - step) * pA; when clamped, kept between pA and pB.
    [[nodiscard]] static float LerpFloat(float pA, float pB, float step, bool clamped);
    // Maps step from [stepA, stepB] onto [valA, valB].
    [[nodiscard]] static float LerpFloat(float stepA, float valA, float stepB, float valB, float step,
                                         bool clamped);
};

}  // namespace Vorn
