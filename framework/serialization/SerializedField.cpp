/*
 * Writes stored JSON text into a live object's field, finding the field first so that the text is
 * parsed only when there is somewhere to put it.
 */
#include "framework/serialization/SerializedField.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/TypeInfo.h"
#include "framework/extensions/ObjectExtension.h"
#include "framework/serialization/SerializeUtility.h"

namespace Modules::General {

void SerializedField::ApplyValue(Engine::Object* obj) const {
    if (ObjectExtension::IsNull(obj)) {
        return;
    }
    const Engine::TypeInfo* type = Engine::TypeRegistry::Of(obj);
    const Engine::FieldInfo* info = type != nullptr ? SerializeUtility::GetDeepField(*type, field) : nullptr;
    if (info == nullptr) {
        return;
    }
    // The false argument turns parse exceptions off: malformed text comes back as a discarded
    // value, which the next test catches.
    const nlohmann::json value = nlohmann::json::parse(jsonValue, nullptr, false);
    if (value.is_discarded() || value.is_null()) {
        return;
    }
    try {
        info->read(obj, value);
    } catch (const Engine::SerializationError&) {
        // A value of another type leaves the field as it was.
    }
}

}  // namespace Modules::General
