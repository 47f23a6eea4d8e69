#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"
#include "engine/resources/AnimationCurve.h"
#include "engine/resources/ScriptableObject.h"
#include "gameplay/finish/DelitiousSmallPiece.h"

// The finish's settings: the curves of the scene items' moves, the sprinkle materials and colours, and the
// main decoration pieces with where they land.
class FinishingFlowConfig : public Engine::ScriptableObject {
public:
    Engine::AnimationCurve SceneItemsMoveOutGraph;
    Engine::AnimationCurve SceneItemsMoveInGraph;
    // Carried by the data; nothing reads it.
    Engine::AnimationCurve FinalItemRotationGraph;
    std::shared_ptr<Engine::Material> ConfitureFallingMaterial;
    std::shared_ptr<Engine::Material> ConfitureMaterial;
    std::vector<Engine::Ref<DelitiousSmallPiece>> DelitiousMainPieces;
    // Only its z is used: the main piece's landing depth.
    Engine::Vector3 MainPieceTargetPosition;
    Engine::Vector3 MainPieceTargetRotation;
    // Carried by the data; nothing reads it.
    std::shared_ptr<Engine::Shader> CreamPowShader;
    std::vector<Engine::Color> ConfitureColors;
};
