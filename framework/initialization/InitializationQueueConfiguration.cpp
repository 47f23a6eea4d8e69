/*
 * Keeps the list of services to start, with the assembly-qualified class name as the key. Adding
 * and removing both go through GetBinding, so AddBinding does not create a second entry for a
 * class already listed.
 */
#include "framework/initialization/InitializationQueueConfiguration.h"

#include <algorithm>
#include <utility>

namespace Modules::General::InitializationQueue {

InitializationQueueConfiguration::ServiceBinding* InitializationQueueConfiguration::GetBinding(
    const Engine::TypeInfo& serviceInterface) {
    const std::string name = serviceInterface.AssemblyQualifiedName();
    const auto found =
        std::find_if(serviceBindings.begin(), serviceBindings.end(),
                     [&name](const ServiceBinding& binding) { return binding.serviceClass == name; });
    // The pointer leads into the vector itself, so it must not be kept across an append or a
    // removal.
    return found != serviceBindings.end() ? &*found : nullptr;
}

void InitializationQueueConfiguration::RemoveBinding(const Engine::TypeInfo& serviceInterface) {
    if (const ServiceBinding* binding = GetBinding(serviceInterface)) {
        // The distance from the first element gives the index that erase needs. Only the first
        // match goes.
        serviceBindings.erase(serviceBindings.begin() + (binding - serviceBindings.data()));
    }
}

void InitializationQueueConfiguration::AddBinding(const Engine::TypeInfo* serviceClass,
                                                  Engine::Ref<Engine::GameObject> serviceTemplate,
                                                  Engine::Ref<Engine::ScriptableObject> serviceAsset) {
    if (serviceClass == nullptr) {
        return;
    }
    ServiceBinding* binding = GetBinding(*serviceClass);
    // A listed class keeps its place, and both references are replaced, even by empty ones.
    if (binding == nullptr) {
        binding = &serviceBindings.emplace_back();
    }
    binding->serviceClass = serviceClass->AssemblyQualifiedName();
    binding->serviceTemplate = std::move(serviceTemplate);
    binding->serviceAsset = std::move(serviceAsset);
}

}  // namespace Modules::General::InitializationQueue
