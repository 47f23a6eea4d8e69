#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/ioc/ServiceBinding.h"
#include "framework/ioc/ServiceEntity.h"

namespace Modules::Tessel::Ioc {

// The services under one abstraction, in registration order. An immutable value: adding and
// removing give a new collection. One service is held without a list.
class ServiceEntityCollection {
public:
    bool Empty() const { return serviceEntity == nullptr && serviceEntities == nullptr; }
    int32_t Count() const;
    // The service registered last; the collection must not be empty.
    const std::shared_ptr<ServiceEntity>& Last() const;
    const std::shared_ptr<ServiceEntity>& operator[](int32_t index) const;
    // The options of the binding added last.
    ServiceBindingOptions Options() const { return serviceBindingOptions; }

    [[nodiscard]] ServiceEntityCollection Add(std::shared_ptr<ServiceEntity> entity,
                                              ServiceBindingOptions options) const;
    // Without `entity`; the options stay.
    [[nodiscard]] ServiceEntityCollection Remove(const ServiceEntity& entity) const;

private:
    using List = std::vector<std::shared_ptr<ServiceEntity>>;

    std::shared_ptr<ServiceEntity> serviceEntity;
    std::shared_ptr<const List> serviceEntities;
    ServiceBindingOptions serviceBindingOptions = ServiceBindingOptions::None;
};

}  // namespace Modules::Tessel::Ioc
