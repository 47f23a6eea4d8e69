#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Guid.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "framework/contracts/AdActionResultType.h"
#include "framework/contracts/AdModule.h"
#include "framework/contracts/IAdvertisingManager.h"

// The game's single road to sound: makes the sound module from its template, holds the game's sound
// switch (stored under "sound"), remembers the music that plays, and silences the module while a
// full-screen ad shows. Main thread only.
class SoundHelper {
public:
    static constexpr std::string_view SOUND_KEY = "sound";

    // Makes the sound module from the template (kept across scene loads), reads the stored switch and
    // follows the registered ad manager's full-screen ads.
    explicit SoundHelper(const Engine::Ref<Engine::GameObject>& soundManagerTemplate);
    ~SoundHelper();
    SoundHelper(const SoundHelper&) = delete;
    SoundHelper& operator=(const SoundHelper&) = delete;

    // Whether the sound module's singleton exists; asking does not create it.
    static bool InstanceIfExist();

    bool IsSoundEnabled() const { return isSoundEnabled; }
    // Off stops the music (also when it was off already); a change is stored without a flush.
    void SetIsSoundEnabled(bool value);

    // None while the switch is off; else the module's id, the all-zero id when nothing plays.
    std::optional<Engine::Guid> PlaySound(std::string_view soundId, bool isLooping);
    // Plays looping music while the switch is on and remembers its id.
    void PlayMusic(std::string_view musicId);
    void StopMusic();
    void StopSound(const std::optional<Engine::Guid>& soundGuid);
    // Fades the remembered music out when it still plays; it stays tracked, silent, until stopped.
    void FadeOutCurrentlyPlayingMusic(float duration);
    bool IsPlaybackActive(const Engine::Guid& id) const;

private:
    void AdvertisingManager_OnAdShow(Modules::General::Abstraction::AdModule module,
                                     Modules::General::Abstraction::AdActionResultType result);
    void AdvertisingManager_OnAdHide(Modules::General::Abstraction::AdModule module,
                                     Modules::General::Abstraction::AdActionResultType result);

    bool isSoundEnabled = true;
    std::optional<Engine::Guid> currentlyPlayingMusic;

    // The ad manager followed, and the handlers added to it (removed when this helper goes).
    std::weak_ptr<Modules::General::Abstraction::IAdvertisingManager> advertisingManager;
    Engine::EventToken adShowToken;
    Engine::EventToken adHideToken;
};
