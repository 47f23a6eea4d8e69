/*
 * Turns normalised time into eased progress with closed formulas, picked by a switch on the ease.
 * The curves hold no state, so equal arguments give equal results. Time is used as given, without
 * clamping, except in the elastic curves, which return 0 or 1 from the end points outwards. Curves
 * written in several branches meet where one branch hands over to the next, so changing a constant
 * in one branch alone opens a jump there.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Engine {

namespace {

constexpr float kOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kHalfPi = Mathf::PI / 2.0f;

// n is d squared, which makes the parabolas meet at 1. At t = 1 / d the first gives n / (d * d) =
// 1, and the second, shifted to -0.5 / d, gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// A decaying sine of period kElasticPeriod, shifted so that it passes through the end points.
float Elastic(float t, bool in) {
    // Without this exit the In curve would start at about -0.0005 instead of 0.
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    constexpr float shift = kElasticPeriod / 4.0f;
    constexpr float frequency = 2.0f * Mathf::PI / kElasticPeriod;
    if (in) {
        const float u = t - 1.0f;
        return -std::pow(2.0f, 10.0f * u) * std::sin((u - shift) * frequency);
    }
    return std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * frequency) + 1.0f;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(Mathf::PI * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) {
                return 4.0f * t * t * t;
            }
            const float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }
        case Ease::InElastic:
            return Elastic(t, true);
        case Ease::OutElastic:
            return Elastic(t, false);
        case Ease::InBack:
            return t * t * ((kOvershoot + 1.0f) * t - kOvershoot);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((kOvershoot + 1.0f) * u + kOvershoot) + 1.0f;
        }
        case Ease::InOutBack: {
            // Both halves are drawn at half height and meet at 0.5: at u = 1 the first gives 0.5 *
            // (s + 1 - s).
            constexpr float s = kOvershoot * 1.525f;
            const float u = 2.0f * t;
            if (u < 1.0f) {
                return 0.5f * (u * u * ((s + 1.0f) * u - s));
            }
            const float v = u - 2.0f;
            return 0.5f * (v * v * ((s + 1.0f) * v + s) + 2.0f);
        }
        case Ease::OutBounce:
            return OutBounce(t);
    }
    return t;
}

}  // namespace Engine
