#pragma once

#include <memory>

#include "engine/core/Action.h"
#include "engine/core/Object.h"
#include "framework/initialization/InitializationStatus.h"
#include "framework/ioc/IServiceContainer.h"

namespace Modules::General::InitializationQueue {

// A service that the start-up queue starts in its turn. When its start is over, synchronously or
// later, it calls exactly one of the two callbacks; the error callback receives the service itself.
class IInitializableService : public virtual Engine::Object {
public:
    virtual void InitializeService(
        Tessel::Ioc::IServiceContainer& container, Engine::Action<> onCompleteCallback,
        Engine::Action<std::shared_ptr<IInitializableService>, ServicesInitialization::InitializationStatus>
            onErrorCallback) = 0;
};

}  // namespace Modules::General::InitializationQueue
