#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/TypeInfo.h"
#include "framework/debug/CustomDebug.h"
#include "framework/serialization/SerializedField.h"

namespace Modules::General {

// Lookups over the registered fields of a type and its bases, and attribute markers on those fields. The
// engine's field records carry no attributes, so the markers are kept here, set when the types are
// registered.
class SerializeUtility {
public:
    // Marks the field `fieldName` declared by `type` with an attribute A made from args.
    template <class A, class... Args>
    static void MarkField(const Engine::TypeInfo& type, std::string fieldName, Args&&... args) {
        AddMarker(type, std::move(fieldName), std::make_shared<const A>(std::forward<Args>(args)...));
    }

    // The field of that name declared by the type, else by its base, and so on up; nullptr when none is.
    static const Engine::FieldInfo* GetDeepField(const Engine::TypeInfo& type, std::string_view name);
    // The fields declared by the type, then by each base in turn. Only serialized fields are registered,
    // so none is left out.
    static std::vector<const Engine::FieldInfo*> GetDeepFields(const Engine::TypeInfo& type);

    // The JSON value of every field of the object's type chain marked with an A (or a subclass of A), by
    // name; where two types of the chain mark a field of the same name, the most derived one counts. An
    // empty map for none or an unregistered type.
    template <class A>
    static Engine::OrderedMap<std::string, nlohmann::json> FindFields(const Engine::Object* obj) {
        return FindMarkedFields(obj, [](const Engine::Attribute& attribute) {
            return dynamic_cast<const A*>(&attribute) != nullptr;
        });
    }

    // For each field marked with an A on the instance that the reference also has, by name, whose JSON
    // text differs from the reference's: the name and the instance's value as JSON. Each difference is
    // logged as name + " : " + value.
    template <class A>
    static std::vector<SerializedField> DiffFields(const Engine::Object* reference,
                                                   const Engine::Object* instance) {
        const auto referenceFields = FindFields<A>(reference);
        std::vector<SerializedField> diff;
        for (const auto& [name, value] : FindFields<A>(instance)) {
            const nlohmann::json* original = referenceFields.Find(name);
            if (original == nullptr) {
                continue;
            }
            std::string text = value.dump();
            if (original->dump() != text) {
                CustomDebug::Log(name + " : " + text);
                diff.push_back(SerializedField{name, std::move(text)});
            }
        }
        return diff;
    }

private:
    static void AddMarker(const Engine::TypeInfo& type, std::string fieldName,
                          std::shared_ptr<const Engine::Attribute> attribute);
    static Engine::OrderedMap<std::string, nlohmann::json> FindMarkedFields(
        const Engine::Object* obj, const std::function<bool(const Engine::Attribute&)>& matches);
};

}  // namespace Modules::General
