/*
 * Passes each read and write straight to PlayerPrefs, so two cells with the same key see the same
 * value. Increment is a read followed by a write, which means that a missing key counts up from
 * the default.
 */
#include "shell/storage/DataPrefs.h"

#include "engine/prefs/PlayerPrefs.h"

namespace Vorn {
namespace {

// Integer addition wraps, as the stored counters always have.
int32_t WrappingAdd(int32_t a, int32_t b) {
    // Signed overflow is undefined in C++, so the sum is formed unsigned: 2147483647 plus 1 gives
    // -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

int32_t DataIntPrefs::Value() const {
    return Engine::PlayerPrefs::GetInt(key, defaultValue);
}

void DataIntPrefs::SetValue(int32_t value) const {
    Engine::PlayerPrefs::SetInt(key, value);
}

void DataIntPrefs::Increment(int32_t delta) const {
    SetValue(WrappingAdd(Value(), delta));
}

float DataFloatPrefs::Value() const {
    return Engine::PlayerPrefs::GetFloat(key, defaultValue);
}

void DataFloatPrefs::SetValue(float value) const {
    Engine::PlayerPrefs::SetFloat(key, value);
}

void DataFloatPrefs::Increment(int32_t delta) const {
    SetValue(Value() + static_cast<float>(delta));
}

std::optional<std::string> DataStringPrefs::Value() const {
    // Tested first so that a missing key can yield no value at all, which GetString's plain text
    // could not express.
    if (!Engine::PlayerPrefs::HasKey(key)) {
        return defaultValue;
    }
    return Engine::PlayerPrefs::GetString(key, defaultValue.value_or(""));
}

void DataStringPrefs::SetValue(const std::string& value) const {
    Engine::PlayerPrefs::SetString(key, value);
}

void DataStringPrefs::Increment(const Boxed& delta) const {
    SetValue(Value().value_or("") + (delta.IsNull() ? "" : delta.ToText()));
}

}  // namespace Vorn
