/*
 * Picks one set of play-games wrappers for the process and hands it out. Make chooses between the
 * real and the dummy set by the store target alone. The static accessors all go through Instance,
 * which builds the manager on first use under a mutex and returns the same one until ResetInstance
 * drops it.
 */
#include "host/gpgs/GpgsManager.h"

#include <mutex>

#include "host/gpgs/LocalUserGpgs.h"
#include "host/gpgs/SavedGamesGpgs.h"
#include "host/gpgs/SocialGpgs.h"
#include "host/gpgs/ZqGPGSSettings.h"

namespace Modules::General::GooglePlayGameServices {
namespace {

using namespace Abstraction::GooglePlayGameServices;

bool IsGooglePlay(Tessel::AndroidTarget target) {
    return target == Tessel::AndroidTarget::GooglePlay;
}

}  // namespace

// Carries all three wrappers out of Make in one value, so the public constructor can delegate and
// the const members can still be set in an initializer list.
struct GpgsManager::Wrappers {
    std::shared_ptr<ILocalUserGpgs> localUser;
    std::shared_ptr<ISocialGpgs> social;
    std::shared_ptr<ISavedGamesGpgs> savedGames;
};

GpgsManager::Wrappers GpgsManager::Make(Tessel::AndroidTarget target,
                                        std::shared_ptr<IGpgsSettings> settings) {
    if (!IsGooglePlay(target)) {
        return {std::make_shared<LocalUserGpgsDummy>(), std::make_shared<SocialGpgsDummy>(),
                std::make_shared<SavedGamesGpgsDummy>()};
    }
    // The order matters: the platform takes the local user and the saved games take the platform.
    // The word `class` is needed because the plain names find the static accessors here.
    auto localUser = std::make_shared<class LocalUserGpgs>();
    auto social = std::make_shared<class SocialGpgs>(localUser, std::move(settings));
    auto savedGames = std::make_shared<class SavedGamesGpgs>(social);
    return {std::move(localUser), std::move(social), std::move(savedGames)};
}

namespace {

struct Singleton {
    std::mutex mutex;
    std::shared_ptr<GpgsManager> instance;
};

Singleton& TheSingleton() {
    static Singleton singleton;
    return singleton;
}

}  // namespace

GpgsManager::GpgsManager(Tessel::AndroidTarget target, std::shared_ptr<IGpgsSettings> settings)
    : GpgsManager(Make(target, std::move(settings))) {}

GpgsManager::GpgsManager(Wrappers wrappers)
    : socialGpgs(std::move(wrappers.social)),
      localUserGpgs(std::move(wrappers.localUser)),
      savedGamesGpgs(std::move(wrappers.savedGames)) {}

std::shared_ptr<GpgsManager> GpgsManager::Instance() {
    Singleton& singleton = TheSingleton();
    // Held while the manager is built, so threads racing for the first use get one manager. The
    // mutex is not recursive, so nothing run by that construction may call Instance.
    std::lock_guard lock(singleton.mutex);
    if (!singleton.instance) {
        const Tessel::AndroidTarget target = Tessel::PlatformInfo::AndroidTarget();
        // The choice looks only at the store target, not at whether the settings enable the service.
        std::shared_ptr<IGpgsSettings> settings;
        if (IsGooglePlay(target) && ZqGPGSSettings::DoesInstanceExist()) {
            settings = ZqGPGSSettings::Instance();
        }
        singleton.instance = std::make_shared<GpgsManager>(target, std::move(settings));
    }
    return singleton.instance;
}

bool GpgsManager::IsGpgsAvailable() {
    return IsGooglePlay(Tessel::PlatformInfo::AndroidTarget()) && ZqGPGSSettings::DoesInstanceExist() &&
           ZqGPGSSettings::Instance()->isGpgsEnabled;
}

std::shared_ptr<ISocialGpgs> GpgsManager::SocialGpgs() {
    return Instance()->socialGpgs;
}

std::shared_ptr<ILocalUserGpgs> GpgsManager::LocalUserGpgs() {
    return Instance()->localUserGpgs;
}

std::shared_ptr<ISavedGamesGpgs> GpgsManager::SavedGamesGpgs() {
    return Instance()->savedGamesGpgs;
}

// Callers that hold the old manager or its wrappers keep them alive; the next Instance call reads
// the target and settings again.
void GpgsManager::ResetInstance() {
    Singleton& singleton = TheSingleton();
    std::lock_guard lock(singleton.mutex);
    singleton.instance.reset();
}

}  // namespace Modules::General::GooglePlayGameServices
