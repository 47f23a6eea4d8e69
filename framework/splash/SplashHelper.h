#pragma once

#include <memory>

#include "framework/splash/ISplashHelper.h"

namespace Modules::General {

// The splash helper of the platform the game runs on: every operation goes to a SplashHelperAndroid made
// on first use. Main thread only.
class SplashHelper : public ISplashHelper {
public:
    [[nodiscard]] Engine::Vector2 SplashSize() const override;
    [[nodiscard]] std::shared_ptr<Texture2D> LoadSplash() override;
    void UnloadSplash(const std::shared_ptr<Texture2D>& texture) override;

private:
    ISplashHelper& Implementor() const;

    mutable std::unique_ptr<ISplashHelper> splashHelperImplementor;
};

}  // namespace Modules::General
