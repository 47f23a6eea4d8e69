#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"
#include "framework/assets/StreamingDownload.h"

namespace Modules::General {

// The hidden component that runs the waiting routines of AsyncOperationExtension.
class AsyncOperationBehaviour final : public Engine::Behaviour {};

// Waits for asynchronous loads frame by frame and calls back. A wait tests completion at once and then in
// every frame's routine step; the finish callback runs in the frame in which completion is first seen, so
// inside the start call when the work is already done. Main thread only.
class AsyncOperationExtension {
public:
    // A started waiting routine; none when the host did not start it.
    using RoutineHandle = std::shared_ptr<Engine::Coroutine>;

    AsyncOperationExtension() = delete;

    // Waits for an asynchronous resource load (or any other operation).
    static RoutineHandle StartRoutine(std::shared_ptr<Engine::AsyncOperation> task,
                                      Engine::Action<> finishCallback);
    // Waits for a download.
    static RoutineHandle StartRoutine(std::shared_ptr<StreamingDownload> task,
                                      Engine::Action<> finishCallback);
    // Advances a step-wise iterator once per frame, from now on, until it reports no further step.
    static RoutineHandle StartRoutine(std::function<bool()> task, Engine::Action<> finishCallback);

    // Stops a routine that is still waiting; its callback is not called.
    static void StopRoutine(const RoutineHandle& routine);

    // Creates the host when it is missing (never made, or destroyed with its scene objects).
    static void Initialize();
    // Forgets the host and the waiting routines (their objects are gone). Part of ResetFrameworkState.
    static void Reset();

    // The host component, and the routines that are still waiting (finished ones are dropped).
    static const Engine::Ref<AsyncOperationBehaviour>& asyncOperationBehaviour();
    static const std::vector<RoutineHandle>& allRoutines();

private:
    static RoutineHandle Start(Engine::Routine routine);
};

}  // namespace Modules::General
