/*
 * Runs waiting work as coroutines on one hidden game object and calls back when the work ends.
 * Each StartRoutine overload wraps its task in a coroutine and passes it to Start, which creates
 * the host when needed and records the handle while the routine runs. The host and the handle list
 * form one shared state without a lock, so calls must not overlap between threads.
 */
#include "framework/assets/AsyncOperationExtension.h"

#include <algorithm>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"

namespace Modules::General {
namespace {

using RoutineHandle = AsyncOperationExtension::RoutineHandle;

constexpr const char* kHostName = "AsyncOperationExtensionRoutine";

struct ExtensionState {
    Engine::Ref<AsyncOperationBehaviour> behaviour;
    std::vector<RoutineHandle> routines;
};

ExtensionState& State() {
    static ExtensionState state;
    return state;
}

void Finish(const Engine::Action<>& finishCallback) {
    if (finishCallback) {
        finishCallback();
    }
}

// The parameters are taken by value so that the coroutine frame owns them across frames;
// references could dangle after the first wait. A null or finished task skips the loop and goes
// straight to the callback.
Engine::Routine WaitForOperation(std::shared_ptr<Engine::AsyncOperation> task,
                                 Engine::Action<> finishCallback) {
    while (task && !task->isDone()) {
        co_await Engine::NextFrame{};
    }
    Finish(finishCallback);
}

Engine::Routine WaitForDownload(std::shared_ptr<StreamingDownload> task, Engine::Action<> finishCallback) {
    while (task && !task->isDone()) {
        co_await Engine::NextFrame{};
    }
    Finish(finishCallback);
}

Engine::Routine RunSteps(std::function<bool()> task, Engine::Action<> finishCallback) {
    // The task returns true while it has more to do. Answers of true, true, false mean three calls
    // with two frame waits between them, then the callback.
    while (task && task()) {
        co_await Engine::NextFrame{};
    }
    Finish(finishCallback);
}

void DropFinished(std::vector<RoutineHandle>& routines) {
    std::erase_if(routines, [](const RoutineHandle& routine) { return !routine->IsRunning(); });
}

}  // namespace

void AsyncOperationExtension::Initialize() {
    ExtensionState& state = State();
    if (state.behaviour) {
        return;
    }
    // Without a live host the recorded handles belong to one that is gone, so they are dropped
    // before the new host is made.
    state.routines.clear();
    Engine::Ref<Engine::GameObject> host = Engine::GameObject::Create(kHostName);
    // Keeps the host through scene changes, so that routines in progress are not lost with the old
    // scene.
    Engine::DontDestroyOnLoad(host);
    state.behaviour = host->AddComponent<AsyncOperationBehaviour>();
}

RoutineHandle AsyncOperationExtension::Start(Engine::Routine routine) {
    Initialize();
    ExtensionState& state = State();
    // Finished routines do not remove themselves from the list, so each start clears them out and
    // keeps it from growing.
    DropFinished(state.routines);
    const Engine::Coroutine started = state.behaviour->StartCoroutine(std::move(routine));
    if (!started) {
        return nullptr;
    }
    auto handle = std::make_shared<Engine::Coroutine>(started);
    // A routine that has ended by the time StartCoroutine returns is not recorded, but the caller
    // still gets its handle.
    if (handle->IsRunning()) {
        state.routines.push_back(handle);
    }
    return handle;
}

RoutineHandle AsyncOperationExtension::StartRoutine(std::shared_ptr<Engine::AsyncOperation> task,
                                                    Engine::Action<> finishCallback) {
    return Start(WaitForOperation(std::move(task), std::move(finishCallback)));
}

RoutineHandle AsyncOperationExtension::StartRoutine(std::shared_ptr<StreamingDownload> task,
                                                    Engine::Action<> finishCallback) {
    return Start(WaitForDownload(std::move(task), std::move(finishCallback)));
}

RoutineHandle AsyncOperationExtension::StartRoutine(std::function<bool()> task,
                                                    Engine::Action<> finishCallback) {
    return Start(RunSteps(std::move(task), std::move(finishCallback)));
}

void AsyncOperationExtension::StopRoutine(const RoutineHandle& routine) {
    ExtensionState& state = State();
    if (!state.behaviour || !routine) {
        return;
    }
    // Handles are compared by pointer, so only one returned by Start matches. A finished routine
    // already dropped from the list is left alone.
    const auto found = std::find(state.routines.begin(), state.routines.end(), routine);
    if (found == state.routines.end()) {
        return;
    }
    state.routines.erase(found);
    // Stopping ends the coroutine before it reaches Finish, so the finish callback does not run.
    state.behaviour->StopCoroutine(*routine);
}

const Engine::Ref<AsyncOperationBehaviour>& AsyncOperationExtension::asyncOperationBehaviour() {
    return State().behaviour;
}

const std::vector<RoutineHandle>& AsyncOperationExtension::allRoutines() {
    DropFinished(State().routines);
    // This is the live list and not a copy, so a later start or stop changes what the caller sees
    // and can invalidate iterators.
    return State().routines;
}

void AsyncOperationExtension::Reset() {
    // Forgets the host and the handles without stopping anything; the next start creates a new
    // host.
    State() = ExtensionState{};
}

}  // namespace Modules::General
