#pragma once

#include <memory>

#include "framework/services/PlatformInfo.h"
#include "host/gpgs/GpgsContracts.h"

namespace Modules::General::GooglePlayGameServices {

// The process's play-games bridge: the real wrappers in a build for the Google Play store, the no-op
// wrappers, which answer every request with nothing at once, in any other.
class GpgsManager {
public:
    // The wrappers for a store target, with the settings asset when there is one.
    GpgsManager(Tessel::AndroidTarget target,
                std::shared_ptr<Abstraction::GooglePlayGameServices::IGpgsSettings> settings);

    // Made on first use for the build's store target; lives for the process.
    [[nodiscard]] static std::shared_ptr<GpgsManager> Instance();
    // A Google Play build whose settings asset exists and enables the service.
    [[nodiscard]] static bool IsGpgsAvailable();
    [[nodiscard]] static std::shared_ptr<Abstraction::GooglePlayGameServices::ISocialGpgs> SocialGpgs();
    [[nodiscard]] static std::shared_ptr<Abstraction::GooglePlayGameServices::ILocalUserGpgs> LocalUserGpgs();
    [[nodiscard]] static std::shared_ptr<Abstraction::GooglePlayGameServices::ISavedGamesGpgs>
    SavedGamesGpgs();

    // Forgets the instance, for tests.
    static void ResetInstance();

    const std::shared_ptr<Abstraction::GooglePlayGameServices::ISocialGpgs> socialGpgs;
    const std::shared_ptr<Abstraction::GooglePlayGameServices::ILocalUserGpgs> localUserGpgs;
    const std::shared_ptr<Abstraction::GooglePlayGameServices::ISavedGamesGpgs> savedGamesGpgs;

private:
    struct Wrappers;
    static Wrappers Make(Tessel::AndroidTarget target,
                         std::shared_ptr<Abstraction::GooglePlayGameServices::IGpgsSettings> settings);
    explicit GpgsManager(Wrappers wrappers);
};

}  // namespace Modules::General::GooglePlayGameServices
