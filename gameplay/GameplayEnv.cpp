/*
 * Looks up the shell's services for a level through Env::Instance() on each call, keeping nothing
 * between calls. The raw pointers are borrowed and do not keep their objects alive, while
 * RoomConfig shares ownership. The remaining functions build on these lookups and fall back to a
 * default when one gives null.
 */
#include "gameplay/GameplayEnv.h"

#include "shell/env/Env.h"
#include "shell/env/GameplayRules.h"
#include "shell/inventory/Inventory.h"
#include "shell/rooms/GameplayRoom.h"
#include "shell/rooms/GameplayRoomConfig.h"
#include "shell/rooms/RoomManager.h"

namespace GameplayEnv {

Inventory* TheInventory() {
    const std::shared_ptr<Env>& env = Env::Instance();
    return env ? env->Inventory().get() : nullptr;
}

GameplayRules* Rules() {
    const std::shared_ptr<Env>& env = Env::Instance();
    return env ? env->Rules().get() : nullptr;
}

ContentManager* Content() {
    const std::shared_ptr<Env>& env = Env::Instance();
    return env ? env->Content().get() : nullptr;
}

std::shared_ptr<GameplayRoomConfig> RoomConfig() {
    const std::shared_ptr<Env>& env = Env::Instance();
    if (!env || !env->Rooms()) {
        return nullptr;
    }
    std::shared_ptr<GameplayRoom> room = env->Rooms()->GameplayRoom();
    // The cast gives null when the room's config is of another type, so callers see that case as
    // they see a missing room.
    return room ? std::dynamic_pointer_cast<GameplayRoomConfig>(room->Config()) : nullptr;
}

int32_t CurrentLevelIndex() {
    const Inventory* inventory = TheInventory();
    return inventory ? inventory->CurrentLevelIndex() : 0;
}

bool KeysEnabled() {
    const GameplayRules* rules = Rules();
    return rules == nullptr || rules->Keys.Value();
}

bool EffectsEnabled() {
    const GameplayRules* rules = Rules();
    return rules == nullptr || rules->Effects.Value();
}

}  // namespace GameplayEnv
