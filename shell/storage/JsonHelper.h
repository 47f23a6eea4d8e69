#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "shell/vorn/Boxed.h"

namespace Vorn {

// JSON text to and from nested dictionaries, whose values are texts, numbers, booleans, none, lists of
// such values and further dictionaries.
class JsonHelper {
public:
    JsonHelper() = delete;

    // Indented JSON text, one member per line; the empty text for none.
    [[nodiscard]] static std::string ToJSON(const Dictionary* dictionary);
    [[nodiscard]] static std::string ToJSON(const Dictionary& dictionary);
    // Any value as indented JSON text.
    [[nodiscard]] static std::string ToJSON(const Boxed& value);
    // The dictionary of a JSON object; none (with an error logged) for text that is not a JSON object.
    [[nodiscard]] static std::optional<Dictionary> FromJSON(std::string_view json);
    // The value of any JSON text; none (with an error logged) for text that is not JSON.
    [[nodiscard]] static Boxed Deserealize(std::string_view json);
    // Arrays become lists, objects dictionaries, whole numbers 64-bit ints, fractions doubles.
    [[nodiscard]] static Boxed ToObject(const Engine::Json& token);
    // The value as JSON (numbers keep their width; an enumeration is written as its number; a value of a
    // type JSON has no form for as its type's name).
    [[nodiscard]] static Engine::Json ToToken(const Boxed& value);
    [[nodiscard]] static Engine::Json ToToken(const Dictionary& dictionary);
    // Walks down the nested dictionaries one key at a time; a missing key logs the error "Key not found:
    // '{path}'" (each key so far followed by " -> ") and stops there. The dictionary reached.
    [[nodiscard]] static const Dictionary& GetByKeys(const Dictionary& dictionary,
                                                     const std::vector<Boxed>& keys);
    // "key: value; " for every entry in order, a nested dictionary written the same way, none as "NULL".
    [[nodiscard]] static std::string GetString(const Dictionary& dictionary);
};

}  // namespace Vorn
