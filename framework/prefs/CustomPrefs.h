#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/FieldCodec.h"
#include "framework/prefs/LenientJson.h"

namespace Modules::General {

// The typed door to the engine's preferences store. It fixes the stored form of every kind of value, which
// later builds must keep reading: bools as the ints 1 and 0, doubles as "G17" texts and date-times as the
// decimal text of their packed 64-bit form (both in the current culture), objects as compact JSON texts.
// Setters flush the store only when asked to; deletions always flush. Main thread only.
class CustomPrefs {
public:
    static constexpr std::string_view DOUBLE_FORMAT_SPECIFIER = "G17";
    static constexpr std::string_view DEFAULT_STRING = "";
    static constexpr Engine::DateTime DEFAULT_DATE_TIME{};
    static constexpr int32_t DEFAULT_INT_VALUE = 0;
    static constexpr int32_t BOOL_TRUE_INT_VALUE = 1;
    static constexpr int32_t BOOL_FALSE_INT_VALUE = 0;
    static constexpr float DEFAULT_FLOAT_VALUE = 0.0f;
    static constexpr double DEFAULT_DOUBLE_VALUE = 0.0;

    CustomPrefs() = delete;

    static void SetInt(std::string_view key, int32_t value, bool isSaveImmediately);
    static void SetFloat(std::string_view key, float value, bool isSaveImmediately);
    static void SetString(std::string_view key, std::string_view value, bool isSaveImmediately);
    static void SetBool(std::string_view key, bool value, bool isSaveImmediately);
    static void SetDouble(std::string_view key, double value, bool isSaveImmediately);
    static void SetDateTime(std::string_view key, Engine::DateTime value, bool isSaveImmediately);

    static int32_t GetInt(std::string_view key, int32_t defaultValue = DEFAULT_INT_VALUE);
    static float GetFloat(std::string_view key, float defaultValue = DEFAULT_FLOAT_VALUE);
    static std::string GetString(std::string_view key, std::string_view defaultValue = DEFAULT_STRING);
    // True exactly when the int slot holds 1; any other stored int reads as false.
    static bool GetBool(std::string_view key, bool defaultValue = false);
    // The default for an absent, empty or unreadable text; an unreadable one is also logged as a warning.
    static double GetDouble(std::string_view key, double defaultValue = DEFAULT_DOUBLE_VALUE);
    static Engine::DateTime GetDateTime(std::string_view key,
                                        Engine::DateTime defaultValue = DEFAULT_DATE_TIME);

    // The JSON text that Engine::FieldCodec<T> writes (a registered record, a list, a number, ...).
    template <class T>
    static void SetObjectValue(std::string_view key, const T& value, bool saveImmediately) {
        SetString(key, Dump(Engine::FieldCodec<T>::Write(value)), saveImmediately);
    }
    // An absent object is stored as the empty text, which reads back as the caller's default.
    template <class T>
    static void SetObjectValue(std::string_view key, const std::optional<T>& value, bool saveImmediately) {
        SetString(key, value ? Dump(Engine::FieldCodec<T>::Write(*value)) : std::string(), saveImmediately);
    }

    // The default for an absent or empty text. A text the exact reader refuses is read again by
    // LenientJson, whose error reaches the caller.
    template <class T>
    static T GetObjectValue(std::string_view key, T defaultValue) {
        const std::string text = GetString(key);
        if (text.empty()) {
            return defaultValue;
        }
        try {
            T value{};
            Engine::FieldCodec<T>::Read(Engine::Json::parse(text), value);
            return value;
        } catch (const std::exception&) {
            return LenientJson::Read<T>(text);
        }
    }

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();

private:
    static std::string Dump(const Engine::Json& value);
};

}  // namespace Modules::General
