/*
 * Forwards the splash calls to one platform helper that the first call creates and later calls
 * reuse, so the size recorded by a load is still there when SplashSize asks for it.
 */
#include "framework/splash/SplashHelper.h"

#include "framework/splash/SplashHelperAndroid.h"

namespace Modules::General {

ISplashHelper& SplashHelper::Implementor() const {
    if (splashHelperImplementor == nullptr) {
        splashHelperImplementor = std::make_unique<SplashHelperAndroid>();
    }
    return *splashHelperImplementor;
}

Engine::Vector2 SplashHelper::SplashSize() const {
    return Implementor().SplashSize();
}

std::shared_ptr<Texture2D> SplashHelper::LoadSplash() {
    return Implementor().LoadSplash();
}

void SplashHelper::UnloadSplash(const std::shared_ptr<Texture2D>& texture) {
    Implementor().UnloadSplash(texture);
}

}  // namespace Modules::General
