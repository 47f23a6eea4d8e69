#include "gameplay/GameplayState.h"

#include "gameplay/cream/CreamSkinMeshGenerator.h"
#include "gameplay/level/SceneVisual.h"

void ResetGameplayState() {
    SceneVisual::ResetStatics();
    CreamSkinMeshGenerator::ResetCaches();
}
