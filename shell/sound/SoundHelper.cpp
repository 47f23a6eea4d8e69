/*
 * Passes the game's sound requests to the SoundManager singleton, which is looked up anew for each
 * request because it may not exist yet or may be gone. The helper's own switch is checked before
 * anything starts, while stopping and fading work whatever its state. The id of the last music
 * started is kept so that it can be faded or stopped later. Events of the ad manager mute and
 * unmute the module around full-screen ads.
 */
#include "shell/sound/SoundHelper.h"

#include "engine/core/Log.h"
#include "engine/resources/Instantiate.h"
#include "engine/scene/Objects.h"
#include "framework/prefs/CustomPrefs.h"
#include "framework/services/Services.h"
#include "shell/sound/SoundManager.h"

namespace {

using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;
using Modules::Sound::SoundManager;

// Other ad kinds leave the sound running.
bool IsFullScreen(AdModule module) {
    return module == AdModule::RewardedVideo || module == AdModule::Interstitial;
}

// The module made from the template; none once it has ended.
Engine::Ref<SoundManager> Manager() {
    return SoundManager::InstanceIfExist();
}

}  // namespace

SoundHelper::SoundHelper(const Engine::Ref<Engine::GameObject>& soundManagerTemplate) {
    if (soundManagerTemplate) {
        Engine::DontDestroyOnLoad(Engine::Instantiate(soundManagerTemplate));
    } else {
        Engine::Log::Error("SoundHelper: no sound-manager template is set; the game plays no sound.");
    }
    // The field starts as true, so a stored true writes nothing back. A stored false counts as a
    // change: it stops the music and is stored again.
    SetIsSoundEnabled(Modules::General::CustomPrefs::GetBool(SOUND_KEY, true));

    if (const auto manager = Modules::General::Services::AdvertisingManager()) {
        advertisingManager = manager;
        // The handlers capture this helper, so the destructor must remove them before it goes.
        adShowToken = manager->OnAdShow().Add([this](AdModule module, AdActionResultType result) {
            AdvertisingManager_OnAdShow(module, result);
        });
        adHideToken = manager->OnAdHide().Add([this](AdModule module, AdActionResultType result) {
            AdvertisingManager_OnAdHide(module, result);
        });
    }
}

SoundHelper::~SoundHelper() {
    // The weak reference gives null once the ad manager is gone, and then there is nothing to
    // remove.
    if (const auto manager = advertisingManager.lock()) {
        manager->OnAdShow().Remove(adShowToken);
        manager->OnAdHide().Remove(adHideToken);
    }
}

bool SoundHelper::InstanceIfExist() {
    return static_cast<bool>(SoundManager::InstanceIfExist());
}

void SoundHelper::SetIsSoundEnabled(bool value) {
    const bool previous = isSoundEnabled;
    isSoundEnabled = value;
    if (!value) {
        StopMusic();
    }
    if (value != previous) {
        Modules::General::CustomPrefs::SetBool(SOUND_KEY, value, false);
    }
}

std::optional<Engine::Guid> SoundHelper::PlaySound(std::string_view soundId, bool isLooping) {
    if (!isSoundEnabled) {
        return std::nullopt;
    }
    const Engine::Ref<SoundManager> manager = Manager();
    // An empty optional means that the switch is off; a missing manager gives the empty id
    // instead.
    return manager ? manager->PlaySound(soundId, isLooping, false) : Engine::Guid::Empty();
}

void SoundHelper::PlayMusic(std::string_view musicId) {
    if (!isSoundEnabled) {
        return;
    }
    if (const Engine::Ref<SoundManager> manager = Manager()) {
        currentlyPlayingMusic = manager->PlayMusic(musicId, true);
    }
}

void SoundHelper::StopMusic() {
    if (const Engine::Ref<SoundManager> manager = Manager()) {
        manager->StopMusic();
    }
    // The id is forgotten even without a manager, so that no later fade uses a stale one.
    currentlyPlayingMusic.reset();
}

void SoundHelper::StopSound(const std::optional<Engine::Guid>& soundGuid) {
    if (!soundGuid) {
        return;
    }
    const Engine::Ref<SoundManager> manager = Manager();
    if (manager && manager->IsPlaybackActive(*soundGuid)) {
        manager->StopSound(*soundGuid);
    }
    // Runs also when the playback has already ended, so the remembered music never outlives a stop
    // request for it.
    if (soundGuid == currentlyPlayingMusic) {
        currentlyPlayingMusic.reset();
    }
}

void SoundHelper::FadeOutCurrentlyPlayingMusic(float duration) {
    const Engine::Ref<SoundManager> manager = Manager();
    // The remembered id may belong to music that has ended by itself, hence the check.
    if (manager && currentlyPlayingMusic && manager->IsPlaybackActive(*currentlyPlayingMusic)) {
        manager->FadeOutSoundByGuid(*currentlyPlayingMusic, duration, {});
    }
}

bool SoundHelper::IsPlaybackActive(const Engine::Guid& id) const {
    const Engine::Ref<SoundManager> manager = Manager();
    return manager && manager->IsPlaybackActive(id);
}

void SoundHelper::AdvertisingManager_OnAdShow(AdModule module, AdActionResultType) {
    if (const Engine::Ref<SoundManager> manager = Manager(); manager && IsFullScreen(module)) {
        manager->MuteMusic(true);
        manager->MuteSounds(true);
    }
}

void SoundHelper::AdvertisingManager_OnAdHide(AdModule module, AdActionResultType) {
    if (const Engine::Ref<SoundManager> manager = Manager(); manager && IsFullScreen(module)) {
        manager->MuteMusic(false);
        manager->MuteSounds(false);
    }
}
