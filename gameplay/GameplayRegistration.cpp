#include "gameplay/GameplayRegistration.h"

#include "gameplay/GameplayState.h"
#include "gameplay/belt/BeltRegistration.h"
#include "gameplay/cream/CreamRegistration.h"
#include "gameplay/finish/FinishRegistration.h"
#include "gameplay/level/LevelRegistration.h"
#include "shell/ShellRegistration.h"

void RegisterGameplayTypes() {
    RegisterShellTypes();
    RegisterLevelTypes();
    RegisterFinishTypes();
    RegisterBeltTypes();
    RegisterCreamTypes();
    SetGameRestartReset(&ResetGameplayState);
}
