#pragma once

#include <string>

#include "engine/core/Object.h"

namespace Modules::General {

// A field name with a value as JSON text, to be written into an object's registered field of that name.
struct SerializedField {
    // Reads jsonValue as the JSON of the object's field named `field` (found on its type or a base) and
    // writes it there. Nothing happens for none, a missing field, text that is not JSON, a JSON null, or a
    // value the field's type cannot take.
    void ApplyValue(Engine::Object* obj) const;

    std::string field;
    std::string jsonValue;
};

}  // namespace Modules::General
