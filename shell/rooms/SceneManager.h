#pragma once

#include <memory>

#include "engine/core/Action.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

class GlobalConfig;

// The game's scene loader: reloads the main scene for a room switch and, once the new main scene's
// start-up object reports in, frees what the left room used before the switch finishes. Owned by Env.
class SceneManager {
public:
    // Loads the main scene that config names; it does not hold the config alive.
    explicit SceneManager(std::weak_ptr<const GlobalConfig> config) : config(std::move(config)) {}

    // Loads the global config's main scene asynchronously as the single scene; onFinish runs from
    // OnMainSceneLoaded. Objects kept across scene loads survive.
    void ReLoad(Engine::Action<> onFinish);
    // Runs on sceneStarter: unloads unused assets, then runs the pending onFinish, then destroys the
    // starter's object.
    void OnMainSceneLoaded(Engine::Behaviour& sceneStarter);

private:
    static Engine::Routine CleanUp(SceneManager* self, Engine::Ref<Engine::Behaviour> sceneStarter);

    std::weak_ptr<const GlobalConfig> config;
    Engine::Action<> onLoadingFinished;
};
