#pragma once

#include "engine/core/Action.h"
#include "engine/scene/Behaviour.h"

// Runs, on the main thread, actions handed in from any thread: each frame it takes the queued actions one at
// a time, oldest first, until the queue is empty. The queue is one for the process.
class EngineDispatcher : public Engine::Behaviour {
public:
    EngineDispatcher() = default;

    // Safe from any thread. An action that is none is skipped when its turn comes.
    static void Enqueue(Engine::Action<> action);

protected:
    void Update() override;
};
