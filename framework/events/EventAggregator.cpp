/*
 * Keeps a set of subscriber descriptors and hands each published event to those that handle its
 * type, gathering their tasks into one. Subscribing, removing and publishing on the hub take the
 * same re-entrant lock, while the set's size is mirrored in an atomic for readers without the
 * lock. A scope forwards to its hub and also records the descriptors, so that Dispose can remove
 * them together.
 */
#include "framework/events/EventAggregator.h"

#include <utility>
#include <vector>

namespace Modules::Tessel::Ioc {
namespace {

// Looks up by value through the set's transparent hash and equality, so a descriptor built just
// for the removal finds the stored equal one.
bool EraseEqual(EventAggregator::Descriptors& descriptors, const ISubscriberDescriptor& descriptor) {
    const auto found = descriptors.find(descriptor);
    if (found == descriptors.end()) {
        return false;
    }
    descriptors.erase(found);
    return true;
}

}  // namespace

std::shared_ptr<IEventAggregatorScope> EventAggregator::CreateScope() {
    return std::make_shared<Scope>(std::dynamic_pointer_cast<EventAggregator>(shared_from_this()));
}

Engine::Task<void> EventAggregator::PublishEvent(const EventType& type, const void* evt) {
    std::vector<Engine::Task<void>> tasks;
    if (evt != nullptr) {
        std::lock_guard lock(subscribersLock);
        // A handler can re-enter the hub under the recursive lock and change the set, which could
        // invalidate an iteration over it. The shared pointers keep a listed descriptor alive even
        // if a handler removes it meanwhile.
        std::vector<std::shared_ptr<ISubscriberDescriptor>> listed;
        for (const auto& descriptor : subscribers) {
            if (descriptor->HandlesEvent(type)) {
                listed.push_back(descriptor);
            }
        }
        for (const auto& descriptor : listed) {
            // A handler that returns no task has nothing to wait for and is left out.
            if (Engine::Task<void> task = type.publish(*descriptor, evt)) {
                tasks.push_back(std::move(task));
            }
        }
    }
    return Engine::WhenAll(std::move(tasks));
}

ISubscribersCollection::Token EventAggregator::AddDescriptor(
    std::shared_ptr<ISubscriberDescriptor> descriptor) {
    std::lock_guard lock(subscribersLock);
    // An equal descriptor already in the set makes the insert fail and leaves the count alone. The
    // new one is still returned and works as a token, since removal goes by equality: adding one
    // subscriber twice gives a count of 1, and either token ends it.
    if (subscribers.insert(descriptor).second) {
        subscribersCount.store(static_cast<int32_t>(subscribers.size()), std::memory_order_relaxed);
    }
    return descriptor;
}

bool EventAggregator::RemoveSubscriber(const Token& token) {
    const auto* descriptor = dynamic_cast<const ISubscriberDescriptor*>(token.get());
    return descriptor != nullptr && RemoveDescriptor(*descriptor);
}

bool EventAggregator::RemoveDescriptor(const ISubscriberDescriptor& descriptor) {
    std::lock_guard lock(subscribersLock);
    return EraseLocked(descriptor);
}

void EventAggregator::RemoveDescriptors(const Descriptors& descriptors) {
    std::lock_guard lock(subscribersLock);
    for (const auto& descriptor : descriptors) {
        EraseLocked(*descriptor);
    }
}

bool EventAggregator::EraseLocked(const ISubscriberDescriptor& descriptor) {
    if (!EraseEqual(subscribers, descriptor)) {
        return false;
    }
    subscribersCount.store(static_cast<int32_t>(subscribers.size()), std::memory_order_relaxed);
    return true;
}

EventAggregator::Scope::Scope(std::shared_ptr<EventAggregator> eventAggregator)
    : eventAggregator(std::move(eventAggregator)) {}

int32_t EventAggregator::Scope::SubscribersCount() const {
    std::lock_guard lock(tokensLock);
    return static_cast<int32_t>(tokens.size());
}

ISubscribersCollection::Token EventAggregator::Scope::AddDescriptor(
    std::shared_ptr<ISubscriberDescriptor> descriptor) {
    Token token = eventAggregator->AddDescriptor(descriptor);
    std::lock_guard lock(tokensLock);
    tokens.insert(std::move(descriptor));
    return token;
}

bool EventAggregator::Scope::RemoveSubscriber(const Token& token) {
    const bool removed = eventAggregator->RemoveSubscriber(token);
    if (const auto* descriptor = dynamic_cast<const ISubscriberDescriptor*>(token.get())) {
        std::lock_guard lock(tokensLock);
        EraseEqual(tokens, *descriptor);
    }
    return removed;
}

bool EventAggregator::Scope::RemoveDescriptor(const ISubscriberDescriptor& descriptor) {
    if (!eventAggregator->RemoveDescriptor(descriptor)) {
        return false;
    }
    std::lock_guard lock(tokensLock);
    EraseEqual(tokens, descriptor);
    return true;
}

void EventAggregator::Scope::Dispose() {
    std::lock_guard lock(tokensLock);
    if (!tokens.empty()) {
        // The hub reads this set during the call, so it is cleared only afterwards; a second
        // Dispose finds it empty and skips the hub.
        eventAggregator->RemoveDescriptors(tokens);
        tokens.clear();
    }
}

}  // namespace Modules::Tessel::Ioc
