#pragma once

#include <cstdint>
#include <memory>

class ContentManager;
class GameplayRoomConfig;
class GameplayRules;
class Inventory;

// What a level reads of the application shell, each through the composition root when there is one.
// A level built without it (tools, tests of one part) sees none and plays with the defaults.
namespace GameplayEnv {

Inventory* TheInventory();
GameplayRules* Rules();
ContentManager* Content();
// The config of the current room when that room is the gameplay room.
std::shared_ptr<GameplayRoomConfig> RoomConfig();
// The inventory's current level index; 0 without an inventory.
int32_t CurrentLevelIndex();
// The "Keys" and "Effects" settings; on without the rules.
bool KeysEnabled();
bool EffectsEnabled();

}  // namespace GameplayEnv
