#pragma once

#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

namespace Modules::Tessel::Serialization {

// What a data source hands its data to. A serializer offers one or both of the forms below; the source
// asks which (a file tries the stream form first, a key/value entry the text form).
class ISerializer : public virtual Engine::Object {
public:
    ~ISerializer() override = default;
};

// Objects of registered types to and from bytes.
class IStreamSerializer : public virtual ISerializer {
public:
    virtual void Serialize(std::ostream& stream, const Engine::Object& value) = 0;
    // A new object of `type` read from the stream; errors of malformed data propagate.
    virtual std::shared_ptr<Engine::Object> Deserialize(std::istream& stream, const Engine::TypeInfo& type) = 0;
};

// Objects of registered types to and from text.
class IStringSerializer : public virtual ISerializer {
public:
    virtual std::string Serialize(const Engine::Object& value) = 0;
    virtual std::shared_ptr<Engine::Object> Deserialize(const std::string& value, const Engine::TypeInfo& type) = 0;
};

}  // namespace Modules::Tessel::Serialization
