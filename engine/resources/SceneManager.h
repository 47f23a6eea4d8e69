#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Scene.h"

namespace Engine {

enum class LoadSceneMode : int32_t { Single = 0, Additive = 1 };

// Loads the scene files of <Resources::root()>/Scenes (<name>.json, format in SceneFile.h) into scenes of
// the runtime. Main thread only.
//
// A load builds the file's objects dormant, then activates the scene: a single-scene load first unloads
// every other loaded scene (destroying their objects; objects moved to the persistent scene with
// DontDestroyOnLoad survive) and makes the new scene active; then the new objects wake (Awake, OnEnable),
// activeSceneChanged is raised when the active scene changed, then sceneLoaded. Start runs at the beginning
// of the next frame. A file that is missing, refused or wrong logs an error and changes nothing.
class SceneManager {
public:
    // Activates the scene at the end of the current frame (outside a frame: of the next one).
    static void LoadScene(std::string_view sceneName, LoadSceneMode mode = LoadSceneMode::Single);
    // Reads the scene in the next frame, then activates it in that frame's routine step, or in the first
    // one after allowSceneActivation is set, and completes the operation (progress waits at 0.9 until
    // then). None, with an error, when there is no such scene file.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view sceneName,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads the scene in the next frame's routine step and raises sceneUnloaded. None, with an error, for
    // a scene that is not loaded and for the last loaded scene.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view sceneName);

    static Scene GetActiveScene();
    // Raises activeSceneChanged when the active scene changes; false (with an error) for a scene that is
    // not loaded.
    static bool SetActiveScene(Scene scene);
    static Scene GetSceneByName(std::string_view name);
    static int32_t sceneCount();
    static Scene GetSceneAt(int32_t index);

    static Event<Scene, LoadSceneMode>& sceneLoaded();
    static Event<Scene>& sceneUnloaded();
    // (previous active scene, new active scene)
    static Event<Scene, Scene>& activeSceneChanged();
};

}  // namespace Engine
