#pragma once

#include "shell/content/ContentAsset.h"

// A cream skin: the look of the piped cream.
class CreamSkinAsset : public ContentAsset {
public:
    AssetType GetAssetType() const override { return AssetType::CreamSkin; }
};
