#pragma once

#include <memory>

#include "engine/core/Action.h"
#include "engine/core/Guid.h"
#include "shell/sound/IAudioSourceWrapper.h"

namespace Modules::Sound {

// A step of a timed action on a playback's source: the source and the progress from 0 to 1.
using SoundAction = Engine::Action<std::shared_ptr<IAudioSourceWrapper>, double>;
// Called with the playback id when a timed action completes.
using SoundCallback = Engine::Action<Engine::Guid>;

// The pool of audio sources behind one sound channel, and the playbacks it watches by playback id.
class ISoundSourceContainer {
public:
    virtual ~ISoundSourceContainer() = default;

    // The per-frame sweep of finished playbacks.
    virtual void CustomUpdate(float deltaTime) = 0;
    // A free source, made when none is free; none when the pool is full and the limit is not ignored.
    virtual std::shared_ptr<IAudioSourceWrapper> PopFreeSource(bool ignoreSourcesLimit) = 0;
    virtual void WatchSource(const Engine::Guid& playbackGuid,
                             std::shared_ptr<IAudioSourceWrapper> source) = 0;
    virtual void SetPlaybackPauseByGuid(const Engine::Guid& guid, bool isPaused) = 0;
    virtual void StopSoundByGuid(const Engine::Guid& guid) = 0;
    virtual void RunActionForSoundByGuid(const Engine::Guid& guid, SoundAction action, float duration,
                                         SoundCallback callbackSoundActionEnded) = 0;
    virtual void ChangeVolumeSmoothly(const Engine::Guid& guid, float targetVolume, float duration,
                                      SoundCallback callbackSoundVolumeChanged) = 0;
    virtual void FadeInSoundByGuid(const Engine::Guid& guid, float targetVolume, float duration,
                                   SoundCallback callbackSoundFinishFadeIn) = 0;
    virtual void FadeOutSoundByGuid(const Engine::Guid& guid, float duration,
                                    SoundCallback callbackSoundFinishFadeOut) = 0;
    virtual void StopAllSounds() = 0;
    virtual std::shared_ptr<IAudioSourceWrapper> GetSourceByPlaybackGuid(
        const Engine::Guid& playbackGuid) const = 0;
    virtual bool IsAnyPlaybackActive() const = 0;
    virtual void OnReturnToPool() = 0;
};

}  // namespace Modules::Sound
