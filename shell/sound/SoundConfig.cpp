/*
 * Init replaces clip and volume together; pitch and the limit flag keep their values.
 */
#include "shell/sound/SoundConfig.h"

#include <utility>

namespace Modules::Sound {

void SoundConfig::Init(Engine::Ref<Engine::AudioClip> audioClip, float volume) {
    this->audioClip = std::move(audioClip);
    this->volume = volume;
}

}  // namespace Modules::Sound
