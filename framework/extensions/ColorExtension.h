#pragma once

#include <string>

#include "engine/math/Color.h"

namespace Modules::General {

// Operations on colours of four float channels (nominally 0..1); each returns a new colour.
class ColorExtension {
public:
    // r, g and b uniform in [0, 1] from the engine's seeded generator; opaque.
    static Engine::Color RandomColor();

    static constexpr Engine::Color Set(Engine::Color c, float r, float g, float b, float a) {
        return {r, g, b, a};
    }
    static constexpr Engine::Color SetR(Engine::Color c, float r) { return {r, c.g, c.b, c.a}; }
    static constexpr Engine::Color SetG(Engine::Color c, float g) { return {c.r, g, c.b, c.a}; }
    static constexpr Engine::Color SetB(Engine::Color c, float b) { return {c.r, c.g, b, c.a}; }
    static constexpr Engine::Color SetA(Engine::Color c, float a) { return {c.r, c.g, c.b, a}; }

    // Adds shift to r, g and b, each clamped into [0, 1]; alpha stays.
    static Engine::Color Shift(Engine::Color c, float shift);

    // "#RRGGBBAA" in upper case, each channel clamped into [0, 1], scaled to 255 and rounded with halves
    // to even.
    static std::string ToHex(Engine::Color c);

    // HSL lightness: (max + min) / 2 of r, g and b.
    static float GetBrightness(Engine::Color c);
    // HSL saturation; 0 for greys.
    static float GetSaturation(Engine::Color c);
    // HSL hue in degrees [0, 360); 0 for greys.
    static float GetHue(Engine::Color c);
};

}  // namespace Modules::General
