/*
 * Settles the settings once at construction, either the caller's or fresh defaults with a
 * ColorConverter, and hands that same object to each JsonSerializer made here.
 */
#include "host/storage/JsonDataSerializerBase.h"

#include <utility>

#include "host/storage/ColorConverter.h"

namespace Modules::Tessel::Serialization {

std::shared_ptr<SerializerSettings> JsonDataSerializerBase::CreateDefaultSettings() {
    auto settings = std::make_shared<SerializerSettings>();
    settings->Converters.push_back(std::make_shared<ColorConverter>());
    return settings;
}

// serializerSettings is a const member, so the choice for a null argument has to be made in the
// initializer.
JsonDataSerializerBase::JsonDataSerializerBase(std::shared_ptr<const SerializerSettings> settings)
    : serializerSettings(settings ? std::move(settings) : CreateDefaultSettings()) {}

std::shared_ptr<JsonSerializer> JsonDataSerializerBase::CreateDefaultSerializer() const {
    return std::make_shared<JsonSerializer>(serializerSettings);
}

}  // namespace Modules::Tessel::Serialization
