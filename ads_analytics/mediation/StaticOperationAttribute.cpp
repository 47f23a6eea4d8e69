/*
 * Looks an operation up by scanning the type's attributes in order and skipping other kinds, so
 * the first match wins and an empty action means none.
 */
#include "ads_analytics/mediation/StaticOperationAttribute.h"

namespace Modules::Max {

Engine::Action<bool> StaticOperationAttribute::Find(const Engine::TypeInfo& type, const std::string& name) {
    for (const auto& attribute : type.Attributes()) {
        const auto* operation = dynamic_cast<const StaticOperationAttribute*>(attribute.get());
        if (operation != nullptr && operation->Name() == name) {
            return operation->Operation();
        }
    }
    return {};
}

}  // namespace Modules::Max
