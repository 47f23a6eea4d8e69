#pragma once

#include "shell/content/ContentAsset.h"

// A dessert shape carried by the conveyor.
class Shape : public ContentAsset {
public:
    AssetType GetAssetType() const override { return AssetType::Shape; }
};
