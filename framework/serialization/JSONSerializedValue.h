#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"

namespace Modules::General {

// A live object stored as the JSON text of its registered fields together with its type's full name.
// The stored form is brought up to date before saving and the object rebuilt after loading.
class JSONSerializedValue {
public:
    const std::shared_ptr<Engine::Object>& Value() const { return _value; }
    // Keeps the value and stores its type's full name and its JSON text; none clears all three. The
    // value's type must be registered.
    void SetValue(std::shared_ptr<Engine::Object> value);

    // Stores the JSON text of the live value, when there is one.
    void OnBeforeSerialize();
    // Rebuilds the value from the JSON text, when there is one: an instance of the registered type named
    // by `type` (a plain object when `type` is empty). An unknown type, or one without a parameterless
    // constructor, throws SerializationError.
    void OnAfterDeserialize();

    std::string json;
    std::string type;

private:
    std::shared_ptr<Engine::Object> _value;
};

}  // namespace Modules::General

// Reads and writes the stored fields through the registry and runs the two hooks around them.
template <>
struct Engine::FieldCodec<Modules::General::JSONSerializedValue> {
    static void Read(const nlohmann::json& value, Modules::General::JSONSerializedValue& out);
    static nlohmann::json Write(const Modules::General::JSONSerializedValue& value);
};
