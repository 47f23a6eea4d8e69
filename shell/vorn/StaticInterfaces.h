#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "shell/vorn/Boxed.h"
#include "shell/vorn/StaticType.h"

namespace Vorn {

// Receives the messages of the senders it subscribed to.
class ISubscriber : public virtual Engine::Object {
public:
    [[nodiscard]] virtual std::string Description() const = 0;
    virtual void SetDescription(std::string value) = 0;
    virtual void Reaction(int32_t message, const Parameters& parameters) = 0;
};

// A sender's subscribers, in the order they subscribed. The list does not keep its subscribers alive: a
// subscriber that is gone (or destroyed) is passed over.
using SubscriberList = std::vector<Engine::Ref<ISubscriber>>;

// Keeps a list of subscribers and sends them messages.
class ISender : public virtual Engine::Object {
public:
    [[nodiscard]] virtual std::string Description() const = 0;
    virtual void SetDescription(std::string value) = 0;
    virtual SubscriberList& Subscribers() = 0;
    virtual void AddSubscriber(const Engine::Ref<ISubscriber>& subscriber) = 0;
    virtual void RemoveSubscriber(const Engine::Ref<ISubscriber>& subscriber) = 0;
    virtual void Event(int32_t type, const Parameters& parameters) = 0;
};

// What the static registry holds.
class IStatic : public virtual Engine::Object {
public:
    [[nodiscard]] virtual bool IsEmpty() const = 0;
    [[nodiscard]] virtual Vorn::StaticType StaticType() const = 0;
    virtual void SaveInstance() = 0;
    virtual void DeleteInstance() = 0;
};

// The list behaviour every sender shares.
namespace Senders {
// Appends the subscriber unless it is in the list already. A none subscriber is refused with the log
// "Subscriber is null! {description}" when checkNone, else appended as it is.
void Add(SubscriberList& list, const Engine::Ref<ISubscriber>& subscriber, const std::string& description,
         bool checkNone = true);
// Removes the first occurrence of the subscriber.
void Remove(SubscriberList& list, const Engine::Ref<ISubscriber>& subscriber);
// Calls Reaction of every subscriber in order. The length is read again before each call, so a subscriber
// added during the pass is called in it, and a removal shifts the following ones by one place.
void Raise(const SubscriberList& list, int32_t type, const Parameters& parameters);
}  // namespace Senders

}  // namespace Vorn
