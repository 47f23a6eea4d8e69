#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Action.h"
#include "engine/core/Task.h"
#include "framework/contracts/IAdvertisingIdentifier.h"
#include "framework/initialization/IInitializableService.h"
#include "framework/services/PlatformInfo.h"

namespace Modules::General {

// The advertising identifier, fetched from the platform once and cached. The platform's answer is used
// only when ad tracking is enabled; an answer without tracking, an error or no answer within
// RequestTimeoutSeconds gives the all-zero id, which is passed on but not cached. The first service of
// the start-up queue: it starts a fetch and completes at once. Main thread only.
class AdvertisingIdentifierService : public virtual Abstraction::IAdvertisingIdentifier,
                                     public virtual InitializationQueue::IInitializableService {
public:
    static constexpr std::string_view DefaultAdvertisingId = "00000000-0000-0000-0000-000000000000";
    static constexpr std::string_view GetAmazonAdvertisingIdMethodName = "UtilitiesGetAmazonAdvertisingId";
    // Real seconds the platform has to answer a request.
    static constexpr float RequestTimeoutSeconds = 5.0f;

    // Each request answers callback once. A Java exception of the request reaches the caller.
    void GetAdvertisingIdentifier(Engine::Action<std::string> callback, bool shouldResetCachedId) override;
    // Polls for the answer every delay milliseconds on the main thread; a failure completes it faulted.
    Engine::Task<std::string> GetAdvertisingIdentifierAsync(int32_t delay, bool shouldResetCachedId) override;
    // Never reports an error: a failed fetch is logged and the start-up goes on.
    void InitializeService(Tessel::Ioc::IServiceContainer& container, Engine::Action<> onCompleteCallback,
                           Engine::Action<std::shared_ptr<InitializationQueue::IInitializableService>,
                                          ServicesInitialization::InitializationStatus>
                               onErrorCallback) override;

    // The identifier of a store target whose platform cannot serve the request: Amazon's from the Java
    // side, the Huawei services' when they are registered and answer, else the all-zero id.
    static std::string UnservedRequestIdentifier(Tessel::AndroidTarget target);

private:
    std::string advertisingIdentifier;
};

}  // namespace Modules::General
