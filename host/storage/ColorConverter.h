#pragma once

#include "host/storage/SerializerSettings.h"

namespace Modules::Tessel::Serialization {

// Colours as {"a", "r", "g", "b"} objects of float components. An 8-bit colour is stored in the same
// float form (each channel divided by 255) and read back from it (times 255, rounded), so it reads back
// exactly as it was written. A null reads as a colour of four zeros.
class ColorConverter : public JsonConverter {
public:
    bool CanConvert(std::type_index type) const override;
    Engine::Json Write(std::type_index type, const Engine::Json& value) const override;
    Engine::Json Read(std::type_index type, const Engine::Json& stored) const override;
};

}  // namespace Modules::Tessel::Serialization
