#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/contracts/IAnalyticsProcessor.h"
#include "framework/initialization/IInitializable.h"

namespace Modules::General::Abstraction {

// An analytics back-end that the processor starts, hands the device id and sends to.
class IAnalyticsService : public virtual ServicesInitialization::IInitializable,
                          public virtual IEventLogger,
                          public virtual IUserPropertySetter {
public:
    // Whether the back-end does its sending off the main thread.
    [[nodiscard]] virtual bool IsAsyncWorkAvailable() const = 0;
    virtual void SetDeviceId(const std::string& userId) = 0;
};

// What the start-up code hands the analytics processor: its analytics back-ends.
class IAnalyticsManagerSettings : public virtual Engine::Object {
public:
    [[nodiscard]] virtual std::vector<std::shared_ptr<IAnalyticsService>> Services() const = 0;
};

}  // namespace Modules::General::Abstraction
