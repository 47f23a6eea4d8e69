/*
 * Keeps the services of one abstraction in one of three forms: empty, a single pointer, or a
 * shared list of two or more. Add and Remove build a new value and choose its form, and the
 * readers test for the list first.
 */
#include "framework/ioc/ServiceEntityCollection.h"

#include <algorithm>

#include "engine/core/Exceptions.h"

namespace Modules::Tessel::Ioc {

int32_t ServiceEntityCollection::Count() const {
    if (serviceEntities != nullptr) {
        return static_cast<int32_t>(serviceEntities->size());
    }
    return serviceEntity != nullptr ? 1 : 0;
}

// back() is defined whenever a list exists: Add creates lists of at least two, and Remove keeps
// one only for two or more.
const std::shared_ptr<ServiceEntity>& ServiceEntityCollection::Last() const {
    return serviceEntities != nullptr ? serviceEntities->back() : serviceEntity;
}

// The exception type depends on the form: ArgumentOutOfRangeException with a list,
// IndexOutOfRangeException without one.
const std::shared_ptr<ServiceEntity>& ServiceEntityCollection::operator[](int32_t index) const {
    if (serviceEntities != nullptr) {
        if (index < 0 || static_cast<size_t>(index) >= serviceEntities->size()) {
            throw Engine::ArgumentOutOfRangeException("index");
        }
        return (*serviceEntities)[static_cast<size_t>(index)];
    }
    if (index != 0) {
        throw Engine::IndexOutOfRangeException();
    }
    return serviceEntity;
}

ServiceEntityCollection ServiceEntityCollection::Add(std::shared_ptr<ServiceEntity> entity,
                                                     ServiceBindingOptions options) const {
    ServiceEntityCollection result;
    result.serviceBindingOptions = options;
    if (Empty()) {
        result.serviceEntity = std::move(entity);
        return result;
    }
    // The list is copied because other collections may share it, such as one a lookup is still
    // walking. Adding B to a single A gives the list {A, B}.
    auto list = serviceEntities != nullptr ? std::make_shared<List>(*serviceEntities)
                                           : std::make_shared<List>(List{serviceEntity});
    list->push_back(std::move(entity));
    result.serviceEntities = std::move(list);
    return result;
}

ServiceEntityCollection ServiceEntityCollection::Remove(const ServiceEntity& entity) const {
    ServiceEntityCollection result;
    result.serviceBindingOptions = serviceBindingOptions;
    // Without a list, removing the held service gives an empty collection, and removing another
    // leaves it unchanged.
    if (serviceEntities == nullptr) {
        if (serviceEntity.get() != &entity) {
            result.serviceEntity = serviceEntity;
        }
        return result;
    }
    List remaining;
    std::copy_if(serviceEntities->begin(), serviceEntities->end(), std::back_inserter(remaining),
                 [&entity](const std::shared_ptr<ServiceEntity>& item) { return item.get() != &entity; });
    // Falls back to the single form: {A, B} without A holds just B and no list.
    if (remaining.size() == 1) {
        result.serviceEntity = std::move(remaining.front());
    } else if (!remaining.empty()) {
        result.serviceEntities = std::make_shared<const List>(std::move(remaining));
    }
    return result;
}

}  // namespace Modules::Tessel::Ioc
