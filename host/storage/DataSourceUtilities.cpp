/*
 * Moves one object between memory and a stream or string, through the binary stream form or the
 * text form of a serializer. A form is probed with dynamic_cast before any input is read or output
 * written, so a caller can try the stream form and then the text form on the same untouched
 * stream. Binary data bound for a string passes through Base64, while text goes in as it is. No
 * state is kept between calls, and errors raised by the serializer pass through to the caller.
 */
#include "host/storage/DataSourceUtilities.h"

#include <iterator>
#include <sstream>
#include <string_view>
#include <typeindex>

#include "engine/core/Hash.h"

namespace Modules::Tessel::Storage {

using Serialization::IStreamSerializer;
using Serialization::IStringSerializer;

std::string DataSourceUtilities::TypeNameOf(const Engine::Object& object) {
    if (const Engine::TypeInfo* type = Engine::TypeRegistry::Of(&object)) {
        return type->FullName();
    }
    // Object is polymorphic, so typeid names the object's dynamic type here, not Engine::Object.
    return Engine::TypeNameHelper::Demangle(std::type_index(typeid(object)));
}

bool DataSourceSerialization::TrySerializeAsStream(ISerializer& serializer, std::ostream& stream,
                                                   const Engine::Object& data) {
    auto* form = dynamic_cast<IStreamSerializer*>(&serializer);
    if (form == nullptr) {
        return false;
    }
    form->Serialize(stream, data);
    return true;
}

bool DataSourceSerialization::TrySerializeAsString(ISerializer& serializer, std::ostream& stream,
                                                   const Engine::Object& data) {
    auto* form = dynamic_cast<IStringSerializer*>(&serializer);
    if (form == nullptr) {
        return false;
    }
    const std::string text = form->Serialize(data);
    // Writing by length keeps null characters inside the text, which a C-string write would cut
    // off.
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    stream.flush();
    return true;
}

bool DataSourceSerialization::TrySerializeAsStream(ISerializer& serializer, std::string& encodedString,
                                                   const Engine::Object& data) {
    // The bytes are gathered here first, so encodedString keeps its old value when the form is
    // lacking or Serialize throws.
    std::ostringstream buffer;
    if (!TrySerializeAsStream(serializer, buffer, data)) {
        return false;
    }
    // The view points into the temporary that str() returns, which lives only to the end of this
    // statement; don't split the two.
    encodedString = Engine::Base64::Encode(std::string_view(buffer.str()));
    return true;
}

bool DataSourceSerialization::TrySerializeAsString(ISerializer& serializer, std::string& encodedString,
                                                   const Engine::Object& data) {
    auto* form = dynamic_cast<IStringSerializer*>(&serializer);
    if (form == nullptr) {
        return false;
    }
    encodedString = form->Serialize(data);
    return true;
}

bool DataSourceSerialization::TryDeserializeAsStream(ISerializer& serializer, std::istream& stream,
                                                     std::shared_ptr<Engine::Object>& data,
                                                     const Engine::TypeInfo& dataType) {
    auto* form = dynamic_cast<IStreamSerializer*>(&serializer);
    if (form == nullptr) {
        return false;
    }
    data = form->Deserialize(stream, dataType);
    return true;
}

bool DataSourceSerialization::TryDeserializeAsString(ISerializer& serializer, std::istream& stream,
                                                     std::shared_ptr<Engine::Object>& data,
                                                     const Engine::TypeInfo& dataType) {
    auto* form = dynamic_cast<IStringSerializer*>(&serializer);
    if (form == nullptr) {
        return false;
    }
    // Stream buffer iterators take the raw characters from the current position to the end,
    // without the whitespace skipping of operator>>.
    std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    // The mark is three bytes that belong to the encoding, not the content: EF BB BF 7B 7D reaches
    // the serializer as "{}". Shorter or unmarked text is left as it is.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.erase(0, 3);
    }
    data = form->Deserialize(text, dataType);
    return true;
}

bool DataSourceSerialization::TryDeserializeAsStream(ISerializer& serializer, const std::string& encodedString,
                                                     std::shared_ptr<Engine::Object>& data,
                                                     const Engine::TypeInfo& dataType) {
    auto* form = dynamic_cast<IStreamSerializer*>(&serializer);
    if (form == nullptr) {
        return false;
    }
    // Decoding comes after the probe, so a serializer without the stream form gives false even for
    // malformed text, and only one that has the form can meet the FormatException.
    const auto bytes = Engine::Base64::Decode(encodedString);
    if (!bytes) {
        throw Engine::FormatException("The stored text is not valid Base64.");
    }
    std::istringstream stream(std::string(bytes->begin(), bytes->end()));
    data = form->Deserialize(stream, dataType);
    return true;
}

bool DataSourceSerialization::TryDeserializeAsString(ISerializer& serializer, const std::string& encodedString,
                                                     std::shared_ptr<Engine::Object>& data,
                                                     const Engine::TypeInfo& dataType) {
    auto* form = dynamic_cast<IStringSerializer*>(&serializer);
    if (form == nullptr) {
        return false;
    }
    data = form->Deserialize(encodedString, dataType);
    return true;
}

}  // namespace Modules::Tessel::Storage
