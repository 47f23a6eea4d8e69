#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "shell/configs/LevelBalanceData.h"
#include "shell/content/ColorScheme.h"
#include "shell/content/ContentAsset.h"

// A level: its balance and what the level scene is built from. The level's shape generator and its
// finishing templates belong to the gameplay and are held here as plain references.
class LevelAsset : public ContentAsset {
public:
    enum class DeliveredObjectType : int32_t {
        None = 0,
        CommonBox = 1,
        PlasticBox = 2,
        MetallicBox = 3,
        SoapBox = 4,
        FastFoodBox = 5,
    };

    AssetType GetAssetType() const override { return AssetType::Level; }

    Engine::Ref<LevelBalanceData> levelBalanceData;
    Engine::Ref<Engine::Object> Generator;
    Engine::Ref<Engine::GameObject> FinishAnimationObject;
    DeliveredObjectType TypeOfDeliveredObject = DeliveredObjectType::None;
    Engine::Ref<Engine::GameObject> FinalJar;
    // Empty: the player's own valve.
    std::string ValveAssetOverrideName;
    // Empty: the scene visual takes its regular schemes in turn.
    std::vector<ColorScheme> ColorSchemes;
    // Empty: the player's own cream skin.
    std::string CreamSkinName;
    // Negative: the room config's reward.
    int32_t OverrideCoinsReward = -1;
    int32_t MinStarsCount = 0;
    Engine::Color BaseUIColor;
};
