#pragma once

#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "shell/sound/IAudioSourceWrapper.h"

namespace Modules::Sound {

// An engine audio source behind the sound module's source interface. Everything but the non-pausable
// flag passes straight to the source; the mixer group is kept here and its name given to the source.
class EngineAudioSourceWrapper final : public IAudioSourceWrapper {
public:
    explicit EngineAudioSourceWrapper(Engine::Ref<Engine::AudioSource> source);

    const Engine::Ref<Engine::AudioClip>& clip() const override;
    void SetClip(Engine::Ref<Engine::AudioClip> value) override;
    bool loop() const override;
    void SetLoop(bool value) override;
    bool isPlaying() const override;
    bool isEnabled() const override;
    void SetIsEnabled(bool value) override;
    float volume() const override;
    void SetVolume(float value) override;
    float pitch() const override;
    void SetPitch(float value) override;
    bool isNonPausable() const override { return isNonPausable_; }
    void SetIsNonPausable(bool value) override { isNonPausable_ = value; }
    const Engine::Ref<Engine::AudioMixerGroup>& audioMixerGroup() const override { return audioMixerGroup_; }
    void SetAudioMixerGroup(Engine::Ref<Engine::AudioMixerGroup> value) override;
    void Play() override;
    // Plays the source's own clip once beside whatever plays.
    void PlayOneShot(float volumeScale) override;
    void Pause() override;
    void UnPause() override;
    void Stop() override;
    int32_t GetInstanceID() const override;

    const Engine::Ref<Engine::AudioSource>& boundSource() const { return boundSource_; }

private:
    Engine::Ref<Engine::AudioSource> boundSource_;
    bool isNonPausable_ = false;
    Engine::Ref<Engine::AudioMixerGroup> audioMixerGroup_;
};

}  // namespace Modules::Sound
