#include "framework/events/EventDispatcher.h"

namespace Modules::Tessel::Ioc {

bool EventDispatcher::Unsubscribe(const Token& token) {
    return Aggregator().RemoveSubscriber(token);
}

EventAggregator& EventDispatcher::Aggregator() {
    // Never destroyed: code running at exit may still dispatch.
    static const auto* const eventAggregator =
        new std::shared_ptr<EventAggregator>(std::make_shared<EventAggregator>());
    return **eventAggregator;
}

}  // namespace Modules::Tessel::Ioc
