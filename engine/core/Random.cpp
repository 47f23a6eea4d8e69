/*
 * Turns a 32-bit seed into a repeatable stream of numbers. InitState fills the four state words,
 * NextUInt32 advances them one step, and the ranges, the unit value and the points are all
 * computed from its output. Because they share one stream, an extra draw in one place shifts every
 * later result.
 */
#include "engine/core/Random.h"

namespace Engine {
namespace {

uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E37'79B9'7F4A'7C15);
    z = (z ^ (z >> 30)) * 0xBF58'476D'1CE4'E5B9;
    z = (z ^ (z >> 27)) * 0x94D0'49BB'1331'11EB;
    return z ^ (z >> 31);
}

constexpr uint32_t RotateLeft(uint32_t value, int bits) {
    return (value << bits) | (value >> (32 - bits));
}

}  // namespace

void RandomSource::InitState(int32_t seed) {
    // Going through uint32_t stops a negative seed from sign-extending: -1 becomes 4294967295, not
    // 2^64 - 1.
    uint64_t mix = static_cast<uint32_t>(seed);
    const uint64_t first = SplitMix64(mix);
    const uint64_t second = SplitMix64(mix);
    state_ = {static_cast<uint32_t>(first), static_cast<uint32_t>(first >> 32), static_cast<uint32_t>(second),
              static_cast<uint32_t>(second >> 32)};
}

uint32_t RandomSource::NextUInt32() {
    const uint32_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const uint32_t shifted = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= shifted;
    state_[3] = RotateLeft(state_[3], 11);
    return result;
}

int32_t RandomSource::Range(int32_t min, int32_t maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    // Lemire's multiply-and-reject: unbiased, and a division only on the rare rejection path.
    const auto span = static_cast<uint32_t>(int64_t{maxExclusive} - min);
    uint64_t product = uint64_t{NextUInt32()} * span;
    if (static_cast<uint32_t>(product) < span) {
        // This is 2^32 mod span in 32-bit arithmetic. For span 6 it is 4, so a product whose low
        // half is below 4 is drawn again.
        const uint32_t threshold = (0u - span) % span;
        while (static_cast<uint32_t>(product) < threshold) {
            product = uint64_t{NextUInt32()} * span;
        }
    }
    // The high half lies in 0 to span - 1, which may exceed int32_t, so the sum is made in 64
    // bits.
    return static_cast<int32_t>(min + static_cast<int64_t>(product >> 32));
}

float RandomSource::value() {
    // 24 random bits over 2^24 - 1 steps, so that both 0 and 1 come out.
    return static_cast<float>(NextUInt32() >> 8) / 16'777'215.0f;
}

float RandomSource::Range(float min, float max) {
    // Weighted this way the ends come out exactly.
    const float t = value();
    return (1.0f - t) * min + t * max;
}

RandomPoint3 RandomSource::insideUnitSphere() {
    while (true) {
        // Braces fix the draw order as x, y, z. Corner points of the cube are redrawn, so the
        // number of draws used varies.
        const RandomPoint3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (point.x * point.x + point.y * point.y + point.z * point.z <= 1.0f) {
            return point;
        }
    }
}

RandomPoint2 RandomSource::insideUnitCircle() {
    while (true) {
        const RandomPoint2 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (point.x * point.x + point.y * point.y <= 1.0f) {
            return point;
        }
    }
}

RandomSource& Random::Shared() {
    static RandomSource source;
    return source;
}

}  // namespace Engine
