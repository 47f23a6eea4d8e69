#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/resources/AnimationCurve.h"
#include "engine/scene/GameObject.h"
#include "shell/rooms/RoomConfig.h"

// The longest shape allowed on one level.
struct ShapeLengthByLevel {
    int32_t Level = 0;
    float MaxShapeLength = 0.0f;
};

// The gameplay room's config: pick-up templates, scoring threshold, shape lengths, the finish, the
// extra levels and the base coin reward. The finish's config belongs to the gameplay and is held as a
// plain reference.
class GameplayRoomConfig : public RoomConfig {
public:
    const Engine::Ref<Engine::GameObject>& IngameKeyTemplate() const { return ingameKeyTemplate; }
    const Engine::Ref<Engine::GameObject>& IngameCoinTemplate() const { return ingameCoinTemplate; }
    float MinFillingForGoodResult() const { return minFillingForGoodResult; }
    const Engine::Ref<Engine::Object>& FinishingFlowConfig() const { return finishingFlowConfig; }
    const Engine::AnimationCurve& ShapesInverseCDF() const { return shapesInverseCDF; }
    const std::vector<std::string>& ExtraLevels() const { return extraLevels; }
    int32_t BaseLevelCoinsReward() const { return baseLevelCoinsReward; }
    const Engine::Ref<Engine::GameObject>& ShapeTopTextTemplate() const { return shapeTopTextTemplate; }

    // The MaxShapeLength of the first entry for exactly that level; the float maximum (no limit) when
    // there is none.
    float MaxShapeLengthOnLevel(int32_t level) const {
        for (const ShapeLengthByLevel& entry : shapesLengthByLevel) {
            if (entry.Level == level) {
                return entry.MaxShapeLength;
            }
        }
        return std::numeric_limits<float>::max();
    }

    Engine::Ref<Engine::GameObject> ingameKeyTemplate;
    Engine::Ref<Engine::GameObject> ingameCoinTemplate;
    float minFillingForGoodResult = 0.75f;
    std::vector<ShapeLengthByLevel> shapesLengthByLevel;
    Engine::Ref<Engine::Object> finishingFlowConfig;
    Engine::AnimationCurve shapesInverseCDF;
    std::vector<std::string> extraLevels;
    int32_t baseLevelCoinsReward = 35;
    Engine::Ref<Engine::GameObject> shapeTopTextTemplate;
};
