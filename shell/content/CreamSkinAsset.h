#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/rendering/Material.h"
#include "engine/resources/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "shell/content/ContentAsset.h"

// A cream skin: the material of the piped cream, the cross-section profile of its rings, how the profile
// and the texture twist from ring to ring, the colour of the nozzle's effects, and the mesh generator
// that turns the rings into a mesh. The generator is a gameplay behaviour on the skin's template, held
// here as a plain behaviour reference.
class CreamSkinAsset : public ContentAsset {
public:
    AssetType GetAssetType() const override { return AssetType::CreamSkin; }

    // Samples the amplitude curve at i / segsCount for i = 0 .. segsCount - 1, only when the count
    // differs from the last sampling; the samples are shared by every ring of this skin.
    void PrecalculateAmps(int32_t segsCount);
    const std::vector<float>& precalculatedAmps() const { return precalculatedAmps_; }
    int32_t precalculatedSegs() const { return precalculatedSegs_; }

    // Every particle system under root, inactive ones too, starts with FXColor.
    void SetMainColorToParticles(const Engine::GameObject& root) const;

    std::shared_ptr<Engine::Material> Material;
    Engine::Ref<Engine::Behaviour> SkinMeshGenerator;
    float MeshTwistingAngle = 0.0f;
    float TextureTwistingAngle = 0.0f;
    float TextureLengthScale = 0.0f;
    float TextureWidthScale = 0.0f;
    Engine::AnimationCurve AmplitudeCurve;
    Engine::Color FXColor = Engine::Color::white();

private:
    int32_t precalculatedSegs_ = -1;
    std::vector<float> precalculatedAmps_;
};
