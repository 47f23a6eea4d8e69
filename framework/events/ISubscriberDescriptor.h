#pragma once

#include <cstddef>
#include <memory>
#include <typeindex>

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "framework/events/IEventSubscriber.h"

namespace Modules::Tessel::Ioc {

// Names one subscription; removing it by this token ends the subscription.
class ISubscriptionToken {
public:
    virtual ~ISubscriptionToken() = default;
};

class ISubscriberDescriptor;

// One event type as the hub sees it at run time: its identity, the test of whether an object hears it,
// and the typed hand-over of an event passed as an untyped pointer to a T.
struct EventType {
    std::type_index id;
    // Whether the object implements IEventSubscriber<T>.
    bool (*isSubscriber)(const Engine::Object& object);
    // The object's IEventSubscriber<T>::OnHandleEventAsync; the object must be such a subscriber.
    Engine::Task<void> (*handle)(Engine::Object& object, const void* evt);
    // The publish of a descriptor that handles T; none for a descriptor of neither kind.
    Engine::Task<void> (*publish)(const ISubscriberDescriptor& descriptor, const void* evt);

    template <class T>
    static const EventType& Of();
};

// A subscriber wrapped for the hub. Descriptors of the same subscriber are equal and hash alike, so the
// hub keeps one of them only; every descriptor is also the token of its subscription.
class ISubscriberDescriptor : public virtual ISubscriptionToken {
public:
    virtual bool Equals(const ISubscriberDescriptor& other) const = 0;
    virtual size_t GetHashCode() const = 0;
    virtual bool HandlesEvent(const EventType& type) const = 0;

    template <class T>
    bool HandlesEvent() const {
        return HandlesEvent(EventType::Of<T>());
    }
};

// A descriptor that hears one event type T.
template <class T>
class ISingleEventSubscriberDescriptor : public virtual ISubscriberDescriptor {
public:
    virtual Engine::Task<void> PublishEventAsync(const T& evt) const = 0;
};

// A descriptor that hears every event type its subscriber implements IEventSubscriber for.
class IMultiEventsSubscriberDescriptor : public virtual ISubscriberDescriptor {
public:
    template <class T>
    Engine::Task<void> PublishEventAsync(const T& evt) const {
        return PublishEvent(EventType::Of<T>(), &evt);
    }

protected:
    virtual Engine::Task<void> PublishEvent(const EventType& type, const void* evt) const = 0;
};

// Hash and equality of descriptors by their subscriber, for the sets of the hub and its scopes; lookups
// take a plain descriptor, so a removal needs no shared pointer.
struct SubscriberDescriptorHash {
    using is_transparent = void;
    size_t operator()(const ISubscriberDescriptor& descriptor) const { return descriptor.GetHashCode(); }
    size_t operator()(const std::shared_ptr<ISubscriberDescriptor>& descriptor) const {
        return descriptor->GetHashCode();
    }
};

struct SubscriberDescriptorEqual {
    using is_transparent = void;
    static const ISubscriberDescriptor& Of(const ISubscriberDescriptor& descriptor) { return descriptor; }
    static const ISubscriberDescriptor& Of(const std::shared_ptr<ISubscriberDescriptor>& descriptor) {
        return *descriptor;
    }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        return Of(a).Equals(Of(b));
    }
};

template <class T>
const EventType& EventType::Of() {
    static const EventType type{
        typeid(T),
        [](const Engine::Object& object) {
            return dynamic_cast<const IEventSubscriber<T>*>(&object) != nullptr;
        },
        [](Engine::Object& object, const void* evt) {
            return dynamic_cast<IEventSubscriber<T>&>(object).OnHandleEventAsync(*static_cast<const T*>(evt));
        },
        [](const ISubscriberDescriptor& descriptor, const void* evt) -> Engine::Task<void> {
            const T& typed = *static_cast<const T*>(evt);
            if (const auto* single = dynamic_cast<const ISingleEventSubscriberDescriptor<T>*>(&descriptor)) {
                return single->PublishEventAsync(typed);
            }
            if (const auto* multi = dynamic_cast<const IMultiEventsSubscriberDescriptor*>(&descriptor)) {
                return multi->PublishEventAsync(typed);
            }
            return {};
        }};
    return type;
}

}  // namespace Modules::Tessel::Ioc
