/*
 * Keeps a single registry that maps each kind to at most one shared object and raises a message on
 * every change. The container is built on first use, while the lookup counts live beside it in a
 * static map; Reset drops both, so the next access starts from an empty registry.
 */
#include "shell/vorn/StaticContainer.h"

namespace Vorn {
namespace {

// Being local to the function, the pointer is initialized on the first call, so static
// initializers elsewhere can already use the registry.
std::shared_ptr<StaticContainer>& Slot() {
    static std::shared_ptr<StaticContainer> instance;
    return instance;
}

}  // namespace

std::map<StaticType, int32_t> StaticContainer::counts;

// The reference is to the slot itself: one held across Reset reads as null until the next call
// here builds a new container.
const std::shared_ptr<StaticContainer>& StaticContainer::Instance() {
    std::shared_ptr<StaticContainer>& instance = Slot();
    if (instance == nullptr) {
        instance = std::make_shared<StaticContainer>();
    }
    return instance;
}

void StaticContainer::Set(Vorn::StaticType staticType, const std::shared_ptr<IStatic>& object) {
    StaticContainer& container = *Instance();
    const auto key = static_cast<int32_t>(staticType);
    if (object != nullptr) {
        container.staticContainer[key] = object;
    } else {
        container.staticContainer.erase(key);
    }
    // Sent after the map has changed, and for a removal as well, so a subscriber has to look the
    // kind up to learn whether an object is there.
    container.Event(static_cast<int32_t>(Message::StaticInicialized), {staticType});
}

std::shared_ptr<IStatic> StaticContainer::Get(Vorn::StaticType staticType) {
    const StaticContainer& container = *Instance();
    const auto found = container.staticContainer.find(static_cast<int32_t>(staticType));
    return found == container.staticContainer.end() ? nullptr : found->second;
}

void StaticContainer::Reset() {
    Slot().reset();
    counts.clear();
}

std::string StaticContainer::Description() const {
    return description.value_or("");
}

void StaticContainer::SetDescription(std::string value) {
    description = std::move(value);
}

void StaticContainer::AddSubscriber(const Engine::Ref<ISubscriber>& subscriber) {
    Senders::Add(subscribers, subscriber, Description());
}

void StaticContainer::RemoveSubscriber(const Engine::Ref<ISubscriber>& subscriber) {
    Senders::Remove(subscribers, subscriber);
}

void StaticContainer::Event(int32_t type, const Parameters& parameters) {
    Senders::Raise(subscribers, type, parameters);
}

void StaticContainer::LogNotInitialized(Vorn::StaticType staticType) {
    Engine::Log::Info("Static with type " + ToString(staticType) + " not initialized! Fix IT!");
}

void StaticContainer::Count(Vorn::StaticType staticType) {
    // A kind not seen before starts at 0, so its first call gives 1 and stays silent. The second
    // logs a warning ending in "=>2", and each later call warns too until Reset clears the counts.
    const int32_t count = ++counts[staticType];
    if (count > 1) {
        Engine::Log::Warning("Too more calls: " + ToString(staticType) + "=>" + std::to_string(count));
    }
}

}  // namespace Vorn
