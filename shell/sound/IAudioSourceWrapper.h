#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Ref.h"

namespace Modules::Sound {

// One audio source as the sound module sees it, whatever plays it underneath.
class IAudioSourceWrapper {
public:
    virtual ~IAudioSourceWrapper() = default;

    virtual const Engine::Ref<Engine::AudioClip>& clip() const = 0;
    virtual void SetClip(Engine::Ref<Engine::AudioClip> value) = 0;
    virtual bool loop() const = 0;
    virtual void SetLoop(bool value) = 0;
    virtual bool isPlaying() const = 0;
    virtual bool isEnabled() const = 0;
    virtual void SetIsEnabled(bool value) = 0;
    virtual float volume() const = 0;
    virtual void SetVolume(float value) = 0;
    virtual float pitch() const = 0;
    virtual void SetPitch(float value) = 0;
    // A non-pausable source goes on when its playback is paused.
    virtual bool isNonPausable() const = 0;
    virtual void SetIsNonPausable(bool value) = 0;
    virtual const Engine::Ref<Engine::AudioMixerGroup>& audioMixerGroup() const = 0;
    virtual void SetAudioMixerGroup(Engine::Ref<Engine::AudioMixerGroup> value) = 0;
    virtual void Play() = 0;
    virtual void PlayOneShot(float volumeScale) = 0;
    virtual void Pause() = 0;
    virtual void UnPause() = 0;
    virtual void Stop() = 0;
    // The engine instance id of the source underneath.
    virtual int32_t GetInstanceID() const = 0;
};

}  // namespace Modules::Sound
