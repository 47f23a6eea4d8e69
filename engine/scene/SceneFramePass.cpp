/*
 * Drives one frame: starts, updates, engine systems, host steps, routines, late updates,
 * end-of-frame routines, then destructions. The phase and frame number kept in SceneState tell
 * waits begun along the way whether their moment is still ahead. User code run by a step may add
 * behaviours, routines, steps or destroy requests, so each walk here fixes its extent or takes its
 * work aside first. Cleanup of the routine list and garbage collection come last, when the walks
 * are over.
 */
#include "engine/scene/SceneRuntime.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneInternals.h"
#include "engine/tween/Tweens.h"

// One frame of the scene runtime, in its fixed order, and the steps and routines that run in it.

namespace Engine {

namespace Detail {

namespace {

void RunStarts(SceneState& state) {
    state.phase = FramePhase::Start;
    BehaviourList& list = state.pendingStart;
    list.BeginWalk();
    // The count is fixed up front: entries appended by a Start wait for the next frame. The loop
    // relies on Remove leaving the other entries in their places until EndWalk.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = list[i];
        if (behaviour == nullptr) {
            continue;
        }
        // Taken off the list before its Start runs, so that nothing Start does can leave it
        // pending for a second one.
        list.Remove(*behaviour);
        SceneInternals::Start(*behaviour);
    }
    list.EndWalk();
}

std::vector<Action<>>& FrameSteps() {
    // Built on first use, so steps can be added even while other files' static objects are being
    // initialised.
    static std::vector<Action<>> steps;
    return steps;
}

void RunFrameStep(const Action<>& step) {
    // An exception stops here and the rest of the frame goes on. Let through, it would leave
    // inFrame set and RunFrame would refuse later frames.
    try {
        step();
    } catch (const std::exception& error) {
        Log::Error(std::string("A frame step failed: ") + error.what());
    } catch (...) {
        Log::Error("A frame step failed: unknown exception");
    }
}

// A copy, so that a step may add another, which then runs from the next frame on.
void RunHostFrameSteps() {
    // The copy also means that a step removed by an earlier one still runs in this frame.
    const std::vector<Action<>> steps = FrameSteps();
    for (const Action<>& step : steps) {
        RunFrameStep(step);
    }
}

void RunRoutineStep(SceneState& state, bool endOfFrame) {
    state.phase = endOfFrame ? FramePhase::EndOfFrame : FramePhase::Routines;
    // While this is above zero, CompactRoutines leaves the list alone, since erasing would shift
    // the indices used below.
    ++state.routineWalks;
    const size_t count = state.routines.size();
    for (size_t i = 0; i < count; ++i) {
        // A shared copy, not a reference: a resumed routine may start another, and the push_back
        // may move the vector's storage. With three routines listed, a fourth started by the
        // second is not visited in this walk.
        const std::shared_ptr<RoutineRunner> runner = state.routines[i];
        if (runner->finished() || runner->running()) {
            continue;
        }
        bool ready = false;
        if (endOfFrame) {
            ready = runner->ReadyAtEndOfFrame();
        } else {
            // Readiness can run a WaitUntil or WaitWhile condition, which may throw. The routine
            // is then stopped, as it has no frame running that could catch the error. The
            // end-of-frame test runs no such code.
            try {
                ready = runner->ReadyInRoutineStep();
            } catch (const std::exception& error) {
                SceneInternals::LogRoutineError(*runner, error.what());
                runner->Stop();
            } catch (...) {
                SceneInternals::LogRoutineError(*runner, "unknown exception");
                runner->Stop();
            }
        }
        if (ready) {
            runner->Resume();
        }
    }
    --state.routineWalks;
}

void CompactRoutines(SceneState& state) {
    if (state.routineWalks == 0) {
        std::erase_if(state.routines,
                      [](const auto& runner) { return runner->finished() && !runner->running(); });
    }
}

void RunDestroyQueue(SceneState& state) {
    state.phase = FramePhase::Destroy;
    // Destructions may ask for more; those that are due are done in the same step.
    while (!state.destroyQueue.empty()) {
        // The swap lets destructions append new requests to destroyQueue while destroyWork is
        // walked.
        std::swap(state.destroyQueue, state.destroyWork);
        const double now = Time::timeAsDouble();
        bool destroyed = false;
        for (DestroyRequest& request : state.destroyWork) {
            if (request.dueTime > now) {
                // Not due yet, so it goes back for a later pass or frame.
                state.destroyQueue.push_back(std::move(request));
                continue;
            }
            if (const auto target = request.target.lock(); target && !target->IsDestroyed()) {
                SceneInternals::DestroyNow(*target);
                destroyed = true;
            }
        }
        state.destroyWork.clear();
        // Without this, requests that are not due would keep the loop turning forever. At time 10
        // with requests due at 10 and 12, the first pass destroys one and puts the other back; the
        // second destroys nothing and ends the step.
        if (!destroyed) {
            break;
        }
    }
}

}  // namespace

}  // namespace Detail

