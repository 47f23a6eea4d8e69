#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Modules::General::Abstraction {

// Decides which analytics events each back-end receives.
class IEventsSamplingService : public virtual Engine::Object {
public:
    // Whether events are filtered for the back-end whose type has this full name.
    [[nodiscard]] virtual bool IsBlockingEventsEnabledForModule(const std::string& moduleName) = 0;
    // The event and property names that back-end must not receive.
    [[nodiscard]] virtual std::vector<std::string> FindBlockedEventsListForModule(
        const std::string& moduleName) = 0;
};

}  // namespace Modules::General::Abstraction
