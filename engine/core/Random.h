#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Exceptions.h"

namespace Engine {

struct RandomPoint2 {
    float x = 0;
    float y = 0;
};

struct RandomPoint3 {
    float x = 0;
    float y = 0;
    float z = 0;
};

// A deterministic pseudo-random source: xoshiro128** (Blackman and Vigna) with its four state words
// filled from the seed by SplitMix64. The same seed gives the same sequence on every platform, so a
// headless run repeats bit for bit.
class RandomSource {
public:
    explicit RandomSource(int32_t seed = 0) { InitState(seed); }

    void InitState(int32_t seed);

    // Uniform in [min, maxExclusive); min itself when maxExclusive <= min.
    int32_t Range(int32_t min, int32_t maxExclusive);
    // Uniform between min and max, both included (the order of the two does not matter).
    float Range(float min, float max);
    // Uniform in [0, 1], both ends included.
    float value();
    // A point inside (or on) the unit sphere and the unit circle, uniform over the volume or area.
    RandomPoint3 insideUnitSphere();
    RandomPoint2 insideUnitCircle();

    // A uniformly chosen element; the list must not be empty.
    template <class T>
    const T& Element(const std::vector<T>& list) {
        if (list.empty()) {
            throw ArgumentException("Cannot choose an element of an empty list.", "list");
        }
        return list[static_cast<size_t>(Range(0, static_cast<int32_t>(list.size())))];
    }

    uint32_t NextUInt32();

private:
    std::array<uint32_t, 4> state_{};
};

// The game's one shared source (seed 0 until InitState). Main thread only.
class Random {
public:
    static void InitState(int32_t seed) { Shared().InitState(seed); }
    static int32_t Range(int32_t min, int32_t maxExclusive) { return Shared().Range(min, maxExclusive); }
    static float Range(float min, float max) { return Shared().Range(min, max); }
    static float value() { return Shared().value(); }
    static RandomPoint3 insideUnitSphere() { return Shared().insideUnitSphere(); }
    static RandomPoint2 insideUnitCircle() { return Shared().insideUnitCircle(); }
    template <class T>
    static const T& Element(const std::vector<T>& list) {
        return Shared().Element(list);
    }

    static RandomSource& Shared();
};

}  // namespace Engine
