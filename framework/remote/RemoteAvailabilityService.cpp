/*
 * Looks up the player's A/B data through the container and ends the start-up step with one
 * callback, completion or error. A missing provider, service or data object counts as permission,
 * so only data that says no can block the application.
 */
#include "framework/remote/RemoteAvailabilityService.h"

#include "engine/core/Log.h"
#include "framework/contracts/IAbTestService.h"
#include "framework/debug/CustomDebug.h"
#include "framework/ioc/IServiceProvider.h"
#include "framework/ioc/ServiceProviderExtension.h"
#include "framework/remote/RemoteAvailabilityAbTestData.h"
#include "framework/services/Services.h"

namespace Modules::General {
namespace {

// Without A/B data the application keeps its default: it may run.
bool IsApplicationEnabled(Tessel::Ioc::IServiceContainer& container) {
    // The service lookup takes an IServiceProvider, and a container that isn't one gives null
    // here.
    auto* provider = dynamic_cast<Tessel::Ioc::IServiceProvider*>(&container);
    if (provider == nullptr) {
        return true;
    }
    const auto abTestService =
        Tessel::Ioc::ServiceProviderExtension::GetService<Abstraction::IAbTestService>(*provider);
    if (abTestService == nullptr) {
        return true;
    }
    const auto data = abTestService->GetTestData<Abstraction::RemoteAvailabilityAbTestData>();
    // A service without this data is logged, while a missing service passes silently.
    if (data == nullptr) {
        Engine::Log::Warning(
            "The A/B-test service has no RemoteAvailabilityAbTestData; the application may run");
        return true;
    }
    return data->IsApplicationEnabled();
}

}  // namespace

void RemoteAvailabilityService::InitializeService(
    Tessel::Ioc::IServiceContainer& container, Engine::Action<> onCompleteCallback,
    Engine::Action<std::shared_ptr<InitializationQueue::IInitializableService>,
                   ServicesInitialization::InitializationStatus>
        onErrorCallback) {
    if (IsApplicationEnabled(container)) {
        CustomDebug::Log("Application is allowed to run");
        // Runs before InitializeService returns, so the caller must be ready for completion during
        // the call.
        onCompleteCallback();
        return;
    }
    // The popup is optional: without a popup service the refusal is still logged and reported.
    if (const auto popups = Services::SystemPopupService()) {
        popups->ShowPopupWithoutButtons(PopupTitle, PopupMessage);
    }
    CustomDebug::LogError("Application is not allowed to run");
    // shared_from_this needs this object to be owned by a shared_ptr; the cast then gives the
    // interface type the callback expects.
    onErrorCallback(std::dynamic_pointer_cast<InitializationQueue::IInitializableService>(shared_from_this()),
                    ServicesInitialization::InitializationStatus::Failed);
}

}  // namespace Modules::General
