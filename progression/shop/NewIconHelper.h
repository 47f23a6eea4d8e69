#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "shell/content/ContentAsset.h"

// The new-content mark of a button that leads to the shop: shown while the player owns an item of one of
// its kinds that is not known yet.
class NewIconHelper : public Engine::Behaviour {
public:
    void Refresh();

    std::vector<ContentAsset::AssetType> listeningTypes;
};
