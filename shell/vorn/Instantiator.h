#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeNameHelper.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "shell/vorn/StaticInterfaces.h"

namespace Vorn {

// Makes the game's system objects from a folder of templates in the packaged resources, once each:
// with `check` on, a template whose object already lives (under its name, or its name + "(Clone)") is
// skipped, so a reloaded main scene does not make a second copy of what survived the reload.
class Instantiator : public Engine::Behaviour, public ISender {
public:
    // When the templates are made by themselves.
    enum class Method : int32_t { Never = 0, OnCreate = 1, OnStart = 2 };

    // Adds an Instantiator for the folder to the object, putting what it makes under that object.
    static Engine::Ref<Instantiator> Create(Engine::GameObject& gameObject, std::string path);

    // Loads every template of the folder and makes each one not skipped; Instantiated holds the new
    // objects index by index with the templates (none for a skipped one).
    virtual void Instantiate();
    // Instantiate, then the component T of each made object; an object without one (or a skipped
    // template) logs "Instantiated object '{name}' has not component '{type}'" and gives none.
    template <class T>
    std::vector<Engine::Ref<T>> InstantiateAll();
    // Destroys what was made, unloads unused assets, drops the templates and destroys this component.
    virtual void DestroyAll();

    [[nodiscard]] std::string Description() const override;
    void SetDescription(std::string value) override;
    SubscriberList& Subscribers() override { return subscribers; }
    void AddSubscriber(const Engine::Ref<ISubscriber>& subscriber) override;
    void RemoveSubscriber(const Engine::Ref<ISubscriber>& subscriber) override;
    void Event(int32_t type, const Parameters& parameters) override;

    // The resources folder of the templates.
    std::string path = "SystemInstantiator";
    // Put the new objects under this object (keeping the templates' local placement).
    bool setParent = false;
    // Skip templates whose object already exists.
    bool check = true;
    Method method = Method::OnStart;
    std::vector<Engine::Ref<Engine::GameObject>> Instantiated;
    // The templates loaded by the last run.
    std::vector<std::shared_ptr<Engine::GameObject>> resources;

protected:
    virtual void OnCreate();
    virtual void OnStart();

    void Awake() final { OnCreate(); }
    void Start() final { OnStart(); }

    SubscriberList subscribers;
};

template <class T>
std::vector<Engine::Ref<T>> Instantiator::InstantiateAll() {
    Instantiate();
    std::vector<Engine::Ref<T>> components(Instantiated.size());
    for (size_t i = 0; i < Instantiated.size(); ++i) {
        if (const auto& made = Instantiated[i]) {
            components[i] = made->GetComponent<T>();
        }
        if (!components[i]) {
            const std::string name = Instantiated[i] ? Instantiated[i]->name() : resources[i]->name();
            Engine::Log::Info("Instantiated object '" + name + "' has not component '" +
                              Engine::TypeNameHelper::GetTypeDisplayName<T>() + "'");
        }
    }
    return components;
}

}  // namespace Vorn
