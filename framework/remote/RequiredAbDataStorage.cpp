/*
 * Edits a list of types held as assembly-qualified names and, on request, resolves those names
 * back to types through the type registry.
 */
#include "framework/remote/RequiredAbDataStorage.h"

#include <algorithm>

namespace Modules::General {

void RequiredAbDataStorage::AddTestData(const Engine::TypeInfo& t) {
    std::string name = t.AssemblyQualifiedName();
    if (std::find(requiredAbDataClasses.begin(), requiredAbDataClasses.end(), name) ==
        requiredAbDataClasses.end()) {
        requiredAbDataClasses.push_back(std::move(name));
    }
}

void RequiredAbDataStorage::RemoveTestData(const Engine::TypeInfo& t) {
    const auto found =
        std::find(requiredAbDataClasses.begin(), requiredAbDataClasses.end(), t.AssemblyQualifiedName());
    // A type that is not listed leaves the list as it is; erasing at end() would be undefined
    // behaviour.
    if (found != requiredAbDataClasses.end()) {
        requiredAbDataClasses.erase(found);
    }
}

std::vector<const Engine::TypeInfo*> RequiredAbDataStorage::GetAllTestDataTypes() const {
    std::vector<const Engine::TypeInfo*> types;
    types.reserve(requiredAbDataClasses.size());
    for (const std::string& name : requiredAbDataClasses) {
        // No name is skipped, so entry i of the result belongs to name i, whether or not that name
        // was found.
        types.push_back(Engine::TypeRegistry::FindByAssemblyQualifiedName(name));
    }
    return types;
}

}  // namespace Modules::General
