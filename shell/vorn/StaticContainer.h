#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "shell/vorn/StaticInterfaces.h"

namespace Vorn {

// The process-wide registry of the game's services: one object per StaticType, with a message list of
// its own whose subscribers hear of every change (StaticInicialized with the kind). Main thread only.
class StaticContainer final : public ISender {
public:
    // The one container, made on first use.
    static const std::shared_ptr<StaticContainer>& Instance();

    // Stores the object under the kind (replacing an earlier one), or, for none, removes the kind; then
    // sends StaticInicialized with the kind to the container's subscribers.
    static void Set(Vorn::StaticType staticType, const std::shared_ptr<IStatic>& object);
    // The object registered under the kind, or none.
    [[nodiscard]] static std::shared_ptr<IStatic> Get(Vorn::StaticType staticType);
    // The registered object as a T. An object that is not a T logs "Static with type {kind} not
    // initialized! Fix IT!" and gives none; otherwise the lookup is counted (none included) and every
    // lookup of a kind after its first logs the warning "Too more calls: {kind}=>{count}".
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> Get(Vorn::StaticType staticType);

    // Forgets every registration, subscriber and count: back to the state at start-up. For test fixtures.
    static void Reset();

    [[nodiscard]] std::string Description() const override;
    void SetDescription(std::string value) override;
    SubscriberList& Subscribers() override { return subscribers; }
    void AddSubscriber(const Engine::Ref<ISubscriber>& subscriber) override;
    void RemoveSubscriber(const Engine::Ref<ISubscriber>& subscriber) override;
    void Event(int32_t type, const Parameters& parameters) override;

private:
    static void LogNotInitialized(Vorn::StaticType staticType);
    static void Count(Vorn::StaticType staticType);

    SubscriberList subscribers;
    std::optional<std::string> description;
    std::map<int32_t, std::shared_ptr<IStatic>> staticContainer;
    static std::map<Vorn::StaticType, int32_t> counts;
};

template <class T>
std::shared_ptr<T> StaticContainer::Get(Vorn::StaticType staticType) {
    const std::shared_ptr<IStatic> object = Get(staticType);
    std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(object);
    if (object != nullptr && typed == nullptr) {
        LogNotInitialized(staticType);
        return nullptr;
    }
    Count(staticType);
    return typed;
}

}  // namespace Vorn