using Detail::SceneInternals;
using Detail::State;

// --- SceneRuntime ---

void SceneRuntime::RunFrame() {
    Detail::SceneState& state = State();
    if (state.inFrame) {
        Log::Error("SceneRuntime.RunFrame: a frame is already running.");
        return;
    }
    state.inFrame = true;
    // Raised before any step, so that waits begun in or after the previous frame count as a frame
    // old.
    ++state.frame;
    SceneInternals::RelayoutScreenRoots();
    Detail::RunStarts(state);
    state.phase = Detail::FramePhase::Update;
    SceneInternals::Tick(state.live, &Behaviour::Update, "Update");
    // The engine's own systems advance in a fixed order, whether or not anything used them yet: tweens move
    // their targets first, so that the animators and sounds of this frame see the moved values.
    Detail::RunFrameStep(Action<>(&Tweens::Update));
    Detail::RunFrameStep(Action<>(&Animator::UpdateAll));
    Detail::RunFrameStep(Action<>(&AudioSource::UpdateAll));
    Detail::RunHostFrameSteps();
    Detail::RunRoutineStep(state, false);
    state.phase = Detail::FramePhase::LateUpdate;
    SceneInternals::Tick(state.live, &Behaviour::LateUpdate, "LateUpdate");
    Detail::RunRoutineStep(state, true);
    Detail::RunDestroyQueue(state);
    // Comes after both routine walks and the destructions, so routines that ended in any of them
    // leave the list in this frame.
    Detail::CompactRoutines(state);
    state.phase = Detail::FramePhase::Idle;
    // Cleared before the collection, so an end-of-frame wait begun from there aims at the next
    // frame.
    state.inFrame = false;
    SceneInternals::CollectGarbage();
}

void SceneRuntime::AddFrameStep(Action<> step) {
    auto& steps = Detail::FrameSteps();
    // Empty steps and ones equal to a listed step are ignored; the others run in the order they
    // were added.
    if (step && std::find(steps.begin(), steps.end(), step) == steps.end()) {
        steps.push_back(std::move(step));
    }
}

bool SceneRuntime::RemoveFrameStep(const Action<>& step) {
    auto& steps = Detail::FrameSteps();
    const auto found = std::find(steps.begin(), steps.end(), step);
    if (found == steps.end()) {
        return false;
    }
    steps.erase(found);
    return true;
}

Coroutine SceneRuntime::StartRoutine(Routine routine) {
    if (!routine) {
        Log::Error("SceneRuntime.StartRoutine: the routine is empty.");
        return {};
    }
    // With no owner, the routine counts towards no behaviour and its errors are logged as an
    // engine routine's.
    return Detail::RoutineRunner::Start(nullptr, std::move(routine));
}

void SceneRuntime::StopRoutine(const Coroutine& routine) {
    if (const auto runner = routine.runner_.lock()) {
        runner->Stop();
    }
}

void SceneRuntime::SendApplicationPause(bool paused) {
    SceneInternals::Broadcast([paused](Behaviour& behaviour) { behaviour.OnApplicationPause(paused); },
                              "OnApplicationPause");
}

void SceneRuntime::SendApplicationFocus(bool focused) {
    SceneInternals::Broadcast([focused](Behaviour& behaviour) { behaviour.OnApplicationFocus(focused); },
                              "OnApplicationFocus");
}

void SceneRuntime::SendApplicationQuit() {
    SceneInternals::Broadcast([](Behaviour& behaviour) { behaviour.OnApplicationQuit(); },
                              "OnApplicationQuit");
}

int64_t SceneRuntime::frameCount() {
    // Between frames this is the number of the last frame run.
    return State().frame;
}

bool SceneRuntime::isInFrame() {
    return State().inFrame;
}

}  // namespace Engine
