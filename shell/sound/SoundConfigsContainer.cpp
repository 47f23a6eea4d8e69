/*
 * Copies the list but shares its link objects; passing the container's own list changes nothing.
 */
#include "shell/sound/SoundConfigsContainer.h"

namespace Modules::Sound {

void SoundConfigsContainer::SetSoundConfigsAssetsLink(const Links& value) {
    if (&value != &soundConfigsAssetsLink) {
        soundConfigsAssetsLink = value;
    }
}

}  // namespace Modules::Sound
