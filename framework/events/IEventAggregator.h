#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Disposable.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "framework/events/ISubscriberDescriptor.h"
#include "framework/events/ISubscribersCollection.h"

namespace Modules::Tessel::Ioc {

// Subscriptions made through a scope and ended together by disposing it.
class IEventAggregatorScope : public virtual ISubscribersCollection, public virtual Engine::IDisposable {};

// A typed publish/subscribe hub.
class IEventAggregator : public virtual Engine::Object {
public:
    // Calls every subscriber of exactly the type T with the event; the task ends when all of their tasks
    // have ended, and fails when one of them failed. A null event calls nothing.
    template <class T>
    Engine::Task<void> PublishEventAsync(const std::shared_ptr<T>& evt) {
        return PublishEvent(EventType::Of<std::remove_cv_t<T>>(), evt.get());
    }

    virtual std::shared_ptr<IEventAggregatorScope> CreateScope() = 0;

protected:
    // `evt` points to a T of `type`, or is null.
    virtual Engine::Task<void> PublishEvent(const EventType& type, const void* evt) = 0;
};

}  // namespace Modules::Tessel::Ioc
