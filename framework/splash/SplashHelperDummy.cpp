/*
 * Refuses the splash operations by throwing, so no call returns a size or a texture, and
 * UnloadSplash throws even for a null texture.
 */
#include "framework/splash/SplashHelperDummy.h"

#include "engine/core/Exceptions.h"

namespace Modules::General {

Engine::Vector2 SplashHelperDummy::SplashSize() const {
    throw Engine::NotImplementedException();
}

std::shared_ptr<Texture2D> SplashHelperDummy::LoadSplash() {
    throw Engine::NotImplementedException();
}

void SplashHelperDummy::UnloadSplash(const std::shared_ptr<Texture2D>& texture) {
    throw Engine::NotImplementedException();
}

}  // namespace Modules::General
