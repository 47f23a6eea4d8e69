#pragma once

#include <string>

#include "framework/services/PlatformInfo.h"
#include "framework/singletons/AssetSingleton.h"
#include "host/gpgs/GpgsContracts.h"

namespace Modules::General::GooglePlayGameServices {

// The play-games settings asset of the build.
class ZqGPGSSettings : public AssetSingleton<ZqGPGSSettings>,
                       public Abstraction::GooglePlayGameServices::IGpgsSettings {
public:
    // Enabled only in a build for the Google Play store.
    [[nodiscard]] bool IsGpgsEnabled() const override {
        return isGpgsEnabled && Tessel::PlatformInfo::AndroidTarget() == Tessel::AndroidTarget::GooglePlay;
    }
    [[nodiscard]] std::string AppId() const override { return appId; }
    [[nodiscard]] std::string WebClientId() const override { return webClientId; }

    bool isGpgsEnabled = false;
    std::string appId;
    std::string webClientId;
};

}  // namespace Modules::General::GooglePlayGameServices
