#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

namespace Modules::Tessel::Ioc {

// Finds services by type.
class IServiceProvider : public virtual Engine::Object {
public:
    // The service found for `type`, or none.
    virtual std::shared_ptr<Engine::Object> GetService(const Engine::TypeInfo& type) = 0;
};

}  // namespace Modules::Tessel::Ioc
