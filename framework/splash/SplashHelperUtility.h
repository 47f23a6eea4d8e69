#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"

namespace Modules::General {

class SplashHelperUtility {
public:
    SplashHelperUtility() = delete;

    // The size at which the engine draws a splash image of textureSize pixels on the current screen, by
    // the splash mode: 0 shrinks an image larger than the screen to fit and never enlarges, 1 fits it
    // inside the screen, 2 makes it cover the screen. Another mode is NotImplementedException.
    [[nodiscard]] static Engine::Vector2 CalculateSplashSize(Engine::Vector2 textureSize, int32_t splashType);
};

}  // namespace Modules::General
