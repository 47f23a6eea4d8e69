#pragma once

#include <memory>

#include "engine/core/Action.h"
#include "framework/initialization/IInitializableService.h"
#include "framework/initialization/InitializationStatus.h"
#include "framework/ioc/IServiceContainer.h"

namespace Modules::General {

// The start-up switch (order 3, never published in the container): when the A/B-test service says the
// application may not run for this player, it shows a blocking system popup and stops the start-up queue
// for good with Failed; otherwise, or without an A/B-test service, it completes at once.
class RemoteAvailabilityService : public virtual InitializationQueue::IInitializableService {
public:
    static constexpr const char* PopupTitle = "Error";
    static constexpr const char* PopupMessage = "Sorry, this game is unavailable in your country";

    RemoteAvailabilityService() = default;

    void InitializeService(Tessel::Ioc::IServiceContainer& container, Engine::Action<> onCompleteCallback,
                           Engine::Action<std::shared_ptr<InitializationQueue::IInitializableService>,
                                          ServicesInitialization::InitializationStatus>
                               onErrorCallback) override;
};

}  // namespace Modules::General
