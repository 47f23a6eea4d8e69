#pragma once

#include <memory>
#include <utility>

#include "engine/core/Action.h"
#include "engine/core/Task.h"
#include "framework/events/EventAggregator.h"
#include "framework/events/IEventSubscriber.h"
#include "framework/events/ISubscriberDescriptor.h"

namespace Modules::Tessel::Ioc {

// The process-wide event hub: typed publish and subscribe over one EventAggregator. Handlers run on the
// thread that dispatches.
class EventDispatcher {
public:
    using Token = ISubscribersCollection::Token;

    EventDispatcher() = delete;

    // Every call subscribes a new wrapper of the action, so an action subscribed twice is called twice and
    // only the returned tokens can end those subscriptions.
    template <class T>
    static Token Subscribe(Engine::Action<const T&> callback) {
        return Subscribe<T>(EventSubscriberFunc<T>([callback = std::move(callback)](const T& evt) {
            callback(evt);
            return Engine::Task<void>::FromResult();
        }));
    }
    // A function returning a task is given as an EventSubscriberFunc<T> (a lambda would also fit the
    // action form).
    template <class T>
    static Token Subscribe(const EventSubscriberFunc<T>& callback) {
        return Aggregator().AddSubscriber<T>(callback);
    }

    // Publishes without waiting for the handlers' tasks.
    template <class T>
    static void Dispatch(const std::shared_ptr<T>& evt) {
        static_cast<void>(Aggregator().PublishEventAsync(evt));
    }

    static bool Unsubscribe(const Token& token);

private:
    static EventAggregator& Aggregator();
};

}  // namespace Modules::Tessel::Ioc
