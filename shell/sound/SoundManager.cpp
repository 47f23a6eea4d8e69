/*
 * Starts sounds and music on two channels and keeps track of them by playback id. A play call
 * resolves its key to a template and category, starts it on the sound or music controller, and
 * records the returned id by controller, category, key and initial volume. Calls for one playback
 * find its controller through that id, and calls for a category walk a copy of its id list. The
 * stored preferences hold the lasting switches, while the two category dictionaries decide how
 * playbacks not yet started begin. OnCreated must run before the first play call, since it builds
 * the name lookup.
 */
#include "shell/sound/SoundManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/scene/GameObject.h"
#include "framework/debug/CustomDebug.h"
#include "framework/prefs/CustomPrefs.h"

namespace Modules::Sound {
namespace {

using Modules::General::CustomDebug;
using Modules::General::CustomPrefs;

// Empty text counts as blank too, because all_of is true for an empty range. The character range
// covers tab, line feed, vertical tab, form feed and carriage return.
bool IsNullOrWhiteSpace(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// Removes the first occurrence; true when there was one.
bool RemoveFirst(std::vector<Engine::Guid>& list, const Engine::Guid& id) {
    const auto found = std::find(list.begin(), list.end(), id);
    if (found == list.end()) {
        return false;
    }
    list.erase(found);
    return true;
}

float VolumeFactor(bool isMuted) {
    return isMuted ? 0.0f : 1.0f;
}

}  // namespace

void SoundManager::OnCreated() {
    SingletonBehaviour::OnCreated();

    // UI and InGame share the sounds switch, while Music has its own. None gets no entry, which
    // PlayOnController reads as neither muted nor paused.
    mutedCategoriesDictionary[MusicCategory::UI] = IsSoundsMuted();
    mutedCategoriesDictionary[MusicCategory::InGame] = IsSoundsMuted();
    mutedCategoriesDictionary[MusicCategory::Music] = IsMusicMuted();
    pausedCategoriesDictionary[MusicCategory::UI] = false;
    pausedCategoriesDictionary[MusicCategory::InGame] = false;
    pausedCategoriesDictionary[MusicCategory::Music] = false;

    // Indexes the links by name for each category. A category should appear once in the list,
    // since a later entry replaces the links of an earlier one.
    for (const SoundContainerByCategory& entry : containers) {
        LinksDictionary links;
        if (const SoundConfigsContainer* items = entry.itemsContainer.Get()) {
            for (const auto& link : items->SoundConfigsAssetsLink()) {
                // The null test must come first, as the others use the link. Within one container
                // the first link of a name wins and later duplicates are skipped.
                if (link == nullptr || !link->IsAssetExists() || link->Name().empty() ||
                    links.ContainsKey(link->Name())) {
                    continue;
                }
                links.Add(link->Name(), link);
            }
        }
        // A container that is not set still gives its category an empty dictionary.
        sourceDictionaries[entry.category] = std::move(links);
    }
}

Engine::Guid SoundManager::PlaySound(std::string_view key, bool isLooping, bool ignoreSourcesLimit) {
    if (!IsSoundsEnabled() || IsNullOrWhiteSpace(key)) {
        return Engine::Guid::Empty();
    }
    const PlaySoundData data =
        PlayOnController(*soundController, key, PlayKind::Sound, isLooping, ignoreSourcesLimit, 0.0f);
    // No check is needed for a failed start, because AddActiveGuid ignores the empty id.
    AddActiveGuid(data.soundGuid, key, data.soundCategory, soundController, data.initialVolume);
    return data.soundGuid;
}

Engine::Guid SoundManager::PlayMusic(std::string_view key, bool isLooping) {
    // Comes before the switch check, so a request made while music is disabled still ends the
    // music that was playing.
    StopMusic();
    if (!IsMusicEnabled()) {
        return Engine::Guid::Empty();
    }
    const PlaySoundData data =
        PlayOnController(*musicController, key, PlayKind::Sound, isLooping, false, 0.0f);
    AddActiveGuid(data.soundGuid, key, data.soundCategory, musicController, data.initialVolume);
    return data.soundGuid;
}

// The caller's volume is used here instead of the template's, and it is also what later volume
// changes start from.
Engine::Guid SoundManager::PlayOneShot(std::string_view key, float volume) {
    if (!IsSoundsEnabled() || IsNullOrWhiteSpace(key)) {
        return Engine::Guid::Empty();
    }
    const PlaySoundData data =
        PlayOnController(*soundController, key, PlayKind::OneShot, false, false, volume);
    AddActiveGuid(data.soundGuid, key, data.soundCategory, soundController, data.initialVolume);
    return data.soundGuid;
}

SoundManager::PlaySoundData SoundManager::PlayOnController(SoundsSourceController& controller,
                                                           std::string_view key, PlayKind kind,
                                                           bool isLooping, bool ignoreSourcesLimit,
                                                           float volume) {
    // Filled in by the config lookup, then used to pick the mute state, the pause state and the
    // mixer group.
    MusicCategory category = MusicCategory::None;
    const Engine::Ref<SoundConfig> config = SoundConfigByKey(key, category);
    if (!config) {
        CustomDebug::LogError(std::string(kind == PlayKind::OneShot ? "No one shot sound " : "No sound ") +
                              std::string(key));
        return {};
    }
    // Find gives null for a category without an entry, and that counts as not muted and not
    // paused.
    const bool* muted = mutedCategoriesDictionary.Find(category);
    const bool* paused = pausedCategoriesDictionary.Find(category);
    const bool isMuted = muted != nullptr && *muted;
    const Engine::Ref<Engine::AudioMixerGroup> mixerGroup = AudioMixerGroupForCategory(category);

    PlaySoundData data;
    data.soundCategory = category;
    if (kind == PlayKind::Sound) {
        data.soundGuid = controller.PlaySound(*config, isLooping, isMuted, ignoreSourcesLimit, mixerGroup);
        // The template's full volume is recorded even when the sound starts muted. A 0.6 sound
        // started in silence thus has 0.6 to return to when it is unmuted.
        data.initialVolume = config->Volume();
    } else {
        // A one-shot is muted by starting it at volume 0, but the requested volume is still the
        // one recorded below.
        data.soundGuid = controller.PlayOneShot(*config, isMuted ? 0.0f : volume, false, mixerGroup);
        data.initialVolume = volume;
    }
    // A paused category still starts its playback and pauses it at once, because the pause needs
    // an id. An empty id means nothing started.
    if (data.soundGuid != Engine::Guid::Empty() && paused != nullptr && *paused) {
        controller.SetPlaybackPauseByGuid(data.soundGuid, true);
    }
    return data;
}

// Files one playback in all the tracking collections. StopSound undoes these steps, so a
// collection added here needs its removal there.
void SoundManager::AddActiveGuid(const Engine::Guid& id, std::string_view key, MusicCategory category,
                                 const Engine::Ref<SoundsSourceController>& controller, float initialVolume) {
    if (id == Engine::Guid::Empty()) {
        return;
    }
    soundsControllersByGuid[id] = controller;
    activeSoundsGuidsByCategory[category].push_back(id);
    activeSoundsGuidsByKey[std::string(key)].push_back(id);
    activeSounds.push_back(id);
    activeSoundsInitialVolume[id] = initialVolume;
}

void SoundManager::StopSound(const Engine::Guid& id) {
    // An unknown or already stopped id ends here, which makes repeated stops harmless.
    const Engine::Ref<SoundsSourceController>* recorded = soundsControllersByGuid.Find(id);
    if (recorded == nullptr) {
        return;
    }
    // A copy: the channel calls back into this method, which may drop the entry meanwhile.
    const Engine::Ref<SoundsSourceController> controller = *recorded;
    if (SoundsSourceController* channel = controller.Get()) {
        channel->StopSoundByGuid(id);
    }
    // If the channel's call back has already removed this id, the steps below find nothing more to
    // remove.
    RemoveFirst(activeSounds, id);
    soundsControllersByGuid.Remove(id);

    // An id is filed under one category only, so the search ends at the first hit. Its initial
    // volume is dropped along with it.
    for (const MusicCategory category : EnumCategoriesArray()) {
        std::vector<Engine::Guid>* ids = activeSoundsGuidsByCategory.Find(category);
        if (ids != nullptr && RemoveFirst(*ids, id)) {
            activeSoundsInitialVolume.Remove(id);
            break;
        }
    }
    // The keys are copied first since the loop changes the lists (clang 14 cannot compile the map's key
    // view over libstdc++ 12, so they are gathered by hand).
    std::vector<std::string> keys;
    keys.reserve(static_cast<size_t>(activeSoundsGuidsByKey.Count()));
    for (const auto& entry : activeSoundsGuidsByKey) {
        keys.push_back(entry.first);
    }
    // The list is looked up again by key on each pass, and a key whose list becomes empty stays in
    // the map.
    for (const std::string& key : keys) {
        std::vector<Engine::Guid>* ids = activeSoundsGuidsByKey.Find(key);
        if (ids != nullptr && RemoveFirst(*ids, id)) {
            break;
        }
    }
}

void SoundManager::StopMusic() {
    // The loop runs over a copy, since StopSound erases from the stored list. It goes by category,
    // so it also ends a Music template that was started through PlaySound.
    for (const Engine::Guid& id : ActiveSoundsGuidsByCategory(MusicCategory::Music)) {
        StopSound(id);
    }
}

// Works on whole channels instead of ids, whatever the category. A channel that is not set is
// skipped.
void SoundManager::StopAllSounds() {
    if (SoundsSourceController* channel = musicController.Get()) {
        channel->StopAllSounds();
    }
    if (SoundsSourceController* channel = soundController.Get()) {
        channel->StopAllSounds();
    }
}

// Active means recorded, not audible: muting or pausing a playback does not remove its record
// here.
bool SoundManager::IsPlaybackActive(const Engine::Guid& id) const {
    return soundsControllersByGuid.ContainsKey(id);
}

// Gives null for an unknown id as well as for an empty controller reference, so the methods built
// on it quietly ignore playbacks that have ended.
SoundsSourceController* SoundManager::ControllerOf(const Engine::Guid& id) const {
    const Engine::Ref<SoundsSourceController>* recorded = soundsControllersByGuid.Find(id);
    return recorded != nullptr ? recorded->Get() : nullptr;
}

void SoundManager::PlayPauseSound(const Engine::Guid& id, bool isPause) {
    if (SoundsSourceController* channel = ControllerOf(id)) {
        channel->SetPlaybackPauseByGuid(id, isPause);
    }
}

// The recorded initial volume stays as it was. If a playback started at 0.8 is set to 0.3, the
// next volume factor of 1 brings it back to 0.8.
void SoundManager::SetSoundVolume(const Engine::Guid& id, float volume) {
    if (SoundsSourceController* channel = ControllerOf(id)) {
        channel->SetPlaybackVolume(id, volume);
    }
}

void SoundManager::ApplyVolumeFactor(MusicCategory category, float factor) {
    for (const Engine::Guid& id : ActiveSoundsGuidsByCategory(category)) {
        const float* initial = activeSoundsInitialVolume.Find(id);
        // The factor multiplies the initial volume, not the current one, so repeated calls do not
        // add up: 0.8 with factor 0.5 gives 0.4 each time. A playback without a record counts as
        // 1.
        SetSoundVolume(id, (initial != nullptr ? *initial : 1.0f) * factor);
    }
}

// Acts on the playing music without touching the stored mute preference, so it suits short
// silences such as a full-screen ad.
void SoundManager::MuteMusic(bool isMuted) {
    if (IsMusicEnabled()) {
        ApplyVolumeFactor(MusicCategory::Music, VolumeFactor(isMuted));
    }
}

void SoundManager::MuteSounds(bool isMuted) {
    if (!IsSoundsEnabled()) {
        return;
    }
    ApplyVolumeFactor(MusicCategory::InGame, VolumeFactor(isMuted));
    ApplyVolumeFactor(MusicCategory::UI, VolumeFactor(isMuted));
    // The factors above reach only playbacks already running; these entries make sounds started
    // from now on follow the same state. The stored preference is not changed.
    mutedCategoriesDictionary[MusicCategory::InGame] = isMuted;
    mutedCategoriesDictionary[MusicCategory::UI] = isMuted;
}

// The volume is a factor on each playback's initial volume: 0.5 turns a 0.6 sound down to 0.3.
// Playbacks started later are not affected.
void SoundManager::SetSoundsVolumeForCategory(MusicCategory category, float volume) {
    ApplyVolumeFactor(category, volume);
}

void SoundManager::SetSoundsPauseByCategory(MusicCategory category, bool isPaused) {
    for (const Engine::Guid& id : ActiveSoundsGuidsByCategory(category)) {
        PlayPauseSound(id, isPaused);
    }
    // Remembered so that PlayOnController also pauses playbacks started while the category is
    // paused.
    pausedCategoriesDictionary[category] = isPaused;
}

void SoundManager::SetSoundsMutingByCategory(MusicCategory category, bool isMuted) {
    for (const Engine::Guid& id : ActiveSoundsGuidsByCategory(category)) {
        PlayPauseSound(id, isMuted);
    }
    mutedCategoriesDictionary[category] = isMuted;
}

// For an id without a controller this and the following timed calls do nothing, and the callback
// is not called from here either.
void SoundManager::RunActionForSoundByGuid(const Engine::Guid& id, SoundAction action, float duration,
                                           SoundCallback callback) {
    if (SoundsSourceController* channel = ControllerOf(id)) {
        channel->RunActionForSoundByGuid(id, std::move(action), duration, std::move(callback));
    }
}

void SoundManager::ChangeVolumeSmoothly(const Engine::Guid& id, float targetVolume, float duration,
                                        SoundCallback callback) {
    if (SoundsSourceController* channel = ControllerOf(id)) {
        channel->ChangeVolumeSmoothly(id, targetVolume, duration, std::move(callback));
    }
}

// The target does not replace the recorded initial volume, so a later mute and unmute returns to
// the recorded one.
void SoundManager::FadeInSoundByGuid(const Engine::Guid& id, float targetVolume, float duration,
                                     SoundCallback callback) {
    if (SoundsSourceController* channel = ControllerOf(id)) {
        channel->FadeInSoundByGuid(id, targetVolume, duration, std::move(callback));
    }
}

// The id's record is not removed here; a caller that wants the playback gone at the end must stop
// it.
void SoundManager::FadeOutSoundByGuid(const Engine::Guid& id, float duration, SoundCallback callback) {
    if (SoundsSourceController* channel = ControllerOf(id)) {
        channel->FadeOutSoundByGuid(id, duration, std::move(callback));
    }
}

// Returns a copy so that callers can stop playbacks while they walk the ids. A category that has
// had no playback gives an empty list.
std::vector<Engine::Guid> SoundManager::ActiveSoundsGuidsByCategory(MusicCategory category) const {
    const std::vector<Engine::Guid>* ids = activeSoundsGuidsByCategory.Find(category);
    return ids != nullptr ? *ids : std::vector<Engine::Guid>{};
}

std::vector<Engine::Guid> SoundManager::ActiveSoundsGuidsByKey(std::string_view key) const {
    const std::vector<Engine::Guid>* ids = activeSoundsGuidsByKey.Find(std::string(key));
    return ids != nullptr ? *ids : std::vector<Engine::Guid>{};
}

Engine::Ref<SoundConfig> SoundManager::SoundConfigByKey(std::string_view key) {
    MusicCategory category = MusicCategory::None;
    return SoundConfigByKey(key, category);
}

Engine::Ref<SoundConfig> SoundManager::SoundConfigByKey(std::string_view key, MusicCategory& category) {
    const std::string name(key);
    // Misses are cached as well, so a key that once failed gives the cached null config without
    // another search.
    if (const SoundConfigInfo* cached = soundConfigCache.Find(name)) {
        category = cached->musicCategory;
        return cached->soundConfig;
    }
    SoundConfigInfo info;
    MusicCategory found = MusicCategory::None;
    if (const auto link = AssetLinkByKey(key, found)) {
        // The cast gives null when the asset did not load or is no game object, and the config
        // then stays null.
        if (const auto object = std::dynamic_pointer_cast<Engine::GameObject>(link->GetAsset())) {
            info.soundConfig = object->GetComponent<SoundConfig>();
        }
    }
    // The found category is kept only together with a config; a link without one leaves the
    // default category.
    if (info.soundConfig) {
        info.musicCategory = found;
    }
    soundConfigCache[name] = info;
    category = info.musicCategory;
    return info.soundConfig;
}

std::shared_ptr<Modules::General::AssetLink> SoundManager::AssetLinkByKey(std::string_view key,
                                                                          MusicCategory& category) const {
    const std::string name(key);
    // If two categories hold the same name, the one met first in the dictionary's order wins.
    for (const auto& [each, links] : sourceDictionaries) {
        if (const auto* link = links.Find(name)) {
            category = each;
            return *link;
        }
    }
    category = MusicCategory::None;
    return nullptr;
}

// The first entry of the category decides; a category without an entry gives a null group.
Engine::Ref<Engine::AudioMixerGroup> SoundManager::AudioMixerGroupForCategory(MusicCategory category) const {
    for (const SoundContainerByCategory& entry : containers) {
        if (entry.category == category) {
            return entry.categoryMixerGroup;
        }
    }
    return {};
}

std::shared_ptr<IAudioSourceWrapper> SoundManager::GetSourceByPlaybackGuid(const Engine::Guid& id) const {
    const SoundsSourceController* channel = ControllerOf(id);
    return channel != nullptr ? channel->GetSourceByPlaybackGuid(id) : nullptr;
}

// Built at the first call and reused after that. StopSound walks this list, so a new category must
// be added here or its ids and initial volumes would stay recorded after a stop.
const std::vector<SoundManager::MusicCategory>& SoundManager::EnumCategoriesArray() {
    if (enumCategoriesArray.empty()) {
        enumCategoriesArray = {MusicCategory::None, MusicCategory::UI, MusicCategory::InGame,
                               MusicCategory::Music};
    }
    return enumCategoriesArray;
}

// Read from the preferences on each call and true until something is stored, so no cached copy has
// to be kept in step.
bool SoundManager::IsMusicEnabled() const {
    return CustomPrefs::GetBool(MUSIC_KEY, true);
}

void SoundManager::SetIsMusicEnabled(bool value) {
    CustomPrefs::SetBool(MUSIC_KEY, value, true);
    // Turning music off stops the channel at once; turning it on starts nothing, and the next
    // PlayMusic call is needed.
    if (!value) {
        musicController->StopAllSounds();
    }
}

bool SoundManager::IsMusicMuted() const {
    return CustomPrefs::GetBool(MUSIC_MUTED_KEY, false);
}

void SoundManager::SetIsMusicMuted(bool value) {
    // An unchanged value is neither stored again nor applied again to the running playbacks.
    if (IsMusicMuted() == value) {
        return;
    }
    CustomPrefs::SetBool(MUSIC_MUTED_KEY, value, true);
    ApplyVolumeFactor(MusicCategory::Music, VolumeFactor(value));
}

bool SoundManager::IsMusicPaused() const {
    return CustomPrefs::GetBool(MUSIC_PAUSED_KEY, false);
}

void SoundManager::SetIsMusicPaused(bool value) {
    if (IsMusicPaused() == value) {
        return;
    }
    CustomPrefs::SetBool(MUSIC_PAUSED_KEY, value, true);
    // Pauses or resumes the running music and also sets how music started later begins.
    SetSoundsPauseByCategory(MusicCategory::Music, value);
}

bool SoundManager::IsSoundsEnabled() const {
    return CustomPrefs::GetBool(SOUNDS_KEY, true);
}

void SoundManager::SetIsSoundsEnabled(bool value) {
    CustomPrefs::SetBool(SOUNDS_KEY, value, true);
    // Only the sound channel is stopped here; the music channel has its own switch.
    if (!value) {
        soundController->StopAllSounds();
    }
}

bool SoundManager::IsSoundsMuted() const {
    return CustomPrefs::GetBool(SOUNDS_MUTED_KEY, false);
}

void SoundManager::SetIsSoundsMuted(bool value) {
    if (IsSoundsMuted() == value) {
        return;
    }
    CustomPrefs::SetBool(SOUNDS_MUTED_KEY, value, true);
    // Running playbacks of both sound categories are changed first, then the dictionary entries
    // are set for those still to start.
    ApplyVolumeFactor(MusicCategory::InGame, VolumeFactor(value));
    ApplyVolumeFactor(MusicCategory::UI, VolumeFactor(value));
    mutedCategoriesDictionary[MusicCategory::InGame] = value;
    mutedCategoriesDictionary[MusicCategory::UI] = value;
}

bool SoundManager::IsSoundsPaused() const {
    return CustomPrefs::GetBool(SOUNDS_PAUSED_KEY, false);
}

void SoundManager::SetIsSoundsPaused(bool value) {
    if (IsSoundsPaused() == value) {
        return;
    }
    CustomPrefs::SetBool(SOUNDS_PAUSED_KEY, value, true);
    // Applies to InGame alone; UI sounds go on playing.
    SetSoundsPauseByCategory(MusicCategory::InGame, value);
}

}  // namespace Modules::Sound
