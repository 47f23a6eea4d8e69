#pragma once

#include "framework/splash/ISplashHelper.h"

namespace Modules::General {

// A splash helper for platforms without a static splash image: every operation is
// NotImplementedException.
class SplashHelperDummy : public ISplashHelper {
public:
    [[nodiscard]] Engine::Vector2 SplashSize() const override;
    [[nodiscard]] std::shared_ptr<Texture2D> LoadSplash() override;
    void UnloadSplash(const std::shared_ptr<Texture2D>& texture) override;
};

}  // namespace Modules::General
