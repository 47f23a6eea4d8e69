#pragma once

#include "engine/core/Action.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

// The game's scene loader: reloads the main scene for a room switch and, once the new main scene's
// start-up object reports in, frees what the left room used before the switch finishes. Owned by Env.
class SceneManager {
public:
    SceneManager() = default;

    // Loads the global config's main scene asynchronously as the single scene; onFinish runs from
    // OnMainSceneLoaded. Objects kept across scene loads survive.
    void ReLoad(Engine::Action<> onFinish);
    // Runs on sceneStarter: unloads unused assets, then runs the pending onFinish, then destroys the
    // starter's object.
    void OnMainSceneLoaded(Engine::Behaviour& sceneStarter);

private:
    static Engine::Routine CleanUp(SceneManager* self, Engine::Ref<Engine::Behaviour> sceneStarter);

    Engine::Action<> onLoadingFinished;
};
