/*
 * Turns registered objects into compact JSON text and back, leaving the field mapping to
 * JsonSerializer. Both stream methods join the text path: writing sends the dumped text as raw
 * bytes, and reading drains the stream into a string that goes to the text form of Deserialize.
 */
#include "host/storage/JsonDataSerializer.h"

#include <iterator>
#include <string_view>

namespace Modules::Tessel::Serialization {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// Only one leading mark is removed; a second one directly after it would stay in the text.
std::string WithoutByteOrderMark(std::string text) {
    if (text.starts_with(byteOrderMark)) {
        text.erase(0, byteOrderMark.size());
    }
    return text;
}

}  // namespace

void JsonDataSerializer::Serialize(std::ostream& stream, const Engine::Object& value) {
    // The text is complete before the first write, so an unregistered type throws with nothing
    // added to the stream.
    const std::string text = CreateDefaultSerializer()->ToJson(value).dump();
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    stream.flush();
}

std::shared_ptr<Engine::Object> JsonDataSerializer::Deserialize(std::istream& stream, const Engine::TypeInfo& type) {
    // Reads from the current position to the end, so nothing else may follow the JSON in the same
    // stream.
    std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    return Deserialize(WithoutByteOrderMark(std::move(text)), type);
}

std::string JsonDataSerializer::Serialize(const Engine::Object& value) {
    return JsonSerializer(serializerSettings).ToJson(value).dump();
}

std::shared_ptr<Engine::Object> JsonDataSerializer::Deserialize(const std::string& value,
                                                               const Engine::TypeInfo& type) {
    return JsonSerializer(serializerSettings).FromJson(Engine::Json::parse(WithoutByteOrderMark(value)), type);
}

}  // namespace Modules::Tessel::Serialization
