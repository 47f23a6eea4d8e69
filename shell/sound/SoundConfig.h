/*
 * Carries the playback settings of one sound template as a component, which SoundManager reads
 * from the template's object.
 */
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

// Declared at global scope so that the friend declaration below can name it.
void RegisterSoundTypes();

namespace Modules::Sound {

// The sound of a sound template: its clip and how it plays.
class SoundConfig : public Engine::Component {
public:
    SoundConfig() = default;

    const Engine::Ref<Engine::AudioClip>& Clip() const { return audioClip; }
    float Volume() const { return volume; }
    float Pitch() const { return pitch; }
    bool ShouldIgnoreSourcesLimit() const { return shouldIgnoreSourcesLimit; }

    void Init(Engine::Ref<Engine::AudioClip> audioClip, float volume);

private:
    // Lets the registration reach the private fields.
    friend void ::RegisterSoundTypes();

    Engine::Ref<Engine::AudioClip> audioClip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool shouldIgnoreSourcesLimit = false;
};

}  // namespace Modules::Sound
