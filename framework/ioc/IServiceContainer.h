#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "framework/ioc/IServiceDescriptor.h"

namespace Modules::Tessel::Ioc {

// The registrations of a container.
class IServiceContainer : public virtual Engine::Object {
public:
    // How many services are registered.
    virtual int32_t Count() const = 0;
    virtual void AddService(const IServiceDescriptor& descriptor) = 0;
    // Removes the registration that `descriptor` describes field by field; false when there is none.
    virtual bool RemoveService(const IServiceDescriptor& descriptor) = 0;
};

}  // namespace Modules::Tessel::Ioc
