#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/Exceptions.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Format.h"
#include "framework/prefs/CustomPrefs.h"
#include "framework/state/BoxedValue.h"

namespace Modules::General {

// How the state service mirrors a value of type T into the preferences store, under the value's full path
// as key: ints, floats and texts in their own slots, bools as the int 1 or 0, date-times as the decimal text
// of their packed form, anything else as its JSON text (an empty optional as the JSON null). An empty or
// absent text reads as the caller's default. Nothing here flushes the store.
template <class T>
struct StateStoreForm {
    static void Write(std::string_view key, const T& value) {
        if constexpr (Detail::IsOptional<T>::value) {
            if (!value) {
                CustomPrefs::SetString(key, "null", false);
                return;
            }
        }
        CustomPrefs::SetObjectValue(key, value, false);
    }

    // FormatException for a text that is not JSON or does not fit T.
    static T Read(std::string_view key, const T& defaultValue) {
        const std::string text = CustomPrefs::GetString(key);
        if (text.empty()) {
            return defaultValue;
        }
        const Engine::Json json = Engine::Json::parse(text, nullptr, false);
        if (json.is_discarded()) {
            throw Engine::FormatException("The text stored under '" + std::string(key) + "' is not JSON.");
        }
        T value{};
        Engine::FieldCodec<T>::Read(json, value);
        return value;
    }
};

template <>
struct StateStoreForm<int32_t> {
    static void Write(std::string_view key, int32_t value) { CustomPrefs::SetInt(key, value, false); }
    static int32_t Read(std::string_view key, int32_t defaultValue) {
        return CustomPrefs::GetInt(key, defaultValue);
    }
};

template <>
struct StateStoreForm<float> {
    static void Write(std::string_view key, float value) { CustomPrefs::SetFloat(key, value, false); }
    static float Read(std::string_view key, float defaultValue) {
        return CustomPrefs::GetFloat(key, defaultValue);
    }
};

template <>
struct StateStoreForm<std::string> {
    static void Write(std::string_view key, const std::string& value) {
        CustomPrefs::SetString(key, value, false);
    }
    static std::string Read(std::string_view key, const std::string& defaultValue) {
        return CustomPrefs::GetString(key, defaultValue);
    }
};

// A text that may be absent: an absent one cannot be written, and an absent key reads as the default.
template <>
struct StateStoreForm<std::optional<std::string>> {
    static void Write(std::string_view key, const std::optional<std::string>& value) {
        if (!value) {
            throw Engine::ArgumentNullException("value");
        }
        CustomPrefs::SetString(key, *value, false);
    }
    static std::optional<std::string> Read(std::string_view key,
                                           const std::optional<std::string>& defaultValue) {
        if (!CustomPrefs::HasKey(key)) {
            return defaultValue;
        }
        return CustomPrefs::GetString(key, defaultValue.value_or(std::string()));
    }
};

template <>
struct StateStoreForm<bool> {
    static void Write(std::string_view key, bool value) { CustomPrefs::SetBool(key, value, false); }
    static bool Read(std::string_view key, bool defaultValue) {
        return CustomPrefs::GetBool(key, defaultValue);
    }
};

template <>
struct StateStoreForm<Engine::DateTime> {
    static void Write(std::string_view key, Engine::DateTime value) {
        CustomPrefs::SetDateTime(key, value, false);
    }
    // FormatException for a text that is not a 64-bit decimal integer, ArgumentException for a packed value
    // outside the calendar.
    static Engine::DateTime Read(std::string_view key, Engine::DateTime defaultValue) {
        const std::string text = CustomPrefs::GetString(key);
        if (text.empty()) {
            return defaultValue;
        }
        return Engine::DateTime::FromBinary(Engine::Format::ParseInt64OrThrow(text));
    }
};

}  // namespace Modules::General
