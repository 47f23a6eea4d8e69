#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "shell/content/LevelAsset.h"
#include "shell/rooms/GameplayRoomContext.h"
#include "shell/rooms/Room.h"

// The room in which one level is played. On entry it keeps its context and chooses and loads the
// level. The level controller and the HUD belong to the gameplay and register themselves here; they
// are held as plain behaviour references.
class GameplayRoom : public Room {
public:
    GameplayRoom() = default;

    void OnEnter(const std::shared_ptr<RoomContext>& context) override;

    // The context of the current entry when it was a GameplayRoomContext, else none.
    const std::shared_ptr<GameplayRoomContext>& Context() const { return context; }
    // The level chosen on the last entry, or none.
    const Engine::Ref<LevelAsset>& CurrentLevelAsset() const { return levelAsset; }
    const Engine::Ref<Engine::Behaviour>& Controller() const { return controller; }
    const Engine::Ref<Engine::Behaviour>& UI() const { return ui; }

    // Keeps the level's controller; a controller that came with this entry's level scene then builds the
    // level chosen on entry.
    void OnGameplayLoaded(Engine::Ref<Engine::Behaviour> gameplayController);
    void OnUILoaded(Engine::Ref<Engine::Behaviour> gameplayRoomUi) { ui = std::move(gameplayRoomUi); }

    // A process-wide value that nothing in the game reads or writes.
    static int32_t CurrentLevelIndex() { return currentLevelIndex; }
    static void SetCurrentLevelIndex(int32_t value) { currentLevelIndex = value; }

    // The level played when the chosen one is not in the catalogue.
    static constexpr const char* kFallbackLevelName = "CommonLevel";

private:
    // Builds the chosen level on the registered controller, once per entry.
    void TryCreateScene();

    static inline int32_t currentLevelIndex = 0;

    bool sceneCreationPending = false;

    std::shared_ptr<GameplayRoomContext> context;
    Engine::Ref<LevelAsset> levelAsset;
    Engine::Ref<Engine::Behaviour> controller;
    Engine::Ref<Engine::Behaviour> ui;
};
