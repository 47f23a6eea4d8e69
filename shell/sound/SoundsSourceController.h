#pragma once

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Guid.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "shell/sound/ISoundSourceContainer.h"

namespace Modules::Sound {

class SoundConfig;

// One sound channel: plays sound configs on the sources of its pool, which it creates under its own
// transform when its object is created and sweeps every frame.
class SoundsSourceController : public Engine::Behaviour {
public:
    SoundsSourceController() = default;

    // The all-zero id when the pool gives no source.
    Engine::Guid PlaySound(const SoundConfig& config, bool isLooping, bool isMuted, bool ignoreSourcesLimit,
                           const Engine::Ref<Engine::AudioMixerGroup>& mixerGroup);
    Engine::Guid PlayOneShot(const SoundConfig& config, float volume, bool ignoreSourcesLimit,
                             const Engine::Ref<Engine::AudioMixerGroup>& mixerGroup);
    bool IsAnyPlaybackActive() const;

    void StopSoundByGuid(const Engine::Guid& guid);
    void SetPlaybackPauseByGuid(const Engine::Guid& guid, bool isPaused);
    // Sets the volume of the id's source.
    void SetPlaybackVolume(const Engine::Guid& guid, float volume);
    void RunActionForSoundByGuid(const Engine::Guid& guid, SoundAction action, float duration,
                                 SoundCallback callback);
    void ChangeVolumeSmoothly(const Engine::Guid& guid, float targetVolume, float duration,
                              SoundCallback callback);
    void FadeInSoundByGuid(const Engine::Guid& guid, float targetVolume, float duration,
                           SoundCallback callback);
    void FadeOutSoundByGuid(const Engine::Guid& guid, float duration, SoundCallback callback);
    std::shared_ptr<IAudioSourceWrapper> GetSourceByPlaybackGuid(const Engine::Guid& guid) const;
    void StopAllSounds();

    // The framework's poolable-object callbacks; only the return to the pool does something.
    void OnCreateFromPool() {}
    void OnReturnToPool();
    void OnPop() {}
    void OnPush() {}

protected:
    void Awake() override;
    void Update() override;

private:
    // The pool; throws when the object was never created (an inactive channel).
    ISoundSourceContainer& Container() const;

    // Made when the object is created; none before.
    std::unique_ptr<ISoundSourceContainer> simpleSourceContainer;
};

}  // namespace Modules::Sound
