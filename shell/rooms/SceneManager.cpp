#include "shell/rooms/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneManager.h"
#include "engine/scene/Objects.h"
#include "shell/configs/GlobalConfig.h"
#include "shell/vorn/ActionUtils.h"

void SceneManager::ReLoad(Engine::Action<> onFinish) {
    onLoadingFinished = std::move(onFinish);
    const std::shared_ptr<const GlobalConfig> globalConfig = config.lock();
    if (!globalConfig) {
        Engine::Log::Error("SceneManager: the global config is gone; the main scene cannot be reloaded");
        return;
    }
    Engine::SceneManager::LoadSceneAsync(globalConfig->InitialSceneName(), Engine::LoadSceneMode::Single);
}

void SceneManager::OnMainSceneLoaded(Engine::Behaviour& sceneStarter) {
    sceneStarter.StartCoroutine(CleanUp(this, Engine::RefTo(&sceneStarter)));
}

Engine::Routine SceneManager::CleanUp(SceneManager* self, Engine::Ref<Engine::Behaviour> sceneStarter) {
    // What the left room loaded goes before the next room loads its own. Memory is released as soon as
    // the last owner lets go, so there is no collector to force after this.
    co_await Engine::Resources::UnloadUnusedAssets();
    Vorn::ActionUtils::ResetAndCall(self->onLoadingFinished);
    if (sceneStarter) {
        Engine::Destroy(sceneStarter->gameObject());
    }
}
