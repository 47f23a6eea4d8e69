#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeNameHelper.h"
#include "host/storage/ISerializer.h"

namespace Modules::Tessel::Storage {

class DataSourceUtilities {
public:
    // The simple name of T (no namespace).
    template <class T>
    static std::string GetIdentifierFromType() {
        return Engine::TypeRegistry::Require<T>().Name();
    }

    static std::string GetPathFromIdentifier(const std::string& identifier) { return identifier + ".dat"; }

    // None stays none; an object of another type than T is InvalidCastException.
    template <class T>
    static std::shared_ptr<T> ConvertToDataModel(const std::shared_ptr<Engine::Object>& data) {
        if (data == nullptr) {
            return nullptr;
        }
        if (auto model = std::dynamic_pointer_cast<T>(data)) {
            return model;
        }
        throw Engine::InvalidCastException("The type if data '" + TypeNameOf(*data) +
                                           "' doesn't match expected type of data model '" +
                                           Engine::TypeRegistry::Require<T>().FullName() + "'");
    }

    // The registered full name of an object's type, else its demangled C++ name.
    static std::string TypeNameOf(const Engine::Object& object);
};

// The serializer forms a data source works with. Each Try* gives false (and nothing) when the serializer
// lacks the form; errors of the work itself propagate.
class DataSourceSerialization {
public:
    using ISerializer = Serialization::ISerializer;

    static bool TrySerializeAsStream(ISerializer& serializer, std::ostream& stream, const Engine::Object& data);
    // UTF-8 without a byte-order mark.
    static bool TrySerializeAsString(ISerializer& serializer, std::ostream& stream, const Engine::Object& data);
    // The Base64 of the stream form.
    static bool TrySerializeAsStream(ISerializer& serializer, std::string& encodedString, const Engine::Object& data);
    static bool TrySerializeAsString(ISerializer& serializer, std::string& encodedString, const Engine::Object& data);

    static bool TryDeserializeAsStream(ISerializer& serializer, std::istream& stream,
                                       std::shared_ptr<Engine::Object>& data, const Engine::TypeInfo& dataType);
    // The whole stream as UTF-8 text; a byte-order mark is honoured.
    static bool TryDeserializeAsString(ISerializer& serializer, std::istream& stream,
                                       std::shared_ptr<Engine::Object>& data, const Engine::TypeInfo& dataType);
    // Base64 text of the stream form.
    static bool TryDeserializeAsStream(ISerializer& serializer, const std::string& encodedString,
                                       std::shared_ptr<Engine::Object>& data, const Engine::TypeInfo& dataType);
    static bool TryDeserializeAsString(ISerializer& serializer, const std::string& encodedString,
                                       std::shared_ptr<Engine::Object>& data, const Engine::TypeInfo& dataType);
};

}  // namespace Modules::Tessel::Storage
