/*
 * Computes HSL measures, random colours and brightness shifts on float channels. Hex text goes
 * through Color32Extension, which in turn calls back here for its HSL values.
 */
#include "framework/extensions/ColorExtension.h"

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "framework/extensions/Color32Extension.h"

namespace Modules::General {

using Engine::Color;
using Engine::Mathf;

Color ColorExtension::RandomColor() {
    const float r = Engine::Random::value();
    const float g = Engine::Random::value();
    const float b = Engine::Random::value();
    return {r, g, b, 1.0f};
}

Color ColorExtension::Shift(Color c, float shift) {
    // A negative shift darkens, stopping at 0.
    return {Mathf::Clamp01(c.r + shift), Mathf::Clamp01(c.g + shift), Mathf::Clamp01(c.b + shift), c.a};
}

std::string ColorExtension::ToHex(Color c) {
    return Color32Extension::ToHex(Engine::Color32(c));
}

float ColorExtension::GetBrightness(Color c) {
    return (Mathf::Max({c.r, c.g, c.b}) + Mathf::Min({c.r, c.g, c.b})) / 2.0f;
}

float ColorExtension::GetSaturation(Color c) {
    const float max = Mathf::Max({c.r, c.g, c.b});
    const float min = Mathf::Min({c.r, c.g, c.b});
    // Leaving here for greys also avoids 0 / 0 below, for black in the first quotient and for
    // white in the second.
    if (Mathf::Approximately(max, min)) {
        return 0.0f;
    }
    if ((max + min) / 2.0f <= 0.5f) {
        return (max - min) / (max + min);
    }
    // For (1, 0.5, 0.5) the lightness is 0.75, so the result is 0.5 / (2 - 1.5) = 1.
    return (max - min) / (2.0f - max - min);
}

float ColorExtension::GetHue(Color c) {
    // Past this check delta is not zero, which the divisions below need.
    if (Mathf::Approximately(c.r, c.g) && Mathf::Approximately(c.g, c.b)) {
        return 0.0f;
    }
    const float max = Mathf::Max({c.r, c.g, c.b});
    const float min = Mathf::Min({c.r, c.g, c.b});
    const float delta = max - min;
    float hue = 0.0f;
    if (Mathf::Approximately(c.r, max)) {
        hue = (c.g - c.b) / delta;
    } else if (Mathf::Approximately(c.g, max)) {
        hue = (c.b - c.r) / delta + 2.0f;
    } else if (Mathf::Approximately(c.b, max)) {
        hue = (c.r - c.g) / delta + 4.0f;
    }
    hue *= 60.0f;
    // Red with more blue than green comes out negative: (1, 0, 0.5) gives -0.5, then -30, then 330
    // degrees.
    if (hue < 0.0f) {
        hue += 360.0f;
    }
    return hue;
}

}  // namespace Modules::General
