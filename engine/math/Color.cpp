/*
 * Converts colours between RGB and hue, saturation and value, and prints both colour types. Both
 * conversions split the hue circle into six sectors of one sixth each, starting at red.
 */
#include "engine/math/Color.h"

#include <ostream>

namespace Engine {

Color Color::HSVToRGB(float H, float S, float V, bool hdr) {
    const float h = Mathf::Repeat(H, 1.0f) * 6.0f;
    const int32_t sector = Mathf::FloorToInt(h);
    const float f = h - static_cast<float>(sector);
    const float p = V * (1.0f - S);
    const float q = V * (1.0f - S * f);
    const float t = V * (1.0f - S * (1.0f - f));
    Color c;
    // Repeat can round a tiny negative hue up to exactly 1, which makes the sector 6; the
    // remainder brings it back to red.
    switch (sector % 6) {
        case 0:
            c = {V, t, p};
            break;
        case 1:
            c = {q, V, p};
            break;
        case 2:
            c = {p, V, t};
            break;
        case 3:
            c = {p, q, V};
            break;
        case 4:
            c = {t, p, V};
            break;
        default:
            c = {V, p, q};
            break;
    }
    if (!hdr) {
        c = {Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b)};
    }
    return c;
}

void Color::RGBToHSV(Color rgbColor, float& H, float& S, float& V) {
    const float max = Mathf::Max({rgbColor.r, rgbColor.g, rgbColor.b});
    const float min = Mathf::Min({rgbColor.r, rgbColor.g, rgbColor.b});
    const float delta = max - min;
    V = max;
    S = max > 0.0f ? delta / max : 0.0f;
    // With equal channels no hue exists, and the divisions below would be by zero.
    if (delta <= 0.0f) {
        H = 0.0f;
        return;
    }
    float sextant;
    if (max == rgbColor.r) {
        sextant = (rgbColor.g - rgbColor.b) / delta;
    } else if (max == rgbColor.g) {
        sextant = 2.0f + (rgbColor.b - rgbColor.r) / delta;
    } else {
        sextant = 4.0f + (rgbColor.r - rgbColor.g) / delta;
    }
    H = sextant / 6.0f;
    // Red is largest and blue exceeds green: (1, 0, 0.5) gives -0.5 / 6, about -0.083, which wraps
    // to 0.917.
    if (H < 0.0f) {
        H += 1.0f;
    }
}

std::ostream& operator<<(std::ostream& out, Color c) {
    return out << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

std::ostream& operator<<(std::ostream& out, Color32 c) {
    // The int conversions make the stream print numbers; a uint8_t would come out as a character.
    return out << "RGBA(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ')';
}

}  // namespace Engine
