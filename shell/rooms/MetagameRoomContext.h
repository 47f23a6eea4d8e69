/*
 * Carries the outcome of a level into the metagame room. The result and last item come through the
 * constructor, while the delivery details start at defaults and are filled in by setters. Nothing
 * is checked or derived here. The room keeps the shared pointer it was entered with, so a setter
 * called after entry also shows through the room's Context().
 */
#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Color.h"
#include "shell/content/ContentItemInfo.h"
#include "shell/content/LevelAsset.h"
#include "shell/rooms/RoomContext.h"

// What the metagame room is entered with: how the previous level ended, what was delivered and the
// last content item granted after it.
class MetagameRoomContext : public RoomContext {
public:
    enum class GameplaySessionResult : int32_t {
        // Also passed by the preload room, which enters the metagame without a level having just
        // been played.
        None = 0,
        Completed = 1,
        CompletedExtraLevel = 2,
        Failed = 3
    };

    // The item may be null, as it is on entry from the preload room, so readers of
    // LastItemReceived must test it.
    MetagameRoomContext(GameplaySessionResult gameplayResult,
                        std::shared_ptr<ContentItemInfo> lastItemReceived)
        : gameplayResult(gameplayResult), lastItemReceived(std::move(lastItemReceived)) {}

    LevelAsset::DeliveredObjectType TypeOfDeliveredObject() const { return typeOfDeliveredObject; }
    void SetTypeOfDeliveredObject(LevelAsset::DeliveredObjectType value) { typeOfDeliveredObject = value; }
    Engine::Color DeliveredObjectColor1() const { return deliveredObjectColor1; }
    void SetDeliveredObjectColor1(Engine::Color value) { deliveredObjectColor1 = value; }
    Engine::Color DeliveredObjectColor2() const { return deliveredObjectColor2; }
    void SetDeliveredObjectColor2(Engine::Color value) { deliveredObjectColor2 = value; }
    GameplaySessionResult GameplayResult() const { return gameplayResult; }
    void SetGameplayResult(GameplaySessionResult value) { gameplayResult = value; }
    bool NewShapeRecieved() const { return newShapeRecieved; }
    void SetNewShapeRecieved(bool value) { newShapeRecieved = value; }
    const std::shared_ptr<ContentItemInfo>& LastItemReceived() const { return lastItemReceived; }
    void SetLastItemReceived(std::shared_ptr<ContentItemInfo> value) { lastItemReceived = std::move(value); }

private:
    LevelAsset::DeliveredObjectType typeOfDeliveredObject = LevelAsset::DeliveredObjectType::None;
    Engine::Color deliveredObjectColor1;
    Engine::Color deliveredObjectColor2;
    // Has no initialiser, since the constructor requires a value for it.
    GameplaySessionResult gameplayResult;
    bool newShapeRecieved = false;
    std::shared_ptr<ContentItemInfo> lastItemReceived;
};
