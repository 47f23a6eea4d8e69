#include "shell/rooms/GameplayRoom.h"

#include "engine/core/Log.h"
#include "shell/rooms/GameplayRoomConfig.h"

void GameplayRoom::OnEnter(const std::shared_ptr<RoomContext>& roomContext) {
    Room::OnEnter(roomContext);
    context = std::dynamic_pointer_cast<GameplayRoomContext>(roomContext);
    const auto roomConfig = std::dynamic_pointer_cast<GameplayRoomConfig>(Config());
    // The level controller of the level scene builds the level from this choice.
    if (!context) {
        Engine::Log::Error("GameplayRoom: entered without a GameplayRoomContext, so no level is chosen");
        levelAsset = {};
        return;
    }
    levelAsset = context->GetLevelAssetByDefaultFlow(roomConfig.get());
}
