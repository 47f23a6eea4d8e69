/*
 * Ties an object's lifetime to its entry in the static registry: creation stores it under its
 * kind, and destruction raises a message and then removes the entry. The kind comes from the
 * virtual StaticType on every call, so an override must give the same value throughout the
 * object's life or the entry will not be found again.
 */
#include "shell/vorn/StaticBehaviour.h"

#include "engine/scene/Objects.h"
#include "shell/vorn/StaticContainer.h"

namespace Vorn {

bool StaticBehaviour::IsEmpty() const {
    return IsDestroyed();
}

Vorn::StaticType StaticBehaviour::StaticType() const {
    return Vorn::StaticType::StaticPattern;
}

void StaticBehaviour::SaveInstance() {
    StaticContainer::Set(StaticType(), std::dynamic_pointer_cast<IStatic>(shared_from_this()));
}

void StaticBehaviour::DeleteInstance() {
    const std::shared_ptr<IStatic> registered = StaticContainer::Get(StaticType());
    // Another object may have been registered under the kind since, and its entry must stay. The
    // cast makes both sides IStatic pointers, so the same base part is compared.
    if (registered != nullptr && registered.get() == static_cast<IStatic*>(this)) {
        StaticContainer::Set(StaticType(), nullptr);
    }
}

std::string StaticBehaviour::Description() const {
    return "[" + ToString(StaticType()) + "] " + name();
}

void StaticBehaviour::SetDescription(std::string value) {
    SetName(std::move(value));
}

void StaticBehaviour::AddSubscriber(const Engine::Ref<ISubscriber>& subscriber) {
    Senders::Add(subscribers, subscriber, Description());
}

void StaticBehaviour::RemoveSubscriber(const Engine::Ref<ISubscriber>& subscriber) {
    Senders::Remove(subscribers, subscriber);
}

void StaticBehaviour::Event(int32_t type, const Parameters& parameters) {
    Senders::Raise(subscribers, type, parameters);
}

void StaticBehaviour::Reaction(int32_t, const Parameters&) {}

void StaticBehaviour::OnCreate() {
    if (dontDestroy) {
        Engine::DontDestroyOnLoad(transform().root().gameObject());
    }
    SaveInstance();
}

void StaticBehaviour::OnObjectDestroyed() {
    // Raised before the entry is removed, while the kind can still be looked up.
    Event(static_cast<int32_t>(Message::DestroyStatic), {StaticType()});
    DeleteInstance();
}

}  // namespace Vorn
