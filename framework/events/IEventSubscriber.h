#pragma once

#include "engine/core/Action.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace Modules::Tessel::Ioc {

// Hears events of exactly the type T. An object may subscribe to several event types by implementing
// this interface once for each.
template <class T>
class IEventSubscriber : public virtual Engine::Object {
public:
    // The returned task ends when the handling has ended; none counts as already ended.
    virtual Engine::Task<void> OnHandleEventAsync(const T& evt) = 0;
};

// A function subscribed for events of type T; its identity tells subscriptions apart.
template <class T>
using EventSubscriberFunc = Engine::Func<Engine::Task<void>, const T&>;

}  // namespace Modules::Tessel::Ioc
