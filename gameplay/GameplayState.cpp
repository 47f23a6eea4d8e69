#include "gameplay/GameplayState.h"

#include "gameplay/level/SceneVisual.h"

void ResetGameplayState() {
    SceneVisual::ResetStatics();
}
