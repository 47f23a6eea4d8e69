/*
 * Chooses a level on entry and has the registered controller build it. OnEnter and
 * OnGameplayLoaded both finish in TryCreateScene, which acts only when a level is pending and the
 * controller is a GameplayControllerBase. The pending flag is raised once an asset is loaded and
 * lowered by the build, so one entry builds at most one scene.
 */
#include "shell/rooms/GameplayRoom.h"

#include "engine/core/Log.h"
#include "shell/content/ContentManager.h"
#include "shell/env/Env.h"
#include "shell/rooms/GameplayControllerBase.h"
#include "shell/rooms/GameplayRoomConfig.h"

void GameplayRoom::OnEnter(const std::shared_ptr<RoomContext>& roomContext) {
    // The level scene loads at the end of this frame; its controller registers itself then and builds the
    // level chosen here. A controller of an earlier entry does not build it.
    controller = {};
    ui = {};
    // Lowered before the base call, so a controller registering during it cannot build the
    // previous entry's level.
    sceneCreationPending = false;
    Room::OnEnter(roomContext);
    context = std::dynamic_pointer_cast<GameplayRoomContext>(roomContext);
    const auto roomConfig = std::dynamic_pointer_cast<GameplayRoomConfig>(Config());
    if (!context) {
        Engine::Log::Error("GameplayRoom: entered without a GameplayRoomContext, so no level is chosen");
        levelAsset = {};
        return;
    }
    levelAsset = context->GetLevelAssetByDefaultFlow(roomConfig.get());
    if (!levelAsset) {
        const std::shared_ptr<Env>& env = Env::Instance();
        Engine::Log::Warning(std::string("GameplayRoom: the chosen level is not in the catalogue; playing \"") +
                             kFallbackLevelName + "\" instead");
        if (env && env->Content()) {
            levelAsset = env->Content()->LoadContentAsset<LevelAsset>(
                ContentAsset::AssetType::Level,
                [](const ContentItemInfo& info) { return info.Name() == kFallbackLevelName; });
        }
        if (!levelAsset) {
            Engine::Log::Error(std::string("GameplayRoom: the catalogue has no level \"") + kFallbackLevelName +
                               "\" either, so no level is built");
            return;
        }
    }
    sceneCreationPending = true;
    // Covers a controller that registered while this entry was still running; otherwise the build
    // waits for OnGameplayLoaded.
    TryCreateScene();
}

void GameplayRoom::OnGameplayLoaded(Engine::Ref<Engine::Behaviour> gameplayController) {
    controller = std::move(gameplayController);
    TryCreateScene();
}

void GameplayRoom::TryCreateScene() {
    if (!sceneCreationPending) {
        return;
    }
    // An empty reference or another behaviour type gives null, and the level stays pending for a
    // later controller.
    auto* levelController = dynamic_cast<GameplayControllerBase*>(controller.Get());
    if (levelController == nullptr) {
        return;
    }
    // Cleared before the call, so a registration made from inside CreateScene does not build
    // again.
    sceneCreationPending = false;
    levelController->CreateScene(levelAsset);
}
