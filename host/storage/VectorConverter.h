#pragma once

#include "host/storage/SerializerSettings.h"

namespace Modules::Tessel::Serialization {

// Float vectors of 2, 3 and 4 components as {"x", "y"[, "z"[, "w"]]} objects; each size only while its
// flag is on. Not among the default settings: a game adds it to its own.
class VectorConverter : public JsonConverter {
public:
    VectorConverter() = default;
    VectorConverter(bool enableVector2, bool enableVector3, bool enableVector4)
        : EnableVector2(enableVector2), EnableVector3(enableVector3), EnableVector4(enableVector4) {}

    bool CanConvert(std::type_index type) const override;
    Engine::Json Write(std::type_index type, const Engine::Json& value) const override;
    Engine::Json Read(std::type_index type, const Engine::Json& stored) const override;

    bool EnableVector2 = true;
    bool EnableVector3 = true;
    bool EnableVector4 = true;
};

}  // namespace Modules::Tessel::Serialization
