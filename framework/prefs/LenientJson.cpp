/*
 * Reshapes stored JSON so that the exact field reader can take it. Parse turns the text into a
 * value, and Conform walks that value beside the target's current JSON and its registered type,
 * recursing field by field. Records are rebuilt as new objects and the input is left as it was.
 */
#include "framework/prefs/LenientJson.h"

#include "engine/core/Culture.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"

namespace Modules::General {

Engine::Json LenientJson::Parse(std::string_view text) {
    // With exceptions switched off, malformed or empty text comes back as a discarded value.
    Engine::Json value = Engine::Json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        throw Engine::FormatException("The stored text is not JSON.");
    }
    return value;
}

Engine::Json LenientJson::Conform(const Engine::Json& value, const Engine::Json& shape,
                                    const Engine::TypeInfo* type) {
    const bool isRecord = type != nullptr && !type->AllFields().empty();
    if (isRecord && value.is_object()) {
        // Only known, non-null keys are kept, so every other field keeps its current value.
        Engine::Json result = Engine::Json::object();
        for (const Engine::FieldInfo* field : type->AllFields()) {
            const auto item = value.find(field->name);
            if (item == value.end() || item->is_null()) {
                continue;
            }
            // A field missing from the shape gets a null shape, under which a number text stays a
            // text.
            const auto fieldShape = shape.is_object() ? shape.find(field->name) : shape.end();
            result[field->name] = Conform(*item, fieldShape != shape.end() ? *fieldShape : Engine::Json(),
                                          Engine::TypeRegistry::Find(field->fieldId));
        }
        return result;
    }
    if (shape.is_number() && value.is_string()) {
        // JSON numbers are culture-free, so a number in a text is read with the invariant culture.
        const auto& text = value.get_ref<const std::string&>();
        const Engine::Culture& invariant = Engine::Culture::Invariant();
        // Whole numbers are tried as 64-bit integers first: "9007199254740993" read as a double
        // would round to 9007199254740992.
        if (!shape.is_number_float()) {
            if (const auto number = Engine::Format::ParseInt64(text, invariant)) {
                return *number;
            }
        }
        if (const auto number = Engine::Format::ParseDouble(text, invariant)) {
            return *number;
        }
    }
    // Whatever fits no case passes unchanged, and the exact reader accepts or refuses it.
    return value;
}

}  // namespace Modules::General
