#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

namespace Modules::General::Abstraction {

// The A/B-test service: the test groups and the A/B data objects of the running test.
class IAbTestService : public virtual Engine::Object {
public:
    [[nodiscard]] virtual bool IsReady() const = 0;
    // The A/B data objects the service holds.
    [[nodiscard]] virtual std::vector<std::shared_ptr<Engine::Object>> TestsData() const = 0;
    virtual void SetTestsData(std::vector<std::shared_ptr<Engine::Object>> value) = 0;
    [[nodiscard]] virtual bool ShouldUseTestUrl() const = 0;
    virtual void SetShouldUseTestUrl(bool value) = 0;
    // The remote manifest the test groups were read from, or none.
    [[nodiscard]] virtual std::shared_ptr<Engine::Object> RemoteManifestModel() const = 0;
    [[nodiscard]] virtual std::string GetDefaultGroupName() const = 0;
    [[nodiscard]] virtual std::string CurrentGroupName() const = 0;
    // The A/B data object of the registered class `type`, or none.
    [[nodiscard]] virtual std::shared_ptr<Engine::Object> GetTestData(const Engine::TypeInfo& type) = 0;

    // The A/B data object of class T (registered), or none.
    template <class T>
    [[nodiscard]] std::shared_ptr<T> GetTestData() {
        return std::dynamic_pointer_cast<T>(GetTestData(Engine::TypeRegistry::Require<T>()));
    }
};

}  // namespace Modules::General::Abstraction
