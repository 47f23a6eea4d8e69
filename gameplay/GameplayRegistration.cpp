#include "gameplay/GameplayRegistration.h"

#include "gameplay/finish/FinishRegistration.h"
#include "gameplay/level/LevelRegistration.h"
#include "shell/ShellRegistration.h"

void RegisterGameplayTypes() {
    RegisterShellTypes();
    RegisterLevelTypes();
    RegisterFinishTypes();
}
