/*
 * Turns scene names into checked file requests and carries them out later, inside routines started
 * on SceneRuntime. The public load calls look the file up at once, so a bad name is reported
 * during the call, while parsing, building and unloading wait for a step of the frame. Both load
 * routines end in Activate, which builds the new scene before it removes old ones and then raises
 * the events. The scenes themselves are held by SceneRuntime; the state kept here is the event
 * objects that callers subscribe to.
 */
#include "engine/resources/SceneManager.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/AssetPath.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneFile.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneRuntime.h"

namespace Engine {
namespace {

// A scene file found for a load request.
struct SceneRequest {
    std::string name;
    std::filesystem::path file;
    LoadSceneMode mode;
};

// `operation` only names the public call in the error text. The scene name may contain folders:
// "Levels/Intro" is looked up as Scenes/Levels/Intro.json, and the resulting scene is named after
// the last segment alone.
std::optional<SceneRequest> Find(std::string_view sceneName, LoadSceneMode mode, const char* operation) {
    std::optional<std::string> normalised = AssetPath::Normalise(sceneName);
    if (!normalised) {
        Log::Error(std::string(operation) + ": refused the scene name '" + std::string(sceneName) +
                   "': a scene path is relative and stays inside the Scenes folder");
        return std::nullopt;
    }
    std::optional<std::filesystem::path> file =
        AssetPath::Resolve(Resources::root() / "Scenes", *normalised + ".json");
    std::error_code error;
    // The error_code overload returns false instead of throwing when the path can't be examined,
    // so that case ends in the same error as a missing file.
    if (!file || !std::filesystem::is_regular_file(*file, error)) {
        Log::Error(std::string(operation) + ": the scene '" + std::string(sceneName) +
                   "' couldn't be loaded: there is no file Scenes/" + *normalised + ".json");
        return std::nullopt;
    }
    return SceneRequest{AssetPath::LastSegment(*normalised), *file, mode};
}

void Activate(const SceneRequest& request) {
    const std::string display = Resources::DisplayPath(request.file);
    std::optional<Engine::Json> document = SceneFile::Parse(request.file, display);
    if (!document) {
        return;
    }
    // Read before CreateScene and the unloading below, because activeSceneChanged needs the scene
    // that was active before any of it.
    const Scene previous = SceneRuntime::activeScene();
    const Scene scene = SceneRuntime::CreateScene(request.name);
    std::optional<std::vector<Ref<GameObject>>> roots = SceneFile::Build(*document, display, scene, false);
    // The old scenes are still loaded here, so a failed build only has to drop the new scene.
    if (!roots) {
        SceneRuntime::UnloadScene(scene);
        return;
    }
    if (request.mode == LoadSceneMode::Single) {
        // Collected before the unloading, while the scenes can still be listed by index. With A
        // and B loaded and C requested, this holds A and B, and sceneUnloaded is raised for each
        // of them only after the unloading call has returned.
        std::vector<Scene> replaced;
        for (int32_t i = 0; i < SceneRuntime::sceneCount(); ++i) {
            if (SceneRuntime::GetSceneAt(i) != scene) {
                replaced.push_back(SceneRuntime::GetSceneAt(i));
            }
        }
        SceneRuntime::SetActiveScene(scene);
        SceneRuntime::UnloadAllScenesExcept(scene);
        for (const Scene& unloaded : replaced) {
            SceneManager::sceneUnloaded().Invoke(unloaded);
        }
    }
    SceneRuntime::AwakeLoaded(*roots);
    // Compared after the wake-up, so a change of active scene made by waking objects is reported
    // too. An additive load that leaves the active scene alone raises nothing here.
    if (SceneRuntime::activeScene() != previous) {
        SceneManager::activeSceneChanged().Invoke(previous, SceneRuntime::activeScene());
    }
    SceneManager::sceneLoaded().Invoke(scene, request.mode);
}

// The request is taken by value because the coroutine runs on after LoadScene has returned; its
// frame must own the name and path.
Routine LoadAtEndOfFrame(SceneRequest request) {
    co_await WaitForEndOfFrame{};
    Activate(request);
}

Routine LoadOverFrames(SceneRequest request, std::shared_ptr<AsyncOperation> operation) {
    co_await NextFrame{};
    operation->SetProgress(0.9f);
    // The routine's frame holds the operation; the condition only looks at it.
    co_await WaitUntil([waiting = operation.get()] { return waiting->allowSceneActivation(); });
    Activate(request);
    // Also reached when Activate returned early on a malformed file; sceneLoaded is what tells
    // that the scene was really built.
    operation->Complete();
}

Routine UnloadOverFrames(Scene scene, std::shared_ptr<AsyncOperation> operation) {
    co_await NextFrame{};
    // Read now rather than at the time of the request, since the active scene may have changed in
    // the frame between.
    const Scene previous = SceneRuntime::activeScene();
    // When the runtime declines the unload, both events are skipped, but the operation still
    // completes.
    if (SceneRuntime::UnloadScene(scene)) {
        SceneManager::sceneUnloaded().Invoke(scene);
        if (SceneRuntime::activeScene() != previous) {
            SceneManager::activeSceneChanged().Invoke(previous, SceneRuntime::activeScene());
        }
    }
    operation->Complete();
}

}  // namespace

void SceneManager::LoadScene(std::string_view sceneName, LoadSceneMode mode) {
    if (std::optional<SceneRequest> request = Find(sceneName, mode, "SceneManager.LoadScene")) {
        SceneRuntime::StartRoutine(LoadAtEndOfFrame(std::move(*request)));
    }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view sceneName, LoadSceneMode mode) {
    std::optional<SceneRequest> request = Find(sceneName, mode, "SceneManager.LoadSceneAsync");
    if (!request) {
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    SceneRuntime::StartRoutine(LoadOverFrames(std::move(*request), operation));
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    // The persistent scene is turned away with the same message, even while it is loaded.
    if (!scene.isLoaded() || scene == SceneRuntime::persistentScene()) {
        Log::Error("SceneManager.UnloadSceneAsync: the scene is not loaded");
        return nullptr;
    }
    if (SceneRuntime::sceneCount() <= 1) {
        Log::Error("SceneManager.UnloadSceneAsync: unloading the last loaded scene is not supported");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    SceneRuntime::StartRoutine(UnloadOverFrames(scene, operation));
    return operation;
}

// The scene found by name passes through the same checks as one handed in directly, so a result
// that isn't loaded logs an error and gives null.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view sceneName) {
    return UnloadSceneAsync(GetSceneByName(sceneName));
}

Scene SceneManager::GetActiveScene() {
    return SceneRuntime::activeScene();
}

bool SceneManager::SetActiveScene(Scene scene) {
    const Scene previous = SceneRuntime::activeScene();
    if (!SceneRuntime::SetActiveScene(scene)) {
        return false;
    }
    // Choosing the scene that is already active succeeds without raising the event.
    if (scene != previous) {
        activeSceneChanged().Invoke(previous, scene);
    }
    return true;
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    return SceneRuntime::GetSceneByName(name);
}

int32_t SceneManager::sceneCount() {
    return SceneRuntime::sceneCount();
}

Scene SceneManager::GetSceneAt(int32_t index) {
    return SceneRuntime::GetSceneAt(index);
}

// Each event is a function-local static, built on first use and shared by all callers, so
// subscribing works at any point, even during static initialisation.
Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() {
    static Event<Scene, LoadSceneMode> event;
    return event;
}

Event<Scene>& SceneManager::sceneUnloaded() {
    static Event<Scene> event;
    return event;
}

Event<Scene, Scene>& SceneManager::activeSceneChanged() {
    static Event<Scene, Scene> event;
    return event;
}

}  // namespace Engine
