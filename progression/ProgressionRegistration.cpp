#include "progression/ProgressionRegistration.h"

#include "gameplay/GameplayRegistration.h"
#include "progression/metagame/MetagameRegistration.h"

void RegisterProgressionTypes() {
    RegisterGameplayTypes();
    RegisterMetagameTypes();
}
