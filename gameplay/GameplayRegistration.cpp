/*
 * Registers the shell's types and then the gameplay library's, once per process however often it
 * is called.
 */
#include "gameplay/GameplayRegistration.h"

#include "engine/core/RegistrationOnce.h"
#include "gameplay/GameplayState.h"
#include "gameplay/belt/BeltRegistration.h"
#include "gameplay/cream/CreamRegistration.h"
#include "gameplay/finish/FinishRegistration.h"
#include "gameplay/level/LevelRegistration.h"
#include "shell/ShellRegistration.h"

void RegisterGameplayTypes() {
    static Engine::RegistrationOnce once;
    once.Run([] {
        RegisterShellTypes();
        RegisterLevelTypes();
        RegisterFinishTypes();
        RegisterBeltTypes();
        RegisterCreamTypes();
        // ResetGameplayState calls the shell's reset itself, so this one hook covers both
        // libraries.
        SetGameRestartReset(&ResetGameplayState);
    });
}
