#pragma once

#include <string>
#include <utility>

#include "engine/core/Action.h"
#include "engine/core/TypeInfo.h"

namespace Modules::Max {

// A public class-wide operation taking one bool that a registered class offers by name, so that code
// holding only the class's name can call it through the type registry. The privacy manager hands the
// user's consent flag to "SetUserConsent" of the classes its settings name.
class StaticOperationAttribute : public Engine::Attribute {
public:
    StaticOperationAttribute(std::string name, Engine::Action<bool> operation)
        : name(std::move(name)), operation(std::move(operation)) {}

    [[nodiscard]] const std::string& Name() const { return name; }
    [[nodiscard]] const Engine::Action<bool>& Operation() const { return operation; }

    // The operation of that name declared on the type itself, else none.
    [[nodiscard]] static Engine::Action<bool> Find(const Engine::TypeInfo& type, const std::string& name);

private:
    std::string name;
    Engine::Action<bool> operation;
};

}  // namespace Modules::Max
