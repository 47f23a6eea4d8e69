#include "gameplay/GameplayState.h"

#include "gameplay/cream/CreamSkinMeshGenerator.h"
#include "gameplay/level/SceneVisual.h"
#include "shell/rooms/GameplayControllerBase.h"

void ResetGameplayState(ResetScope scope) {
    ResetShellState(scope);
    SceneVisual::ResetStatics();
    CreamSkinMeshGenerator::ResetCaches();
    GameplayControllerBase::ResetPauseFlag();
}
