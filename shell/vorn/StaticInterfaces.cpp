#include "shell/vorn/StaticInterfaces.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Vorn::Senders {
namespace {

// Entries name the same subscriber when they hold the same object, whether it is alive or not.
bool SameSubscriber(const Engine::Ref<ISubscriber>& a, const Engine::Ref<ISubscriber>& b) {
    return a.Lock() == b.Lock() && a.WasSet() == b.WasSet();
}

}  // namespace

void Add(SubscriberList& list, const Engine::Ref<ISubscriber>& subscriber, const std::string& description,
         bool checkNone) {
    if (checkNone && !subscriber) {
        Engine::Log::Info("Subscriber is null! " + description);
        return;
    }
    const bool present = std::ranges::any_of(list, [&subscriber](const Engine::Ref<ISubscriber>& entry) {
        return SameSubscriber(entry, subscriber);
    });
    if (!present) {
        list.push_back(subscriber);
    }
}

void Remove(SubscriberList& list, const Engine::Ref<ISubscriber>& subscriber) {
    const auto found = std::ranges::find_if(list, [&subscriber](const Engine::Ref<ISubscriber>& entry) {
        return SameSubscriber(entry, subscriber);
    });
    if (found != list.end()) {
        list.erase(found);
    }
}

void Raise(const SubscriberList& list, int32_t type, const Parameters& parameters) {
    for (size_t i = 0; i < list.size(); ++i) {
        // A strong copy: the subscriber may change the list, or drop itself, while it reacts.
        const std::shared_ptr<ISubscriber> subscriber = list[i].Lock();
        if (subscriber != nullptr && !subscriber->IsDestroyed()) {
            subscriber->Reaction(type, parameters);
        }
    }
}

}  // namespace Vorn::Senders
