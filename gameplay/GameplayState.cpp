#include "gameplay/GameplayState.h"

#include "engine/physics/Physics.h"
#include "gameplay/belt/BeltRegistration.h"
#include "gameplay/cream/CreamSkinMeshGenerator.h"
#include "gameplay/level/SceneVisual.h"
#include "shell/rooms/GameplayControllerBase.h"

void ResetGameplayState(ResetScope scope) {
    ResetShellState(scope);
    // The engine's reset forgets the layer names; the gameplay layer gets the name its registration gave it,
    // since the registration itself runs once per process.
    Engine::LayerMask::SetLayerName(kGameplayLayer, "Gameplay");
    SceneVisual::ResetStatics();
    CreamSkinMeshGenerator::ResetCaches();
    GameplayControllerBase::ResetPauseFlag();
}
