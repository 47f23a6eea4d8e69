/*
 * Turns an image size and a splash mode into a drawn size by dividing both sides by one ratio,
 * which keeps the proportions.
 */
#include "framework/splash/SplashHelperUtility.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/runtime/Screen.h"

namespace Modules::General {

Engine::Vector2 SplashHelperUtility::CalculateSplashSize(Engine::Vector2 textureSize, int32_t splashType) {
    const float widthRatio = textureSize.x / static_cast<float>(Engine::Screen::width());
    const float heightRatio = textureSize.y / static_cast<float>(Engine::Screen::height());
    float ratio = 0.0f;
    // A 2000 by 1000 image on a 1000 by 1000 screen has the ratios 2 and 1: modes 0 and 1 divide
    // by 2 and give 1000 by 500, mode 2 divides by 1 and overflows the width.
    switch (splashType) {
        case 0:
            ratio = std::max({widthRatio, heightRatio, 1.0f});
            break;
        case 1:
            ratio = std::max(widthRatio, heightRatio);
            break;
        case 2:
            ratio = std::min(widthRatio, heightRatio);
            break;
        default:
            throw Engine::NotImplementedException(
                Engine::Format::Compose("Splash type with value {0} not implemented!", splashType));
    }
    return {textureSize.x / ratio, textureSize.y / ratio};
}

}  // namespace Modules::General
