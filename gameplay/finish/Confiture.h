#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/rendering/Material.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "gameplay/finish/ConfitureMesh.h"
#include "gameplay/finish/FinishingFlowConfig.h"
#include "gameplay/finish/MeshSurfacePoints.h"

// What the two sprinkle effects share: fifty pieces combined into one mesh drawn with one material, which
// moves the pieces by one float per piece handed to it every frame.
class ConfitureEffect : public Engine::Behaviour {
public:
    static constexpr int32_t ItemsCount = 50;
    using MeshInfo = ConfitureMesh::MeshInfo;

    const std::vector<MeshInfo>& MeshInfos() const { return meshInfos; }
    // This effect's own copy of its material.
    const std::shared_ptr<Engine::Material>& Material() const { return material; }
    // The combined mesh.
    std::shared_ptr<Engine::Mesh> ResultMesh() const;

    // When set, the per-piece values are drawn anew on the next frame.
    bool Reset = false;

protected:
    // A new object of that name on the layer, its transform at identity, with the effect T added.
    template <class T>
    static Engine::Ref<T> CreateObject(const char* name, int32_t layer);
    // Combines the pieces placed as placement says and adds the renderer that draws them with the material.
    void Build(const FinishingFlowConfig& config, const std::shared_ptr<Engine::Material>& sourceMaterial,
               const std::function<ConfitureMesh::PiecePlacement(int32_t)>& placement);
    // Draws every value uniformly between min and max.
    static void Fill(std::array<float, ItemsCount>& values, float min, float max);
    void Send(const char* property, const std::array<float, ItemsCount>& values) const;

    std::vector<MeshInfo> meshInfos;
    std::shared_ptr<Engine::Material> material;
};

// The sprinkles lying on the cream after the first jar press: each piece stands on a point of the cream's
// upper two thirds and shrinks away from its random start scale ("scales").
class Confiture : public ConfitureEffect {
public:
    static Engine::Ref<Confiture> Create(Engine::Transform& parent, int32_t layer,
                                         const FinishingFlowConfig& finishingFlowConfig,
                                         const MeshSurfacePoints& meshSurfacePoints);

    void Init(const FinishingFlowConfig& finishingFlowConfig, const MeshSurfacePoints& meshSurfacePoints);
    void FillScales();
    void ProcessScales();
    void SendScales() const;

    const std::array<float, ItemsCount>& Scales() const { return scales; }

protected:
    void Update() override;

private:
    std::array<float, ItemsCount> scales{};
};

// The shower of sprinkles falling over the last dessert at the first jar press: each piece keeps its place
// in a 1.1 by 0.4 box in its uv and falls from its random start height ("heights").
class ConfitureFalling : public ConfitureEffect {
public:
    static Engine::Ref<ConfitureFalling> Create(Engine::Transform& offsetTransform, int32_t layer,
                                                const FinishingFlowConfig& finishingFlowConfig);

    void Init(const FinishingFlowConfig& finishingFlowConfig);
    void FillHeights();
    void ProcessHeights();
    void SendHeights() const;

    const std::array<float, ItemsCount>& Heights() const { return heights; }

protected:
    void Update() override;

private:
    std::array<float, ItemsCount> heights{};
};
