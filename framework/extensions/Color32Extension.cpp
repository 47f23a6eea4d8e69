/*
 * Draws random byte colours, formats them as hex text and hands the HSL measures to
 * ColorExtension, so the formulas exist once, in float form.
 */
#include "framework/extensions/Color32Extension.h"

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "framework/extensions/ColorExtension.h"

namespace Modules::General {

Engine::Color32 Color32Extension::RandomColor() {
    // The upper bound is exclusive, so 256 is what lets a channel reach 255.
    const auto r = static_cast<uint8_t>(Engine::Random::Range(0, 256));
    const auto g = static_cast<uint8_t>(Engine::Random::Range(0, 256));
    const auto b = static_cast<uint8_t>(Engine::Random::Range(0, 256));
    return {r, g, b, 255};
}

float Color32Extension::GetBrightness(Color32 color) {
    return ColorExtension::GetBrightness(color);
}

float Color32Extension::GetHue(Color32 color) {
    return ColorExtension::GetHue(color);
}

float Color32Extension::GetSaturation(Color32 color) {
    return ColorExtension::GetSaturation(color);
}

std::string Color32Extension::ToHex(Color32 c) {
    // X2 pads each channel to two digits: (255, 128, 0, 255) gives #FF8000FF.
    return Engine::Format::Compose(Engine::Culture::Invariant(), "#{0:X2}{1:X2}{2:X2}{3:X2}", c.r, c.g, c.b,
                                   c.a);
}

}  // namespace Modules::General
