/*
 * Compares, hashes and dispatches for a subscriber that is an arbitrary object. Each EventType
 * answers whether the object hears it and makes the call, so no event type is named here.
 */
#include "framework/events/SubscriberDescriptors.h"

#include <string>
#include <typeindex>

#include "engine/core/Log.h"
#include "engine/core/TypeNameHelper.h"

namespace Modules::Tessel::Ioc {

bool ComplexSubscriberDescriptor::Equals(const ISubscriberDescriptor& other) const {
    // The pointer cast gives null for another kind of descriptor, which then compares unequal
    // instead of throwing.
    const auto* complex = dynamic_cast<const ComplexSubscriberDescriptor*>(&other);
    return complex != nullptr && complex->subscriber == subscriber;
}

size_t ComplexSubscriberDescriptor::GetHashCode() const {
    return std::hash<const void*>{}(subscriber.get());
}

bool ComplexSubscriberDescriptor::HandlesEvent(const EventType& type) const {
    return type.isSubscriber(*subscriber);
}

Engine::Task<void> ComplexSubscriberDescriptor::PublishEvent(const EventType& type, const void* evt) const {
    if (!type.isSubscriber(*subscriber)) {
        const Engine::Object& object = *subscriber;
        Engine::Log::Warning("Failed to pass an event of type '" +
                             Engine::TypeNameHelper::GetTypeDisplayName(type.id) +
                             "' to subscriber of type '" +
                             Engine::TypeNameHelper::GetTypeDisplayName(std::type_index(typeid(object))) +
                             "' because the subscriber doesn't inherit interface IEventSubscriber");
        return {};
    }
    // The event travels as an untyped pointer, so evt must point at an event of the type that type
    // describes.
    return type.handle(*subscriber, evt);
}

}  // namespace Modules::Tessel::Ioc
