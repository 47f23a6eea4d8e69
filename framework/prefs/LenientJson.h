#pragma once

#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/TypeInfo.h"

namespace Modules::General {

// A forgiving reader of stored JSON, the fallback when the exact field reader refuses a text. It maps
// objects onto the registered fields of T: keys that name no field are ignored, a number given as a text
// is read as that number, and null keeps the default. Lists, optional values and records at the top are
// read item by item with the same tolerance; below that, lists and optional values are read exactly.
// Anything it still cannot read throws FormatException (a SerializationError names the field).
class LenientJson {
public:
    LenientJson() = delete;

    template <class T>
    static T Read(std::string_view text) {
        T result{};
        Read(Parse(text), result);
        return result;
    }

    template <class T>
    static void Read(const Engine::Json& value, T& out) {
        if (value.is_null()) {
            return;
        }
        if constexpr (Engine::Detail::IsVector<T>::value) {
            using Item = typename T::value_type;
            if (!value.is_array()) {
                Engine::Detail::WrongKind("a list", value);
            }
            T items;
            items.reserve(value.size());
            for (size_t i = 0; i < value.size(); ++i) {
                Item item{};
                try {
                    Read(value[i], item);
                } catch (const Engine::SerializationError& e) {
                    throw e.Within("[" + std::to_string(i) + "]");
                }
                items.push_back(std::move(item));
            }
            out = std::move(items);
        } else if constexpr (IsOptional<T>::value) {
            typename T::value_type item{};
            Read(value, item);
            out = std::move(item);
        } else {
            Engine::FieldCodec<T>::Read(
                Conform(value, Engine::FieldCodec<T>::Write(out), Engine::TypeRegistry::Get<T>()), out);
        }
    }

private:
    template <class T>
    struct IsOptional : std::false_type {};
    template <class T>
    struct IsOptional<std::optional<T>> : std::true_type {};

    static Engine::Json Parse(std::string_view text);
    // `value` brought into the form the exact reader takes for a value whose current JSON is `shape`, of
    // registered type `type` (or none).
    static Engine::Json Conform(const Engine::Json& value, const Engine::Json& shape,
                                  const Engine::TypeInfo* type);
};

}  // namespace Modules::General
