#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/finish/DelitiousSmallPiece.h"
#include "gameplay/finish/FinishingFlowConfig.h"
#include "gameplay/finish/MeshSurfacePoints.h"

// The second jar press of the finish: eight small pieces of the equipped topping rain onto the upper third of
// the cream, staggered, and the main decoration piece lands after them. Each landing is kept as an impact
// record (x, y, z, age) in a ring of the last ten.
class ConfitureFallingPieces : public Engine::Behaviour {
public:
    static constexpr int32_t ItemsCount = 8;
    static constexpr int32_t PowsCount = 10;
    // Not used.
    static constexpr float RandomInitialRadius = 1.0f;

    // A new object "ConfitureFallingPieces" under parent on that layer, with its pieces falling. hasSmallPieces
    // tells whether the equipped topping has small pieces. surfaceMesh is not used.
    static Engine::Ref<ConfitureFallingPieces> Create(bool needSmallParts, bool needMainPart, Engine::Transform& parent,
                                                      int32_t layer, const FinishingFlowConfig& finishingFlowConfig,
                                                      const Engine::Ref<Engine::GameObject>& surfaceMesh,
                                                      std::shared_ptr<const MeshSurfacePoints> meshSurfacePoints,
                                                      bool& hasSmallPieces);

    // Returns whether small pieces were made.
    bool Init(bool needSmallParts, bool needMainPart, const FinishingFlowConfig& finishingFlowConfig,
              std::shared_ptr<const MeshSurfacePoints> meshSurfacePoints);
    void InstantiateDelitious(const Engine::Ref<DelitiousSmallPiece>& smallPieceTemplate, bool needMainPart,
                              const std::vector<Engine::Ref<DelitiousSmallPiece>>& mainPieces, int32_t count);
    // Drops the small pieces again from three units above their landing points. The radius is not used.
    void ResetPieces(float randomRarius = RandomInitialRadius);
    void InitPows();
    // Ages every impact record that has started by 0.45 per second.
    void PassPows();
    void OnPieceFinished(Engine::Vector3 point);

    const std::optional<std::vector<Engine::Ref<DelitiousSmallPiece>>>& Pieces() const { return pieces; }
    const Engine::Ref<DelitiousSmallPiece>& MainPiece() const { return mainPiece; }
    const std::array<Engine::Vector4, PowsCount>& Pows() const { return pows; }
    int32_t PowsIndex() const { return powsIndex; }

    // When set, the small pieces fall again on the next frame.
    bool Reset = false;

protected:
    void Update() override;

private:

    std::optional<std::vector<Engine::Ref<DelitiousSmallPiece>>> pieces;
    Engine::Ref<DelitiousSmallPiece> mainPiece;
    std::shared_ptr<const MeshSurfacePoints> meshSurfacePoints;
    std::array<Engine::Vector4, PowsCount> pows{};
    int32_t powsIndex = 0;
};
