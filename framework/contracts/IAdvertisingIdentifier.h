#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace Modules::General::Abstraction {

// The device's advertising identifier, fetched once and cached.
class IAdvertisingIdentifier : public virtual Engine::Object {
public:
    // Answers callback with the cached identifier, or asks the platform first (again when
    // shouldResetCachedId is set).
    virtual void GetAdvertisingIdentifier(Engine::Action<std::string> callback, bool shouldResetCachedId) = 0;
    // The same as a task; delay is the poll step, in milliseconds, of the wait for the answer.
    virtual Engine::Task<std::string> GetAdvertisingIdentifierAsync(int32_t delay,
                                                                    bool shouldResetCachedId) = 0;
};

}  // namespace Modules::General::Abstraction
