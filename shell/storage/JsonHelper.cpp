/*
 * Converts between JSON text and Boxed trees by way of an Engine::Json token: reading goes through
 * Parse and then ToObject, writing through ToToken and then an indented dump. ToObject and ToToken
 * recurse once per nesting level and keep no state between calls. A round trip can change types:
 * an enumeration returns as an integer and a float as a double. GetByKeys and GetString work on
 * dictionaries alone, without JSON.
 */
#include "shell/storage/JsonHelper.h"

#include <cmath>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Vorn {
namespace {

// Turns a parser exception into a logged error and none, so FromJSON and Deserealize need no catch
// of their own.
std::optional<Engine::Json> Parse(std::string_view json) {
    try {
        return Engine::Json::parse(json);
    } catch (const Engine::Json::exception& e) {
        Engine::Log::Error(std::string("JsonHelper: the text is not JSON: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace

std::string JsonHelper::ToJSON(const Dictionary* dictionary) {
    // No dictionary gives the empty text, while an empty dictionary gives "{}", so the two stay
    // distinguishable.
    return dictionary == nullptr ? "" : ToJSON(*dictionary);
}

std::string JsonHelper::ToJSON(const Dictionary& dictionary) {
    return ToToken(dictionary).dump(2);
}

std::string JsonHelper::ToJSON(const Boxed& value) {
    return ToToken(value).dump(2);
}

std::optional<Dictionary> JsonHelper::FromJSON(std::string_view json) {
    const std::optional<Engine::Json> token = Parse(json);
    if (!token) {
        return std::nullopt;
    }
    if (!token->is_object()) {
        Engine::Log::Error("JsonHelper: the text is not a JSON object.");
        return std::nullopt;
    }
    // The is_object check above guarantees that ToObject yields a dictionary here, so the pointer
    // is not null. The dictionary is copied out before the temporary Boxed that owns it ends.
    return *ToObject(*token).AsDictionary();
}

Boxed JsonHelper::Deserealize(std::string_view json) {
    const std::optional<Engine::Json> token = Parse(json);
    // The JSON text null also gives an empty Boxed, so only the logged error tells it from text
    // that failed to parse.
    return token ? ToObject(*token) : Boxed();
}

Boxed JsonHelper::ToObject(const Engine::Json& token) {
    switch (token.type()) {
        case Engine::Json::value_t::array: {
            List list;
            list.reserve(token.size());
            for (const Engine::Json& element : token) {
                list.push_back(ToObject(element));
            }
            return list;
        }
        case Engine::Json::value_t::object: {
            Dictionary dictionary;
            for (const auto& [key, value] : token.items()) {
                dictionary[key] = ToObject(value);
            }
            return dictionary;
        }
        case Engine::Json::value_t::number_integer:
            return token.get<int64_t>();
        case Engine::Json::value_t::number_unsigned: {
            const auto value = token.get<uint64_t>();
            // Unsigned values that fit become int64_t like the signed ones, so readers meet one
            // integer type. A larger one, such as 9223372036854775808, becomes a double and may
            // lose its low digits.
            if (value <= static_cast<uint64_t>(INT64_MAX)) {
                return static_cast<int64_t>(value);
            }
            return static_cast<double>(value);
        }
        case Engine::Json::value_t::number_float:
            return token.get<double>();
        case Engine::Json::value_t::string:
            return token.get<std::string>();
        case Engine::Json::value_t::boolean:
            return token.get<bool>();
        default:
            return {};
    }
}

Engine::Json JsonHelper::ToToken(const Boxed& value) {
    switch (value.kind()) {
        case Boxed::Kind::None:
            return nullptr;
        case Boxed::Kind::Bool:
            return *value.TryGet<bool>();
        case Boxed::Kind::Integer:
        case Boxed::Kind::Enum:
            return *value.IntegerValue();
        case Boxed::Kind::Floating:
            // A float of 0.1 widened directly would be written as 0.10000000149011612; going
            // through its shortest text gives the double 0.1 instead. Non-finite floats skip this
            // and take the plain number below.
            if (const float* single = value.TryGet<float>(); single != nullptr && std::isfinite(*single)) {
                // The float's own shortest digits, not those of its widened double.
                return Engine::Format::ParseDouble(
                           Engine::Format::Shortest(*single, Engine::Culture::Invariant()),
                           Engine::Culture::Invariant())
                    .value_or(0.0);
            }
            return *value.NumberValue();
        case Boxed::Kind::Text:
            return *value.AsText();
        case Boxed::Kind::Dictionary:
            return ToToken(*value.AsDictionary());
        case Boxed::Kind::List: {
            Engine::Json array = Engine::Json::array();
            for (const Boxed& element : *value.AsList()) {
                array.push_back(ToToken(element));
            }
            return array;
        }
        default:
            // The type's name is written as a JSON string, so reading it back gives a text and not
            // the original value.
            return value.TypeName();
    }
}

Engine::Json JsonHelper::ToToken(const Dictionary& dictionary) {
    Engine::Json object = Engine::Json::object();
    for (const auto& [key, value] : dictionary) {
        object[key] = ToToken(value);
    }
    return object;
}

// The result refers into the dictionary passed in, which must outlive it. With keys a and b where
// b is missing, the error shows "a -> b -> " and the dictionary under a is returned; with no keys
// it is the argument itself.
const Dictionary& JsonHelper::GetByKeys(const Dictionary& dictionary, const std::vector<Boxed>& keys) {
    const Dictionary* current = &dictionary;
    std::string path;
    for (const Boxed& key : keys) {
        const std::string text = key.ToText();
        path += text + " -> ";
        const Boxed* value = current->Find(text);
        // A key whose value is not a dictionary counts as missing too, so the last key must also
        // name a dictionary.
        const Dictionary* next = value == nullptr ? nullptr : value->AsDictionary();
        if (next == nullptr) {
            Engine::Log::Error("Key not found: '" + path + "'");
            break;
        }
        current = next;
    }
    return *current;
}

std::string JsonHelper::GetString(const Dictionary& dictionary) {
    std::string line;
    for (const auto& [key, value] : dictionary) {
        line += key + ": ";
        if (const Dictionary* nested = value.AsDictionary()) {
            // The nested text ends with its own "; " and the outer one follows: a null a, then b
            // holding a null c, gives "a: NULL; b: c: NULL; ; ".
            line += GetString(*nested);
        } else {
            line += value.IsNull() ? "NULL" : value.ToText();
        }
        line += "; ";
    }
    return line;
}

}  // namespace Vorn
