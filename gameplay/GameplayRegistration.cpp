#include "gameplay/GameplayRegistration.h"

#include "gameplay/finish/FinishRegistration.h"
#include "gameplay/level/LevelRegistration.h"
#include "shell/ShellTypes.h"

void RegisterGameplayTypes() {
    RegisterShellTypes();
    RegisterLevelTypes();
    RegisterFinishTypes();
}
