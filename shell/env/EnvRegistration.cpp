/*
 * Enters the env classes into the type registry, so that they can be found there by name. The
 * registration functions of the subsystems they build on run first, from storage and analytics up
 * to rooms and inventory, and the classes of this folder follow.
 */
#include "shell/env/EnvRegistration.h"

#include "engine/core/TypeInfo.h"
#include "shell/analytics/AnalyticsHubRegistration.h"
#include "shell/configs/ConfigRegistration.h"
#include "shell/env/EngineDispatcher.h"
#include "shell/env/Env.h"
#include "shell/env/GameplayRules.h"
#include "shell/env/UserActivityChecker.h"
#include "shell/inventory/InventoryRegistration.h"
#include "shell/rooms/RoomRegistration.h"
#include "shell/sound/SoundRegistration.h"
#include "shell/storage/StorageRegistration.h"
#include "shell/ui/UiRegistration.h"
#include "shell/vorn/VornRegistration.h"

void RegisterEnvTypes() {
    using Engine::TypeRegistry;
    constexpr const char* assembly = "Assembly-CSharp";
    RegisterVornTypes();
    RegisterStorageTypes();
    RegisterAnalyticsHubTypes();
    RegisterConfigTypes();
    RegisterSoundTypes();
    RegisterUiTypes();
    RegisterRoomTypes();
    RegisterInventoryTypes();
    // Env and UserActivityChecker are entered without a constructor, as each is reached through
    // its own Instance(). The types entered with an empty Constructor are those that may be built
    // by default.
    TypeRegistry::Register<Env>("", "Env", assembly);
    TypeRegistry::RegisterNested<Env::PassLevelInfo, Env>("PassLevelInfo").Constructor<>();
    TypeRegistry::Register<GameplayRules>("", "GameplayRules", assembly).Constructor<>();
    TypeRegistry::Register<UserActivityChecker>("", "UserActivityChecker", assembly);
    TypeRegistry::Register<EngineDispatcher>("", "EngineDispatcher", assembly)
        .Base<Engine::Behaviour>()
        .Constructor<>();
}
