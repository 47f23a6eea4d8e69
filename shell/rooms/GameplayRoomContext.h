#pragma once

#include "engine/core/Ref.h"
#include "shell/content/LevelAsset.h"
#include "shell/rooms/RoomContext.h"

class GameplayRoomConfig;

// What the gameplay room is entered with: whether the level chosen for it is an extra level.
class GameplayRoomContext : public RoomContext {
public:
    GameplayRoomContext() = default;

    bool IsExtraLevel() const { return isExtraLevel; }
    void SetIsExtraLevel(bool value) { isExtraLevel = value; }

    // The level to play: "TutorialLevel" at level index 0 or below, else "CommonLevel", unless the next
    // level is an extra one and the config lists extra levels, which sets IsExtraLevel. None when the
    // catalogue has no such level.
    Engine::Ref<LevelAsset> GetLevelAssetByDefaultFlow(const GameplayRoomConfig* config);

private:
    bool isExtraLevel = false;
};
