#pragma once

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/resources/GraphicAssets.h"

namespace Modules::General {

// The splash and the sharing calls hand over the engine's textures.
using Engine::Texture2D;
using Engine::TextureWrapMode;

// The static splash image the engine shows while the app starts, and the size it is drawn at, so that the
// loader screen can go on with the same picture.
class ISplashHelper {
public:
    virtual ~ISplashHelper() = default;

    // The on-screen size of the loaded image in pixels; (0, 0) until one was loaded.
    [[nodiscard]] virtual Engine::Vector2 SplashSize() const = 0;
    // The image as a texture, or none when it cannot be read.
    [[nodiscard]] virtual std::shared_ptr<Texture2D> LoadSplash() = 0;
    virtual void UnloadSplash(const std::shared_ptr<Texture2D>& texture) = 0;
};

}  // namespace Modules::General
