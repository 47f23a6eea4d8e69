/*
 * Fills a scene with copies of the template objects found in one resources folder, at creation, at
 * start or when called directly. Each run rebuilds two lists that share their indexes, the
 * templates and the objects made from them; InstantiateAll reads both to pair a component, or a
 * log line, with its template. Subscriber calls are passed on to the shared sender helpers.
 */
#include "shell/vorn/Instantiator.h"

#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Objects.h"

namespace Vorn {
namespace {

// A live object already carries the template's name, or the name its copy gets.
bool AlreadyMade(const Engine::GameObject& original) {
    return Engine::GameObject::Find(original.name()) || Engine::GameObject::Find(original.name() + "(Clone)");
}

}  // namespace

Engine::Ref<Instantiator> Instantiator::Create(Engine::GameObject& gameObject, std::string path) {
    Engine::Ref<Instantiator> instantiator = gameObject.AddComponent<Instantiator>();
    if (instantiator) {
        // Set only after the component has been added. The default method is OnStart, so OnCreate
        // does not load from the default folder in the meantime.
        instantiator->path = std::move(path);
        instantiator->setParent = true;
    }
    return instantiator;
}

void Instantiator::Instantiate() {
    resources = Engine::Resources::LoadAll<Engine::GameObject>(path);
    // Every slot starts as none, so a skipped template leaves a gap instead of shifting the rest:
    // with three templates and the second skipped, slots 0 and 2 are assigned and slot 1 stays
    // none.
    Instantiated.assign(resources.size(), {});
    for (size_t i = 0; i < resources.size(); ++i) {
        const std::shared_ptr<Engine::GameObject>& original = resources[i];
        if (check && AlreadyMade(*original)) {
            continue;
        }
        Instantiated[i] = Engine::Instantiate(Engine::Ref<Engine::GameObject>(original),
                                              setParent ? &transform() : nullptr);
    }
}

void Instantiator::DestroyAll() {
    for (const Engine::Ref<Engine::GameObject>& made : Instantiated) {
        Engine::Destroy(made);
    }
    Engine::Resources::UnloadUnusedAssets();
    resources.clear();
    Engine::Destroy(this);
}

std::string Instantiator::Description() const {
    return "[Instantiator] " + name();
}

void Instantiator::SetDescription(std::string value) {
    SetName(std::move(value));
}

void Instantiator::AddSubscriber(const Engine::Ref<ISubscriber>& subscriber) {
    Senders::Add(subscribers, subscriber, Description(), false);
}

void Instantiator::RemoveSubscriber(const Engine::Ref<ISubscriber>& subscriber) {
    Senders::Remove(subscribers, subscriber);
}

void Instantiator::Event(int32_t type, const Parameters& parameters) {
    Senders::Raise(subscribers, type, parameters);
}

void Instantiator::OnCreate() {
    if (method == Method::OnCreate) {
        Instantiate();
    }
}

void Instantiator::OnStart() {
    if (method == Method::OnStart) {
        Instantiate();
    }
}

}  // namespace Vorn
