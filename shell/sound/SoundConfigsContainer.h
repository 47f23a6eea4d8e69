#pragma once

#include <memory>
#include <vector>

#include "engine/resources/ScriptableObject.h"
#include "framework/assets/AssetLink.h"

void RegisterSoundTypes();

namespace Modules::Sound {

// The sound templates of one category, as links by GUID.
class SoundConfigsContainer : public Engine::ScriptableObject {
public:
    using Links = std::vector<std::shared_ptr<Modules::General::AssetLink>>;

    SoundConfigsContainer() = default;

    const Links& SoundConfigsAssetsLink() const { return soundConfigsAssetsLink; }
    // Replaces the list only when it is a different list.
    void SetSoundConfigsAssetsLink(const Links& value);

private:
    friend void ::RegisterSoundTypes();

    Links soundConfigsAssetsLink;
};

}  // namespace Modules::Sound
