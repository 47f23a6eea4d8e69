#pragma once

#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "framework/singletons/AssetSingleton.h"

namespace Modules::General {

// The settings asset listing the A/B data classes the A/B-test service must provide, by their
// assembly-qualified names. Editor data: nothing in the game reads it while it runs.
class RequiredAbDataStorage : public AssetSingleton<RequiredAbDataStorage> {
public:
    std::vector<std::string> requiredAbDataClasses;

    // Appends the class unless the list already holds it.
    void AddTestData(const Engine::TypeInfo& t);
    void RemoveTestData(const Engine::TypeInfo& t);
    // The class of each listed name, in list order; none for a name that names no registered class.
    [[nodiscard]] std::vector<const Engine::TypeInfo*> GetAllTestDataTypes() const;
};

}  // namespace Modules::General
