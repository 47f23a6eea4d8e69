#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "framework/events/IEventSubscriber.h"
#include "framework/events/ISubscriberDescriptor.h"
#include "framework/events/SubscriberDescriptors.h"

namespace Modules::Tessel::Ioc {

// A set of subscribers. A subscriber comes in one of three forms: an IEventSubscriber<T> (it hears T), a
// function of a T (it hears T), or any object (it hears every T it implements IEventSubscriber for).
// Adding returns the subscription's token; a subscriber equal to one already there is not added twice. A
// pointer to a concrete class is taken in the object form unless T is named (AddSubscriber<T>(p)).
class ISubscribersCollection : public virtual Engine::Object {
public:
    using Token = std::shared_ptr<ISubscriptionToken>;

    virtual int32_t SubscribersCount() const = 0;

    // Each form gives none and changes nothing for a null subscriber.
    template <class T>
    Token AddSubscriber(const std::shared_ptr<IEventSubscriber<T>>& subscriber) {
        return subscriber ? AddDescriptor(std::make_shared<SimpleSubscriberDescriptor<T>>(subscriber))
                          : nullptr;
    }
    template <class T>
    Token AddSubscriber(const EventSubscriberFunc<T>& subscriber) {
        return subscriber ? AddDescriptor(std::make_shared<DelegateSubscriberDescriptor<T>>(subscriber))
                          : nullptr;
    }
    Token AddSubscriber(const std::shared_ptr<Engine::Object>& subscriber) {
        return subscriber ? AddDescriptor(std::make_shared<ComplexSubscriberDescriptor>(subscriber))
                          : nullptr;
    }

    // Ends the subscription the token names; false for a token that names none here.
    virtual bool RemoveSubscriber(const Token& token) = 0;

    // Ends the subscription of an equal subscriber of the same form; false when there is none.
    template <class T>
    bool RemoveSubscriber(const std::shared_ptr<IEventSubscriber<T>>& subscriber) {
        return subscriber && RemoveDescriptor(SimpleSubscriberDescriptor<T>(subscriber));
    }
    template <class T>
    bool RemoveSubscriber(const EventSubscriberFunc<T>& subscriber) {
        return subscriber && RemoveDescriptor(DelegateSubscriberDescriptor<T>(subscriber));
    }
    bool RemoveSubscriber(const std::shared_ptr<Engine::Object>& subscriber) {
        return subscriber && RemoveDescriptor(ComplexSubscriberDescriptor(subscriber));
    }

protected:
    // Adds the descriptor that an AddSubscriber form built and returns its token.
    virtual Token AddDescriptor(std::shared_ptr<ISubscriberDescriptor> descriptor) = 0;
    // Removes the descriptor equal to the one a RemoveSubscriber form built.
    virtual bool RemoveDescriptor(const ISubscriberDescriptor& descriptor) = 0;
};

}  // namespace Modules::Tessel::Ioc
