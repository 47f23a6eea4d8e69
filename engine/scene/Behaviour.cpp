/*
 * Switches a behaviour on and off and starts and stops its routines. Changes of the enabled flag
 * are handed to SceneInternals::Reconcile, while each routine is run by a RoutineRunner that
 * callers reach through a weak handle.
 */
#include "engine/scene/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/scene/RoutineRunner.h"
#include "engine/scene/SceneInternals.h"

namespace Engine {

using Detail::SceneInternals;

Behaviour::Behaviour() {
    isBehaviour_ = true;
}

Behaviour::~Behaviour() {
    // Destruction through the runtime has unlinked it already; this covers objects freed without it.
    if (liveSlot_ >= 0 || startSlot_ >= 0 || routineCount_ > 0) {
        Detail::SceneState& state = Detail::State();
        state.live.Remove(*this);
        state.pendingStart.Remove(*this);
        SceneInternals::ClearRoutinesOf(*this);
    }
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) {
        return;
    }
    enabled_ = value;
    // Reconcile gets only the behaviour, so the new flag has to be stored before this call.
    SceneInternals::Reconcile(*this);
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    if (!routine) {
        Log::Error("StartCoroutine: the routine is empty.");
        return {};
    }
    // Reads owner_ directly because gameObject() throws on a detached behaviour; here that case is
    // logged and gives an empty handle.
    const GameObject* object = owner_;
    if (object == nullptr || object->dormant_ || object->destroying_ || destroying_ || !enabled_ ||
        !object->activeInHierarchy_) {
        Log::Error("Coroutine couldn't be started because the game object '" +
                   (object != nullptr ? object->name() : name()) +
                   "' is inactive or the behaviour is disabled or destroyed!");
        return {};
    }
    return Detail::RoutineRunner::Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(const Coroutine& routine) {
    // Ignores a handle whose runner is gone or belongs to another behaviour.
    if (const auto runner = routine.runner_.lock(); runner && runner->owner() == this) {
        runner->Stop();
    }
}

void Behaviour::StopAllCoroutines() {
    SceneInternals::ClearRoutinesOf(*this);
}

}  // namespace Engine
