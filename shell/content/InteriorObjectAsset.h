#pragma once

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "shell/content/ContentAsset.h"

// One piece of the sweet shop's interior. Its effect stays off until the piece is created with an
// animation; its preview model (when it has one) stands for it in a presenting box.
class InteriorObjectAsset : public ContentAsset {
public:
    AssetType GetAssetType() const override { return AssetType::InteriorObject; }

    // The effect, then the creating animation of the piece's animation component; onFinish at once when
    // the piece has none.
    void PlayCreating(Engine::Action<> onFinish);
    // Starts the destroying animation from the piece's current scale; onFinish at once without an
    // animation component.
    void PlayDestroying(Engine::Action<> onFinish);
    // Moves the effect out of the piece under a new root object "FX" at its place, so that it outlives
    // the piece, turns it on and destroys it 2 seconds later. Nothing for none.
    static void MakeFX(const Engine::Ref<Engine::ParticleSystem>& fx);

    Engine::Ref<Engine::ParticleSystem> FX;
    Engine::Ref<Engine::GameObject> PreviewModel;

protected:
    void Awake() override;
};
