#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/scene/GameObject.h"
#include "framework/singletons/AssetSingleton.h"

namespace Modules::General::InitializationQueue {

// The settings asset that lists the services of the start-up queue: for each, the class by its
// assembly-qualified name and, optionally, a template to copy or an asset to use as the service.
class InitializationQueueConfiguration : public AssetSingleton<InitializationQueueConfiguration> {
public:
    struct ServiceBinding {
        std::string serviceClass;
        Engine::Ref<Engine::GameObject> serviceTemplate;
        Engine::Ref<Engine::ScriptableObject> serviceAsset;
    };

    [[nodiscard]] const std::vector<ServiceBinding>& ServiceBindings() const { return serviceBindings; }

    // The first binding of that class, or nullptr.
    ServiceBinding* GetBinding(const Engine::TypeInfo& serviceInterface);
    void RemoveBinding(const Engine::TypeInfo& serviceInterface);
    // Sets the template and asset of the class's binding, appending one when there is none; a none
    // class adds nothing.
    void AddBinding(const Engine::TypeInfo* serviceClass, Engine::Ref<Engine::GameObject> serviceTemplate,
                    Engine::Ref<Engine::ScriptableObject> serviceAsset);

    std::vector<ServiceBinding> serviceBindings;
};

}  // namespace Modules::General::InitializationQueue
