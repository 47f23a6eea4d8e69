#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/resources/GraphicAssets.h"
#include "engine/scene/Behaviour.h"

// The behaviour on the root of every content item's template; each kind of content derives from it and
// reports its kind.
class ContentAsset : public Engine::Behaviour {
public:
    enum class AssetType : int32_t {
        None = 0,  // in lookups: every kind
        Level = 1,
        Valve = 2,
        CreamSkin = 3,
        Shape = 4,
        Confiture = 5,
        InteriorObject = 6,
    };

    ContentAsset() = default;

    virtual AssetType GetAssetType() const { return AssetType::None; }

    Engine::Ref<Engine::Sprite> Icon;
    Engine::Ref<Engine::Sprite> AlternativeIcon;
    Engine::Ref<Engine::Sprite> AlternativeIcon2;
    // Equals the item's name in the catalogue.
    std::string Name;
    std::string SubCategory;
    bool CannotBeReceived = false;
    int32_t PriceOverride = 0;
};

// A nozzle skin.
class ValveAsset : public ContentAsset {
public:
    AssetType GetAssetType() const override { return AssetType::Valve; }
};

// A topping.
class ConfitureAsset : public ContentAsset {
public:
    AssetType GetAssetType() const override { return AssetType::Confiture; }
};
