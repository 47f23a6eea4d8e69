#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_set>

#include "engine/core/Task.h"
#include "framework/events/IEventAggregator.h"
#include "framework/events/ISubscriberDescriptor.h"
#include "framework/events/ISubscribersCollection.h"

namespace Modules::Tessel::Ioc {

// The publish/subscribe hub. Subscribing, unsubscribing and publishing are safe from any thread: the
// subscriber set has one re-entrant lock, and handlers run under it on the publishing thread, so a
// handler must not wait for another thread that uses the same hub. Lives in a std::shared_ptr, which
// its scopes share.
class EventAggregator : public virtual IEventAggregator, public virtual ISubscribersCollection {
public:
    class Scope;
    using Descriptors = std::unordered_set<std::shared_ptr<ISubscriberDescriptor>, SubscriberDescriptorHash,
                                           SubscriberDescriptorEqual>;

    EventAggregator() = default;

    std::shared_ptr<IEventAggregatorScope> CreateScope() override;

    // Read without the lock.
    int32_t SubscribersCount() const override { return subscribersCount.load(std::memory_order_relaxed); }

    using ISubscribersCollection::RemoveSubscriber;
    // Only a token that is a descriptor names a subscription.
    bool RemoveSubscriber(const Token& token) override;

    // The set itself, neither copied nor locked: for inspection while nobody else uses the hub.
    const Descriptors& GetSubscriberDescriptors() const { return subscribers; }

protected:
    // The descriptors that hear the event type are listed first and then called one after another, so
    // subscriptions changed by a handler take effect from the next publish on. Subscribers come in no
    // particular order.
    Engine::Task<void> PublishEvent(const EventType& type, const void* evt) override;
    Token AddDescriptor(std::shared_ptr<ISubscriberDescriptor> descriptor) override;
    bool RemoveDescriptor(const ISubscriberDescriptor& descriptor) override;

private:
    // Removes every one of `descriptors` under one hold of the lock.
    void RemoveDescriptors(const Descriptors& descriptors);
    // Needs the lock held.
    bool EraseLocked(const ISubscriberDescriptor& descriptor);

    Descriptors subscribers;
    std::atomic<int32_t> subscribersCount{0};
    mutable std::recursive_mutex subscribersLock;
};

// Subscriptions made through one hub and ended together by Dispose; the scope stays usable afterwards.
// Its own lock guards the recorded tokens and is always taken before the hub's.
class EventAggregator::Scope final : public virtual IEventAggregatorScope {
public:
    explicit Scope(std::shared_ptr<EventAggregator> eventAggregator);

    // The number of subscriptions recorded by this scope.
    int32_t SubscribersCount() const override;

    using ISubscribersCollection::RemoveSubscriber;
    bool RemoveSubscriber(const Token& token) override;

    void Dispose() override;

protected:
    Token AddDescriptor(std::shared_ptr<ISubscriberDescriptor> descriptor) override;
    bool RemoveDescriptor(const ISubscriberDescriptor& descriptor) override;

private:
    std::shared_ptr<EventAggregator> eventAggregator;
    Descriptors tokens;
    mutable std::mutex tokensLock;
};

}  // namespace Modules::Tessel::Ioc
