#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/contracts/AdActionResultType.h"
#include "framework/contracts/AdModule.h"

namespace Modules::General::Abstraction {
class IAdvertisingService;
}

namespace Modules::Advertising {

// One ad format of a back-end, seen through the eight events it reports its ads' lifecycle with. Every
// event names the owning back-end and the format's module first; delays are in milliseconds. Events are
// raised on the main thread.
class IEventAds : public virtual Engine::Object {
public:
    using Service = std::shared_ptr<General::Abstraction::IAdvertisingService>;
    using Module = General::Abstraction::AdModule;
    using Result = General::Abstraction::AdActionResultType;

    // (service, module, impressionJsonData, adIdentifier, revenue)
    using ImpressionDataReceiveEvent =
        Engine::Event<Service, Module, const std::string&, const std::string&, float>;
    // (service, module, adIdentifier)
    using AdRequestedEvent = Engine::Event<Service, Module, const std::string&>;
    // (service, module, delay, responseResultType, errorDescription, adIdentifier)
    using AdRespondEvent =
        Engine::Event<Service, Module, int32_t, Result, const std::string&, const std::string&>;
    // (service, module, responseResultType, delay, errorDescription, adIdentifier); OnAdShow and OnAdStarted
    using AdShowEvent =
        Engine::Event<Service, Module, Result, int32_t, const std::string&, const std::string&>;
    // (service, module, responseResultType, errorDescription, adIdentifier, adPlacement, result)
    using AdHideEvent = Engine::Event<Service, Module, Result, const std::string&, const std::string&,
                                      const std::string&, const std::string&>;
    // (service, module, adIdentifier)
    using AdClickEvent = Engine::Event<Service, Module, const std::string&>;
    // (service, module, delay, adIdentifier)
    using AdExpireEvent = Engine::Event<Service, Module, int32_t, const std::string&>;

    // The revenue record of one paid impression arrived.
    virtual ImpressionDataReceiveEvent& OnImpressionDataReceive() = 0;
    // A load started.
    virtual AdRequestedEvent& OnAdRequested() = 0;
    // A load finished: Success with the ad's identifier, or Error with a description.
    virtual AdRespondEvent& OnAdRespond() = 0;
    // The ad is on screen (Success) or failed to display (Error).
    virtual AdShowEvent& OnAdShow() = 0;
    // The back-end started showing; may come inside the show call.
    virtual AdShowEvent& OnAdStarted() = 0;
    // The ad closed with the back-end's result, its placement and a result word.
    virtual AdHideEvent& OnAdHide() = 0;
    virtual AdClickEvent& OnAdClick() = 0;
    // A loaded ad expired.
    virtual AdExpireEvent& OnAdExpire() = 0;
};

}  // namespace Modules::Advertising
