#include "progression/ProgressionRegistration.h"

#include "gameplay/GameplayRegistration.h"

void RegisterProgressionTypes() {
    RegisterGameplayTypes();
}
