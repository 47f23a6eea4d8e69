#pragma once

#include <memory>

#include "host/storage/ISerializer.h"
#include "host/storage/SerializerSettings.h"

namespace Modules::Tessel::Serialization {

// What the BSON and JSON serializers share: one settings object, fixed after construction.
class JsonDataSerializerBase : public virtual ISerializer {
public:
    // The library's defaults with one colour converter; stored members always replace the constructor's.
    static std::shared_ptr<SerializerSettings> CreateDefaultSettings();

    virtual std::shared_ptr<JsonSerializer> CreateDefaultSerializer() const;

    const std::shared_ptr<const SerializerSettings> serializerSettings;

protected:
    // None means CreateDefaultSettings().
    explicit JsonDataSerializerBase(std::shared_ptr<const SerializerSettings> settings = nullptr);
};

}  // namespace Modules::Tessel::Serialization
