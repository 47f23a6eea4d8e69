/*
 * Stores typed preferences through PlayerPrefs, which is used here with integers, floats and
 * strings. Booleans travel as integers, doubles and date-times as text, so their setters and
 * getters must agree on the encoding. Setters write to disk only when asked, while deletions save
 * at once. Getters fall back to the caller's default, with a warning when text is present but
 * cannot be read.
 */
#include "framework/prefs/CustomPrefs.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Modules::General {
namespace {

using Engine::PlayerPrefs;

// Setters that delegate to SetInt or SetString pass the flag on instead of calling this
// themselves, so one call saves at most once.
void SaveWhen(bool isSaveImmediately) {
    if (isSaveImmediately) {
        PlayerPrefs::Save();
    }
}

// The stored value itself is left out of the message: preferences may hold identifiers.
void WarnUnreadable(std::string_view key, std::string_view kind) {
    Engine::Log::Warning("CustomPrefs: the text under \"" + std::string(key) + "\" is not " +
                         std::string(kind) + "; the default is used");
}

}  // namespace

void CustomPrefs::SetInt(std::string_view key, int32_t value, bool isSaveImmediately) {
    PlayerPrefs::SetInt(key, value);
    SaveWhen(isSaveImmediately);
}

void CustomPrefs::SetFloat(std::string_view key, float value, bool isSaveImmediately) {
    PlayerPrefs::SetFloat(key, value);
    SaveWhen(isSaveImmediately);
}

void CustomPrefs::SetString(std::string_view key, std::string_view value, bool isSaveImmediately) {
    PlayerPrefs::SetString(key, value);
    SaveWhen(isSaveImmediately);
}

void CustomPrefs::SetBool(std::string_view key, bool value, bool isSaveImmediately) {
    SetInt(key, value ? BOOL_TRUE_INT_VALUE : BOOL_FALSE_INT_VALUE, isSaveImmediately);
}

void CustomPrefs::SetDouble(std::string_view key, double value, bool isSaveImmediately) {
    // Goes through text because SetFloat would cut the value to single precision.
    SetString(key, Engine::Format::ToString(value, DOUBLE_FORMAT_SPECIFIER), isSaveImmediately);
}

void CustomPrefs::SetDateTime(std::string_view key, Engine::DateTime value, bool isSaveImmediately) {
    // ToBinary packs the date-time into one 64-bit integer, too wide for SetInt, so it is written
    // as decimal digits that GetDateTime parses back.
    SetString(key, Engine::Format::ToString(value.ToBinary(), "D"), isSaveImmediately);
}

int32_t CustomPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    return PlayerPrefs::GetInt(key, defaultValue);
}

float CustomPrefs::GetFloat(std::string_view key, float defaultValue) {
    return PlayerPrefs::GetFloat(key, defaultValue);
}

std::string CustomPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return PlayerPrefs::GetString(key, defaultValue);
}

bool CustomPrefs::GetBool(std::string_view key, bool defaultValue) {
    const int32_t fallback = defaultValue ? BOOL_TRUE_INT_VALUE : BOOL_FALSE_INT_VALUE;
    // Any stored integer other than BOOL_TRUE_INT_VALUE reads as false, even when defaultValue is
    // true; the default matters only if the integer lookup falls back to it.
    return GetInt(key, fallback) == BOOL_TRUE_INT_VALUE;
}

double CustomPrefs::GetDouble(std::string_view key, double defaultValue) {
    const std::string text = GetString(key);
    // Empty text is treated as nothing stored, so it gives the default without a warning.
    if (text.empty()) {
        return defaultValue;
    }
    if (const auto value = Engine::Format::ParseDouble(text)) {
        return *value;
    }
    WarnUnreadable(key, "a number");
    return defaultValue;
}

Engine::DateTime CustomPrefs::GetDateTime(std::string_view key, Engine::DateTime defaultValue) {
    const std::string text = GetString(key);
    if (text.empty()) {
        return defaultValue;
    }
    if (const auto packed = Engine::Format::ParseInt64(text)) {
        // The text may be a valid 64-bit integer and still not a valid date-time. Catching the
        // exception here lets both kinds of bad text reach the same warning and default.
        try {
            return Engine::DateTime::FromBinary(*packed);
        } catch (const Engine::ArgumentException&) {
            // Ticks outside the calendar: unreadable like any other bad text.
        }
    }
    WarnUnreadable(key, "a packed date-time");
    return defaultValue;
}

// Tells only that something is stored; a typed getter may still find it unreadable and return its
// default.
bool CustomPrefs::HasKey(std::string_view key) {
    return PlayerPrefs::HasKey(key);
}

void CustomPrefs::DeleteKey(std::string_view key) {
    PlayerPrefs::DeleteKey(key);
    // There is no flag to delay this save, and it also writes out earlier changes that were set
    // without saving.
    PlayerPrefs::Save();
}

void CustomPrefs::DeleteAll() {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
}

void CustomPrefs::Save() {
    PlayerPrefs::Save();
}

std::string CustomPrefs::Dump(const Engine::Json& value) {
    // Invalid UTF-8 in a text is replaced rather than failing the whole write.
    return value.dump(-1, ' ', false, Engine::Json::error_handler_t::replace);
}

}  // namespace Modules::General
