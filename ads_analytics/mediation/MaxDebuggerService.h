#pragma once

#include <memory>

#include "engine/core/Action.h"
#include "engine/scene/Behaviour.h"
#include "framework/initialization/IInitializableService.h"

namespace Modules::Max {

// The start-up service (order 0) that, in a debug build, adds the persistent "MaxDebuggerEnabler" object;
// it completes at once.
class MaxDebuggerService : public virtual General::InitializationQueue::IInitializableService {
public:
    void InitializeService(
        Tessel::Ioc::IServiceContainer& container, Engine::Action<> onCompleteCallback,
        Engine::Action<std::shared_ptr<General::InitializationQueue::IInitializableService>,
                       General::ServicesInitialization::InitializationStatus>
            onErrorCallback) override;
};

// Opens the mediation debugger on every frame with four or more touches on the screen.
class MaxDebuggerEnabler : public Engine::Behaviour {
public:
    static constexpr int32_t TouchesToOpen = 4;

protected:
    void Update() override;
};

}  // namespace Modules::Max
