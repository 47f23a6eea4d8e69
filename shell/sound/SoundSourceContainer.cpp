/*
 * Lends audio sources to one sound channel, follows each playback by its id and takes the source
 * back at the end. A source goes from the free list through PopFreeSource to the caller, who sets
 * it up and passes it to WatchSource. CustomUpdate collects non-looping sources that have
 * finished, while stop requests remove either kind; both routes end in RemoveEntry, which frees
 * the source and tells the manager. Fades and other timed changes are tweens that carry the
 * playback's id.
 */
#include "shell/sound/SoundSourceContainer.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "shell/sound/SoundManager.h"

namespace Modules::Sound {
namespace {

// The wrapper class's name, which names the source objects it makes.
template <class T>
constexpr std::string_view WrapperName();
template <>
constexpr std::string_view WrapperName<EngineAudioSourceWrapper>() {
    return "EngineAudioSourceWrapper";
}

// Timed actions are tagged with their playback's id, so stopping the playback finds them.
Engine::TweenId TweenIdOf(const Engine::Guid& guid) {
    return Engine::TweenId(guid.ToString());
}

}  // namespace

template <class T>
SoundSourceContainer<T>::SoundSourceContainer(Engine::Ref<Engine::Transform> sourcesParent)
    : sourcesParent(std::move(sourcesParent)) {}

// Looping sources are not swept; they stay until they are stopped. The paused set keeps a paused
// source, which is not playing either, from being taken for a finished one. Entries are gathered
// first because removing them inside the loop would change the map being walked.
template <class T>
void SoundSourceContainer<T>::CustomUpdate(float) {
    for (const auto& [guid, source] : playingSingleSources) {
        if (!source->isPlaying() && !pausedPlaybackGuids.contains(guid)) {
            sourcesToRemove.push_back({guid, source});
        }
    }
    RemoveBatch();
}

template <class T>
std::shared_ptr<IAudioSourceWrapper> SoundSourceContainer<T>::PopFreeSource(bool ignoreSourcesLimit) {
    // Looping and single playbacks share the limit: 20 looping and 5 single make 25, so the next
    // request gets null unless it ignores the limit. A source that is popped but not yet watched
    // does not count.
    if (!ignoreSourcesLimit && playingLoopSources.Count() + playingSingleSources.Count() >= SOURCES_LIMIT) {
        return nullptr;
    }
    if (freeSources.empty()) {
        // The number is the count of sources made so far, so the first object's name ends in 0.
        const std::string name = Engine::Format::Compose("{0}_AudioSource_{1:D}", WrapperName<T>(),
                                                         static_cast<int32_t>(managedSources.size()));
        const Engine::Ref<Engine::GameObject> object = Engine::GameObject::Create(name);
        Engine::Transform& transform = object->transform();
        transform.SetParent(sourcesParent.Get(), false);
        transform.SetLocalPositionAndRotation(Engine::Vector3::zero(), Engine::Quaternion::identity());
        transform.SetLocalScale(Engine::Vector3::one());
        const Engine::Ref<Engine::AudioSource> source = object->AddComponent<Engine::AudioSource>();
        // The module starts every playback itself; a reused source must not replay its last clip when
        // it is enabled again.
        source->SetPlayOnAwake(false);
        auto wrapper = std::make_shared<T>(source);
        managedSources.push_back(wrapper);
        freeSources.push_back(std::move(wrapper));
    }
    std::shared_ptr<IAudioSourceWrapper> source = std::move(freeSources.front());
    freeSources.erase(freeSources.begin());
    return source;
}

template <class T>
void SoundSourceContainer<T>::WatchSource(const Engine::Guid& playbackGuid,
                                          std::shared_ptr<IAudioSourceWrapper> source) {
    // The loop flag is read once, here, so it must be set before the source is watched;
    // CustomUpdate does not look at sources filed as looping.
    auto& watched = source->loop() ? playingLoopSources : playingSingleSources;
    watched[playbackGuid] = std::move(source);
}

template <class T>
void SoundSourceContainer<T>::SetPlaybackPauseByGuid(const Engine::Guid& guid, bool isPaused) {
    const std::shared_ptr<IAudioSourceWrapper> source = GetSourceByPlaybackGuid(guid);
    if (source == nullptr) {
        return;
    }
    // A pause request for a non-pausable source takes the other branch, which clears any paused
    // mark and resumes it, so the sweep can still collect it once it ends.
    if (isPaused && !source->isNonPausable()) {
        pausedPlaybackGuids.insert(guid);
        source->Pause();
    } else {
        pausedPlaybackGuids.erase(guid);
        source->UnPause();
    }
}

template <class T>
void SoundSourceContainer<T>::StopSoundByGuid(const Engine::Guid& guid) {
    const std::shared_ptr<IAudioSourceWrapper> source = GetSourceByPlaybackGuid(guid);
    if (source == nullptr) {
        return;
    }
    // Completed first, so that whoever waits for a fade hears of its end.
    Engine::Tweens::Kill(TweenIdOf(guid), true);
    RemoveEntry({guid, source});
    // An entry still waiting for removal must go too, or a later RemoveBatch would free the same
    // source twice.
    std::erase_if(sourcesToRemove,
                  [&guid](const AudioSourceRemoveEntry& entry) { return entry.playbackGuid == guid; });
}

template <class T>
void SoundSourceContainer<T>::RunTimed(const Engine::Guid& guid, float duration, Engine::Action<float> step,
                                       SoundCallback callback) {
    // The tween's getter and setter need common storage that outlives this call, so both lambdas
    // hold the same float.
    auto progress = std::make_shared<float>(0.0f);
    Engine::Tween::To([progress] { return *progress; },
                      [progress, step = std::move(step)](float value) {
                          *progress = value;
                          step(value);
                      },
                      1.0f, duration)
        ->SetId(TweenIdOf(guid))
        ->SetUpdate(true)
        ->OnComplete([guid, callback = std::move(callback)] {
            if (callback) {
                callback(guid);
            }
        });
}

template <class T>
void SoundSourceContainer<T>::RunActionForSoundByGuid(const Engine::Guid& guid, SoundAction action,
                                                      float duration,
                                                      SoundCallback callbackSoundActionEnded) {
    const std::shared_ptr<IAudioSourceWrapper> source = GetSourceByPlaybackGuid(guid);
    if (source == nullptr) {
        return;
    }
    // The action receives the progress from 0 to 1, not the elapsed seconds. The lambda's own
    // reference keeps the wrapper alive while the tween runs.
    RunTimed(
        guid, duration,
        [source, action = std::move(action)](float t) {
            if (action) {
                action(source, static_cast<double>(t));
            }
        },
        std::move(callbackSoundActionEnded));
}

template <class T>
void SoundSourceContainer<T>::ChangeVolumeSmoothly(const Engine::Guid& guid, float targetVolume,
                                                   float duration, SoundCallback callbackSoundVolumeChanged) {
    const std::shared_ptr<IAudioSourceWrapper> source = GetSourceByPlaybackGuid(guid);
    if (source == nullptr) {
        return;
    }
    // The start volume is captured once, so steps do not build on each other: from 0.8 to 0.2,
    // progress 0.5 gives 0.5 and progress 1 gives 0.2.
    const float start = source->volume();
    RunTimed(
        guid, duration,
        [source, start, targetVolume](float t) {
            source->SetVolume(Engine::Mathf::Lerp(start, targetVolume, t));
        },
        std::move(callbackSoundVolumeChanged));
}

template <class T>
void SoundSourceContainer<T>::FadeInSoundByGuid(const Engine::Guid& guid, float targetVolume, float duration,
                                                SoundCallback callbackSoundFinishFadeIn) {
    const std::shared_ptr<IAudioSourceWrapper> source = GetSourceByPlaybackGuid(guid);
    if (source == nullptr) {
        return;
    }
    // Silenced at once, so nothing is heard at the old volume before the tween's first step.
    source->SetVolume(0.0f);
    RunTimed(
        guid, duration,
        [source, targetVolume](float t) { source->SetVolume(Engine::Mathf::Lerp(0.0f, targetVolume, t)); },
        std::move(callbackSoundFinishFadeIn));
}

template <class T>
void SoundSourceContainer<T>::FadeOutSoundByGuid(const Engine::Guid& guid, float duration,
                                                 SoundCallback callbackSoundFinishFadeOut) {
    const std::shared_ptr<IAudioSourceWrapper> source = GetSourceByPlaybackGuid(guid);
    if (source == nullptr) {
        return;
    }
    // Reaching zero does not stop the playback: it stays watched and counts towards the limit
    // until it ends or is stopped.
    const float start = source->volume();
    RunTimed(
        guid, duration, [source, start](float t) { source->SetVolume(Engine::Mathf::Lerp(start, 0.0f, t)); },
        std::move(callbackSoundFinishFadeOut));
}

template <class T>
void SoundSourceContainer<T>::StopAllSounds() {
    for (const auto& [guid, source] : playingSingleSources) {
        sourcesToRemove.push_back({guid, source});
    }
    for (const auto& [guid, source] : playingLoopSources) {
        sourcesToRemove.push_back({guid, source});
    }
    RemoveBatch();
}

template <class T>
std::shared_ptr<IAudioSourceWrapper> SoundSourceContainer<T>::GetSourceByPlaybackGuid(
    const Engine::Guid& playbackGuid) const {
    // WatchSource files an id under one of the two maps, so the search order does not matter. The
    // id of an ended playback gives null, which the methods here treat as nothing to do.
    if (const auto* single = playingSingleSources.Find(playbackGuid)) {
        return *single;
    }
    if (const auto* looping = playingLoopSources.Find(playbackGuid)) {
        return *looping;
    }
    return nullptr;
}

template <class T>
bool SoundSourceContainer<T>::IsAnyPlaybackActive() const {
    return playingSingleSources.Count() > 0 || playingLoopSources.Count() > 0;
}

template <class T>
void SoundSourceContainer<T>::OnReturnToPool() {
    StopAllSounds();
    playingSingleSources.Clear();
    playingLoopSources.Clear();
    // Replaced rather than appended to, so each source is listed as free exactly once, even one
    // that was popped but never watched.
    freeSources = managedSources;
}

template <class T>
void SoundSourceContainer<T>::RemoveEntry(const AudioSourceRemoveEntry& entry) {
    // The entry does not say which map holds the id, so both are tried.
    playingSingleSources.Remove(entry.playbackGuid);
    playingLoopSources.Remove(entry.playbackGuid);
    pausedPlaybackGuids.erase(entry.playbackGuid);
    entry.sourceWrapper->SetIsEnabled(false);
    freeSources.push_back(entry.sourceWrapper);
    // The manager forgets the id; this channel no longer finds it, so the call does not come back here.
    if (const Engine::Ref<SoundManager> manager = SoundManager::Instance()) {
        manager->StopSound(entry.playbackGuid);
    }
}

template <class T>
void SoundSourceContainer<T>::RemoveBatch() {
    // RemoveEntry calls out to the manager, and a stop that comes back here edits sourcesToRemove;
    // the local list keeps that from disturbing the loop.
    const std::vector<AudioSourceRemoveEntry> batch = std::move(sourcesToRemove);
    sourcesToRemove.clear();
    for (const AudioSourceRemoveEntry& entry : batch) {
        RemoveEntry(entry);
    }
}

// The member bodies are in this source file and the header declares the instantiation extern, so
// this line provides the code that other files link against.
template class SoundSourceContainer<EngineAudioSourceWrapper>;

}  // namespace Modules::Sound
