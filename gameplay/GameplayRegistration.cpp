#include "gameplay/GameplayRegistration.h"

#include "gameplay/level/LevelRegistration.h"
#include "shell/ShellTypes.h"

void RegisterGameplayTypes() {
    RegisterShellTypes();
    RegisterLevelTypes();
}
