#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "shell/sound/EngineAudioSourceWrapper.h"
#include "shell/sound/ISoundSourceContainer.h"

namespace Modules::Sound {

// The source pool of one channel. Sources are made on demand under sourcesParent, never destroyed, and
// reused first in, first out; a free source is disabled. T is the source wrapper; EngineAudioSourceWrapper
// is the only one supported (the template is instantiated for it alone). Watched playbacks are kept in
// the order they started, so that sweeps and stops run in a repeatable order.
template <class T>
class SoundSourceContainer final : public ISoundSourceContainer {
public:
    // The number of watched playbacks at which new sources are refused.
    static constexpr int32_t SOURCES_LIMIT = 25;

    explicit SoundSourceContainer(Engine::Ref<Engine::Transform> sourcesParent);

    void CustomUpdate(float deltaTime) override;
    std::shared_ptr<IAudioSourceWrapper> PopFreeSource(bool ignoreSourcesLimit) override;
    void WatchSource(const Engine::Guid& playbackGuid, std::shared_ptr<IAudioSourceWrapper> source) override;
    void SetPlaybackPauseByGuid(const Engine::Guid& guid, bool isPaused) override;
    void StopSoundByGuid(const Engine::Guid& guid) override;
    void RunActionForSoundByGuid(const Engine::Guid& guid, SoundAction action, float duration,
                                 SoundCallback callbackSoundActionEnded) override;
    void ChangeVolumeSmoothly(const Engine::Guid& guid, float targetVolume, float duration,
                              SoundCallback callbackSoundVolumeChanged) override;
    void FadeInSoundByGuid(const Engine::Guid& guid, float targetVolume, float duration,
                           SoundCallback callbackSoundFinishFadeIn) override;
    void FadeOutSoundByGuid(const Engine::Guid& guid, float duration,
                            SoundCallback callbackSoundFinishFadeOut) override;
    void StopAllSounds() override;
    std::shared_ptr<IAudioSourceWrapper> GetSourceByPlaybackGuid(
        const Engine::Guid& playbackGuid) const override;
    bool IsAnyPlaybackActive() const override;
    void OnReturnToPool() override;

private:
    struct AudioSourceRemoveEntry {
        Engine::Guid playbackGuid;
        std::shared_ptr<IAudioSourceWrapper> sourceWrapper;
    };

    // Forgets the playback, frees its source and lets the manager forget the id.
    void RemoveEntry(const AudioSourceRemoveEntry& entry);
    void RemoveBatch();
    // A tween of progress 0 to 1 over unscaled time, tagged with the playback id.
    void RunTimed(const Engine::Guid& guid, float duration, Engine::Action<float> step,
                  SoundCallback callback);

    Engine::Ref<Engine::Transform> sourcesParent;
    std::vector<std::shared_ptr<IAudioSourceWrapper>> managedSources;
    std::vector<std::shared_ptr<IAudioSourceWrapper>> freeSources;
    Engine::OrderedMap<Engine::Guid, std::shared_ptr<IAudioSourceWrapper>> playingSingleSources;
    Engine::OrderedMap<Engine::Guid, std::shared_ptr<IAudioSourceWrapper>> playingLoopSources;
    std::vector<AudioSourceRemoveEntry> sourcesToRemove;
    std::unordered_set<Engine::Guid> pausedPlaybackGuids;
};

extern template class SoundSourceContainer<EngineAudioSourceWrapper>;

}  // namespace Modules::Sound
