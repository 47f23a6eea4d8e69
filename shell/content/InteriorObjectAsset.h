#pragma once

#include "shell/content/ContentAsset.h"

// One piece of the sweet shop's interior.
class InteriorObjectAsset : public ContentAsset {
public:
    AssetType GetAssetType() const override { return AssetType::InteriorObject; }
};
