#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Guid.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "framework/assets/AssetLink.h"
#include "framework/singletons/SingletonBehaviour.h"
#include "shell/sound/ISoundSourceContainer.h"
#include "shell/sound/SoundConfig.h"
#include "shell/sound/SoundConfigsContainer.h"
#include "shell/sound/SoundsSourceController.h"

void RegisterSoundTypes();

namespace Modules::Sound {

// The sound module: finds sounds by key in per-category lists of sound templates, plays them on a music
// and a sounds channel, tracks every playback by its id, and applies the stored switches (enabled, muted,
// paused) per channel. Main thread only.
class SoundManager : public Modules::General::SingletonBehaviour<SoundManager> {
public:
    enum class MusicCategory : int32_t { None = 0, UI = 1, InGame = 2, Music = 3 };

    // The sound list of one category and the mixer group its sounds play through.
    struct SoundContainerByCategory {
        MusicCategory category = MusicCategory::None;
        Engine::Ref<SoundConfigsContainer> itemsContainer;
        Engine::Ref<Engine::AudioMixerGroup> categoryMixerGroup;
    };

    // The result of a key lookup; no config and None for a miss.
    struct SoundConfigInfo {
        Engine::Ref<SoundConfig> soundConfig;
        MusicCategory musicCategory = MusicCategory::None;
    };

    struct PlaySoundData {
        // The all-zero id when nothing plays.
        Engine::Guid soundGuid;
        MusicCategory soundCategory = MusicCategory::None;
        float initialVolume = 0.0f;
    };

    using LinksDictionary = Engine::OrderedMap<std::string, std::shared_ptr<Modules::General::AssetLink>>;

    static constexpr std::string_view MUSIC_KEY = "music_key";
    static constexpr std::string_view MUSIC_MUTED_KEY = "music_muted_key";
    static constexpr std::string_view MUSIC_PAUSED_KEY = "music_paused_key";
    static constexpr std::string_view SOUNDS_KEY = "sounds_key";
    static constexpr std::string_view SOUNDS_MUTED_KEY = "sounds_muted_key";
    static constexpr std::string_view SOUNDS_PAUSED_KEY = "sounds_paused_key";

    SoundManager() = default;

    // Each returns the playback id, or the all-zero id when nothing plays.
    Engine::Guid PlaySound(std::string_view key, bool isLooping, bool ignoreSourcesLimit);
    // Stops the music first.
    Engine::Guid PlayMusic(std::string_view key, bool isLooping);
    Engine::Guid PlayOneShot(std::string_view key, float volume);

    void StopSound(const Engine::Guid& id);
    void StopMusic();
    // Stops every source of both channels.
    void StopAllSounds();
    // Whether the id is tracked.
    bool IsPlaybackActive(const Engine::Guid& id) const;

    // Only for a tracked id.
    void PlayPauseSound(const Engine::Guid& id, bool isPause);
    void SetSoundVolume(const Engine::Guid& id, float volume);

    // Temporary muting, not stored.
    void MuteMusic(bool isMuted);
    void MuteSounds(bool isMuted);

    void SetSoundsVolumeForCategory(MusicCategory category, float volume);
    void SetSoundsPauseByCategory(MusicCategory category, bool isPaused);
    void SetSoundsMutingByCategory(MusicCategory category, bool isMuted);

    // Passed to the channel that plays the id; nothing happens for an id that is not tracked.
    void RunActionForSoundByGuid(const Engine::Guid& id, SoundAction action, float duration,
                                 SoundCallback callback);
    void ChangeVolumeSmoothly(const Engine::Guid& id, float targetVolume, float duration,
                              SoundCallback callback);
    void FadeInSoundByGuid(const Engine::Guid& id, float targetVolume, float duration,
                           SoundCallback callback);
    void FadeOutSoundByGuid(const Engine::Guid& id, float duration, SoundCallback callback);

    // Copies of the tracked lists; empty when nothing is tracked.
    std::vector<Engine::Guid> ActiveSoundsGuidsByCategory(MusicCategory category) const;
    std::vector<Engine::Guid> ActiveSoundsGuidsByKey(std::string_view key) const;

    // The config of the key's template (cached, misses included); none when no list holds it.
    Engine::Ref<SoundConfig> SoundConfigByKey(std::string_view key);
    Engine::Ref<SoundConfig> SoundConfigByKey(std::string_view key, MusicCategory& category);
    // The key's link in the first category that holds it; none and None when no list holds it.
    std::shared_ptr<Modules::General::AssetLink> AssetLinkByKey(std::string_view key,
                                                                MusicCategory& category) const;
    Engine::Ref<Engine::AudioMixerGroup> AudioMixerGroupForCategory(MusicCategory category) const;
    std::shared_ptr<IAudioSourceWrapper> GetSourceByPlaybackGuid(const Engine::Guid& id) const;

    // The stored switches; each getter reads the preferences store, every write is saved at once.
    bool IsMusicEnabled() const;
    // False stops every source of the music channel.
    void SetIsMusicEnabled(bool value);
    bool IsMusicMuted() const;
    void SetIsMusicMuted(bool value);
    bool IsMusicPaused() const;
    void SetIsMusicPaused(bool value);
    bool IsSoundsEnabled() const;
    // False stops every source of the sounds channel.
    void SetIsSoundsEnabled(bool value);
    bool IsSoundsMuted() const;
    void SetIsSoundsMuted(bool value);
    bool IsSoundsPaused() const;
    void SetIsSoundsPaused(bool value);

protected:
    void OnCreated() override;

private:
    friend void ::RegisterSoundTypes();

    enum class PlayKind { Sound, OneShot };

    PlaySoundData PlayOnController(SoundsSourceController& controller, std::string_view key, PlayKind kind,
                                   bool isLooping, bool ignoreSourcesLimit, float volume);
    void AddActiveGuid(const Engine::Guid& id, std::string_view key, MusicCategory category,
                       const Engine::Ref<SoundsSourceController>& controller, float initialVolume);
    // Sets every tracked playback of the category to its initial volume times the factor.
    void ApplyVolumeFactor(MusicCategory category, float factor);
    SoundsSourceController* ControllerOf(const Engine::Guid& id) const;
    const std::vector<MusicCategory>& EnumCategoriesArray();

    Engine::Ref<SoundsSourceController> musicController;
    Engine::Ref<SoundsSourceController> soundController;
    std::vector<SoundContainerByCategory> containers;

    Engine::OrderedMap<MusicCategory, LinksDictionary> sourceDictionaries;
    std::vector<Engine::Guid> activeSounds;
    Engine::OrderedMap<Engine::Guid, Engine::Ref<SoundsSourceController>> soundsControllersByGuid;
    Engine::OrderedMap<MusicCategory, std::vector<Engine::Guid>> activeSoundsGuidsByCategory;
    Engine::OrderedMap<std::string, std::vector<Engine::Guid>> activeSoundsGuidsByKey;
    Engine::OrderedMap<Engine::Guid, float> activeSoundsInitialVolume;
    std::vector<MusicCategory> enumCategoriesArray;
    Engine::OrderedMap<std::string, SoundConfigInfo> soundConfigCache;
    Engine::OrderedMap<MusicCategory, bool> mutedCategoriesDictionary;
    Engine::OrderedMap<MusicCategory, bool> pausedCategoriesDictionary;
};

}  // namespace Modules::Sound
