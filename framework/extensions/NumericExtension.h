#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>

namespace Modules::General {

class NumericExtension {
public:
    // min when value < min, else max when value > max, else value: min is tested first, so it wins when
    // min > max.
    template <class T>
    static T Clamp(const T& value, const T& min, const T& max) {
        if (value < min) {
            return min;
        }
        if (max < value) {
            return max;
        }
        return value;
    }

    // The value truncated toward zero to `tail` decimal places, in single precision: 2.789 gives 2.78.
    static float Cut(float value, int32_t tail) {
        const float scale = std::pow(10.0f, static_cast<float>(tail));
        return std::trunc(value * scale) / scale;
    }

    // By the lowest bit, so that negative odd values are odd.
    template <std::integral T>
    static bool IsEven(T value) {
        return (value & 1) == 0;
    }
    template <std::integral T>
    static bool IsOdd(T value) {
        return !IsEven(value);
    }
};

}  // namespace Modules::General
