/*
 * Implements the angle, wrapping, power-of-two and noise helpers that are not inline in the
 * header. The angle functions build on each other: Repeat wraps a difference into one turn,
 * DeltaAngle makes it the short way round, and the rest apply that difference to the starting
 * angle, so their results may lie outside 0 to 360. PerlinNoise blends hashed gradients from the
 * four corners of a lattice cell and keeps no state, so equal inputs give equal results.
 */
#include "engine/math/Mathf.h"

#include <bit>

#include "engine/math/VectorAlgorithms.h"

namespace Engine {

int32_t Mathf::ToInt(float f) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(f)) {
        return 0;
    }
    if (f <= -2147483648.0f) {
        return std::numeric_limits<int32_t>::min();
    }
    // The limit is 2^31 because the int32 maximum has no exact float; the nearest float below it
    // is 2147483520, which casts without overflow.
    if (f >= 2147483648.0f) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(f);
}

float Mathf::Repeat(float t, float length) {
    // Flooring makes negative input wrap upwards: -30 with length 360 gives -30 + 360 = 330. The
    // clamp catches rounding that lands just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // With length 3, an input of 4 gives 3 - |4 - 3| = 2, already on the way back.
    return length - Abs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20.
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    // Aiming at current + delta avoids the long way round: 350 toward 10 in steps of 15 gives 365.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    return VectorAlgorithms::SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    return SmoothDamp(current, current + DeltaAngle(current, target), currentVelocity, smoothTime, maxSpeed,
                      deltaTime);
}

int32_t Mathf::NextPowerOfTwo(int32_t value) {
    // Above 2^30 the next power is 2^31, which does not fit an int32.
    if (value <= 0 || value > (1 << 30)) {
        return 0;
    }
    return static_cast<int32_t>(std::bit_ceil(static_cast<uint32_t>(value)));
}

int32_t Mathf::ClosestPowerOfTwo(int32_t value) {
    if (value <= 0) {
        return 0;
    }
    if (value > (1 << 30)) {
        return 1 << 30;
    }
    const int32_t next = NextPowerOfTwo(value);
    const int32_t previous = next >> 1;
    // For 5 the distances to 4 and 8 are 1 and 3, giving 4; for 6 they tie and the strict
    // comparison gives 8.
    return value - previous < next - value ? previous : next;
}

namespace {

float Fade(float t) {
    // Runs from 0 to 1 with zero slope at both ends, so neighbouring cells join without a visible
    // crease.
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// A fixed integer hash of a lattice point, standing in for a permutation table.
uint32_t LatticeHash(int32_t x, int32_t y) {
    // Unsigned arithmetic wraps by definition, where signed overflow would be undefined.
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u;
    h ^= h >> 13;
    h *= 0x85ebca6bu;
    h ^= h >> 16;
    return h;
}

// Dot product of one of eight gradient directions with the offset from the lattice point.
float Gradient(uint32_t hash, float dx, float dy) {
    switch (hash & 7u) {
        case 0:
            return dx + dy;
        case 1:
            return -dx + dy;
        case 2:
            return dx - dy;
        case 3:
            return -dx - dy;
        case 4:
            return dx;
        case 5:
            return -dx;
        case 6:
            return dy;
        default:
            return -dy;
    }
}

}  // namespace

float Mathf::PerlinNoise(float x, float y) {
    const int32_t ix = FloorToInt(x);
    const int32_t iy = FloorToInt(y);
    const float fx = x - std::floor(x);
    const float fy = y - std::floor(y);
    // Wrapping neighbours keep the hash defined at the int32 limits.
    const auto next = [](int32_t i) { return static_cast<int32_t>(static_cast<uint32_t>(i) + 1u); };
    // Each corner gets the offset from itself to the point. On a lattice point n00 has a zero
    // offset and takes all the weight, so the noise there is 0.
    const float n00 = Gradient(LatticeHash(ix, iy), fx, fy);
    const float n10 = Gradient(LatticeHash(next(ix), iy), fx - 1.0f, fy);
    const float n01 = Gradient(LatticeHash(ix, next(iy)), fx, fy - 1.0f);
    const float n11 = Gradient(LatticeHash(next(ix), next(iy)), fx - 1.0f, fy - 1.0f);
    const float u = Fade(fx);
    const float v = Fade(fy);
    const float noise = LerpUnclamped(LerpUnclamped(n00, n10, u), LerpUnclamped(n01, n11, u), v);
    return Clamp01(0.5f + 0.5f * noise);
}

}  // namespace Engine
