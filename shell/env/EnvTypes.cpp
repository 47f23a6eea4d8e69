/*
 * Enters the env classes into the type registry, building on the engine's scene types. The scene
 * types come first, then the shell's subsystems, and last the classes of this folder, which use
 * types from both.
 */
#include "shell/env/EnvTypes.h"

#include "engine/core/TypeInfo.h"
#include "engine/scene/SceneTypes.h"
#include "shell/analytics/AnalyticsHubTypes.h"
#include "shell/configs/ConfigTypes.h"
#include "shell/env/EngineDispatcher.h"
#include "shell/env/Env.h"
#include "shell/env/GameplayRules.h"
#include "shell/env/UserActivityChecker.h"
#include "shell/inventory/InventoryTypes.h"
#include "shell/rooms/RoomTypes.h"
#include "shell/sound/SoundTypes.h"
#include "shell/storage/StorageTypes.h"
#include "shell/ui/ShellUiTypes.h"
#include "shell/vorn/VornTypes.h"

void RegisterEnvTypes() {
    using Engine::TypeRegistry;
    constexpr const char* assembly = "Assembly-CSharp";

    Engine::RegisterSceneTypes();
    RegisterVornTypes();
    RegisterStorageTypes();
    RegisterAnalyticsHubTypes();
    RegisterConfigTypes();
    RegisterSoundTypes();
    RegisterShellUiTypes();
    RegisterRoomTypes();
    RegisterInventoryTypes();
    TypeRegistry::Register<Env>("", "Env", assembly);
    // The nested holder is tied to Env, its enclosing type, and entered after it. It has a default
    // constructor entry, whereas Env has none, because an Env is made through Create, which needs
    // a config.
    TypeRegistry::RegisterNested<Env::PassLevelInfo, Env>("PassLevelInfo").Constructor<>();
    TypeRegistry::Register<GameplayRules>("", "GameplayRules", assembly).Constructor<>();
    TypeRegistry::Register<UserActivityChecker>("", "UserActivityChecker", assembly);
    TypeRegistry::Register<EngineDispatcher>("", "EngineDispatcher", assembly)
        .Base<Engine::Behaviour>()
        .Constructor<>();
}
