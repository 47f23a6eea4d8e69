#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace Engine {

// Single-precision math helpers with the engine's conventions: angles in degrees where the name says
// Angle, rounding of halves to the even neighbour, and Sign(0) == 1.
struct Mathf {
    static constexpr float PI = 3.14159274f;
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    // The smallest positive float (a denormal), not the machine epsilon.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Sqrt(float f) { return std::sqrt(f); }
    static constexpr float Abs(float f) { return f < 0.0f ? -f : f; }
    // The int32 minimum has no positive counterpart and comes back unchanged, as two's complement wraps.
    static constexpr int32_t Abs(int32_t value) {
        return value < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(value)) : value;
    }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float power) { return std::exp(power); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Log10(float f) { return std::log10(f); }

    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Rounds to the nearest integer; a value exactly halfway goes to the even neighbour.
    static float Round(float f) { return std::nearbyint(f); }
    static int32_t FloorToInt(float f) { return ToInt(std::floor(f)); }
    static int32_t CeilToInt(float f) { return ToInt(std::ceil(f)); }
    static int32_t RoundToInt(float f) { return ToInt(std::nearbyint(f)); }

    // 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
    static constexpr int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
    // The smallest / largest of several values; 0 when there are none.
    static constexpr float Min(std::initializer_list<float> values) { return Extreme(values, false); }
    static constexpr float Max(std::initializer_list<float> values) { return Extreme(values, true); }

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int32_t Clamp(int32_t value, int32_t min, int32_t max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to [0, 1]; 0 when a equals b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Lerp along the shorter way round the circle (degrees).
    static float LerpAngle(float a, float b, float t);
    // Steps current toward target by at most maxDelta; a negative maxDelta pushes away.
    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        return Abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // The shortest signed difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // Wraps t into the range 0..length, so that Repeat(t + length, length) == Repeat(t, length).
    static float Repeat(float t, float length);
    // Goes back and forth between 0 and length as t grows.
    static float PingPong(float t, float length);
    // Hermite interpolation between from and to, with t clamped to [0, 1].
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // A critically damped spring toward target that takes about smoothTime seconds; velocity is carried
    // from call to call by the caller. Never overshoots the target.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime);

    // True when a and b are equal up to a relative tolerance of 1e-6 (or a few denormals near zero).
    static constexpr bool Approximately(float a, float b) {
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    static constexpr bool IsPowerOfTwo(int32_t value) { return value > 0 && (value & (value - 1)) == 0; }
    // The smallest power of two >= value; 0 for values <= 0 and for values above 2^30, which have no
    // power of two in range.
    static int32_t NextPowerOfTwo(int32_t value);
    // The power of two nearest to value (the larger one on a tie); 0 for values <= 0.
    static int32_t ClosestPowerOfTwo(int32_t value);

    // Smooth 2D gradient noise in [0, 1], 0.5 on every integer lattice point.
    static float PerlinNoise(float x, float y);

private:
    // Float to int as ARM64 phones convert it: saturating at the int32 limits, NaN giving 0.
    static int32_t ToInt(float f);

    static constexpr float Extreme(std::initializer_list<float> values, bool largest) {
        if (values.size() == 0) {
            return 0.0f;
        }
        float result = *values.begin();
        for (float v : values) {
            result = largest ? Max(result, v) : Min(result, v);
        }
        return result;
    }
};

}  // namespace Engine
