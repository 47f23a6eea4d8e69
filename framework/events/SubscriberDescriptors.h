/*
 * Wraps three kinds of event listener (a typed subscriber, a function and a plain object) behind
 * one descriptor interface that can be compared, hashed, asked about an event type and published
 * to. The first two are bound to one event type at compile time, while the third decides at run
 * time through EventType. Equality and hash rest on the wrapped listener, so two descriptors made
 * separately for the same listener are equal.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "framework/events/IEventSubscriber.h"
#include "framework/events/ISubscriberDescriptor.h"

namespace Modules::Tessel::Ioc {

namespace Detail {
// Mixes value into seed so that order counts: seed 1 with value 0 ends in hex 54, seed 0 with
// value 1 in hex 16.
inline size_t CombineHashes(size_t seed, size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}
}  // namespace Detail

// An IEventSubscriber<TEvent>, hearing events published as exactly TEvent.
template <class TEvent>
class SimpleSubscriberDescriptor final : public ISingleEventSubscriberDescriptor<TEvent> {
public:
    using ISubscriberDescriptor::HandlesEvent;

    // The subscriber must not be null, since publishing calls straight through it.
    explicit SimpleSubscriberDescriptor(std::shared_ptr<IEventSubscriber<TEvent>> subscriber)
        : subscriber(std::move(subscriber)) {}

    bool Equals(const ISubscriberDescriptor& other) const override {
        // The cast targets this instantiation, so a descriptor for another TEvent is unequal even
        // if one object stands behind both.
        const auto* simple = dynamic_cast<const SimpleSubscriberDescriptor*>(&other);
        return simple != nullptr && simple->subscriber == subscriber;
    }
    size_t GetHashCode() const override {
        // Uses the same two things that Equals depends on, pointer and event type, so equal
        // descriptors hash alike.
        return Detail::CombineHashes(std::hash<const void*>{}(subscriber.get()), typeid(TEvent).hash_code());
    }
    Engine::Task<void> PublishEventAsync(const TEvent& evt) const override {
        return subscriber->OnHandleEventAsync(evt);
    }
    bool HandlesEvent(const EventType& type) const override { return type.id == typeid(TEvent); }

private:
    std::shared_ptr<IEventSubscriber<TEvent>> subscriber;
};

// A function hearing events published as exactly TEvent; equal to another of the same function identity.
template <class TEvent>
class DelegateSubscriberDescriptor final : public ISingleEventSubscriberDescriptor<TEvent> {
public:
    using ISubscriberDescriptor::HandlesEvent;

    explicit DelegateSubscriberDescriptor(EventSubscriberFunc<TEvent> subscriber)
        : subscriber(std::move(subscriber)) {}

    bool Equals(const ISubscriberDescriptor& other) const override {
        const auto* typed = dynamic_cast<const DelegateSubscriberDescriptor*>(&other);
        return typed != nullptr && typed->subscriber == subscriber;
    }
    // The hash specialization must agree with the operator== used in Equals, or equal functions
    // would hash apart.
    size_t GetHashCode() const override { return std::hash<EventSubscriberFunc<TEvent>>{}(subscriber); }
    Engine::Task<void> PublishEventAsync(const TEvent& evt) const override { return subscriber(evt); }
    bool HandlesEvent(const EventType& type) const override { return type.id == typeid(TEvent); }

private:
    EventSubscriberFunc<TEvent> subscriber;
};

// Any object, hearing every event type it implements IEventSubscriber for.
class ComplexSubscriberDescriptor final : public IMultiEventsSubscriberDescriptor {
public:
    using ISubscriberDescriptor::HandlesEvent;

    // A null object is not allowed: HandlesEvent and PublishEvent both dereference it.
    explicit ComplexSubscriberDescriptor(std::shared_ptr<Engine::Object> subscriber)
        : subscriber(std::move(subscriber)) {}

    bool Equals(const ISubscriberDescriptor& other) const override;
    size_t GetHashCode() const override;
    bool HandlesEvent(const EventType& type) const override;

protected:
    // An event type the object does not hear is logged as a warning and gives no task.
    Engine::Task<void> PublishEvent(const EventType& type, const void* evt) const override;

private:
    // Shared ownership keeps the object alive for as long as the descriptor exists.
    std::shared_ptr<Engine::Object> subscriber;
};

}  // namespace Modules::Tessel::Ioc
