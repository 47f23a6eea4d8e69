#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Color.h"

namespace Modules::General {

// Operations on colours of four 8-bit channels; each returns a new colour.
class Color32Extension {
public:
    using Color32 = Engine::Color32;

    // r, g and b uniform in 0..255 from the engine's seeded generator; opaque.
    static Color32 RandomColor();

    static constexpr Color32 Set(Color32 c, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        return {r, g, b, a};
    }
    static constexpr Color32 SetR(Color32 c, uint8_t r) { return {r, c.g, c.b, c.a}; }
    static constexpr Color32 SetG(Color32 c, uint8_t g) { return {c.r, g, c.b, c.a}; }
    static constexpr Color32 SetB(Color32 c, uint8_t b) { return {c.r, c.g, b, c.a}; }
    static constexpr Color32 SetA(Color32 c, uint8_t a) { return {c.r, c.g, c.b, a}; }

    // 0xAARRGGBB.
    static constexpr uint32_t ToUInt(Color32 color) {
        return static_cast<uint32_t>(color.a) << 24 | static_cast<uint32_t>(color.r) << 16 |
               static_cast<uint32_t>(color.g) << 8 | static_cast<uint32_t>(color.b);
    }
    static constexpr int32_t ToInt(Color32 color) { return static_cast<int32_t>(ToUInt(color)); }
    // The colour of a 0xAARRGGBB value.
    static constexpr Color32 ToColor32(uint32_t value) {
        return {static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
                static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 24)};
    }
    static constexpr Color32 ToColor32(int32_t value) { return ToColor32(static_cast<uint32_t>(value)); }

    // The ColorExtension values of the colour with each channel divided by 255.
    static float GetBrightness(Color32 color);
    static float GetHue(Color32 color);
    static float GetSaturation(Color32 color);

    // Lightens r, g and b by shift, each stopping at 255; alpha stays.
    static constexpr Color32 Shift(Color32 c, uint8_t shift) {
        return {Lighten(c.r, shift), Lighten(c.g, shift), Lighten(c.b, shift), c.a};
    }

    // "#RRGGBBAA" in upper case.
    static std::string ToHex(Color32 c);

private:
    static constexpr uint8_t Lighten(uint8_t channel, uint8_t shift) {
        return static_cast<uint8_t>(channel + shift > 255 ? 255 : channel + shift);
    }
};

}  // namespace Modules::General
