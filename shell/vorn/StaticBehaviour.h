#pragma once

#include <string>

#include "shell/vorn/BehaviourBase.h"
#include "shell/vorn/StaticInterfaces.h"

namespace Vorn {

// Base of every game object that registers itself in the static registry under its StaticType: it
// registers when created (kept across scene loads while dontDestroy), unregisters when destroyed, and
// is a sender and a subscriber of the registry's messages. Subclasses override StaticType and, where
// they need more at creation, OnCreate, calling the base first.
class StaticBehaviour : public BehaviourBase, public IStatic, public ISender, public ISubscriber {
public:
    // True once the object has been destroyed.
    [[nodiscard]] bool IsEmpty() const override;
    // StaticPattern unless overridden.
    [[nodiscard]] Vorn::StaticType StaticType() const override;
    void SaveInstance() override;
    // Removes the registration when this object is the one registered under its kind.
    void DeleteInstance() override;

    // "[" + the kind's name + "] " + the object's name; setting it renames the object.
    [[nodiscard]] std::string Description() const override;
    void SetDescription(std::string value) override;
    SubscriberList& Subscribers() override { return subscribers; }
    void AddSubscriber(const Engine::Ref<ISubscriber>& subscriber) override;
    void RemoveSubscriber(const Engine::Ref<ISubscriber>& subscriber) override;
    void Event(int32_t type, const Parameters& parameters) override;
    // Does nothing unless overridden.
    void Reaction(int32_t message, const Parameters& parameters) override;

    // Keep the object across scene loads.
    bool dontDestroy = true;

protected:
    // The creation hook: keeps the object's root across scene loads when dontDestroy, then registers.
    virtual void OnCreate();
    // The destruction hook: sends DestroyStatic with the kind to the subscribers, then unregisters.
    virtual void OnObjectDestroyed();

    // The engine's creation and destruction hooks, routed to the two above.
    void Awake() final { OnCreate(); }
    void OnDestroy() final { OnObjectDestroyed(); }

    SubscriberList subscribers;
};

}  // namespace Vorn
