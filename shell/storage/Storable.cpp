/*
 * Each class keeps a preference in val and mirrors changes to PlayerPrefs under its name.
 * Construction reads the stored value or the default; SetValue then compares against val, not the
 * store, and writes only on a difference. A change made to the same key elsewhere therefore goes
 * unnoticed until ReadFromPrefs is called again.
 */
#include "shell/storage/Storable.h"

#include "engine/prefs/PlayerPrefs.h"

namespace Vorn {
namespace {

// Below the minimum gives the minimum, else above the maximum the maximum (also for a reversed range).
template <class T>
T Clamp(T value, T minValue, T maxValue) {
    // The minimum is tested first, so with a minimum of 5 and a maximum of 2, 3 gives 5 and 7
    // gives 2.
    return value < minValue ? minValue : value > maxValue ? maxValue : value;
}

}  // namespace

StorableBool::StorableBool(std::string name, bool defaultValue) : name(std::move(name)) {
    ReadFromPrefs(defaultValue);
}

void StorableBool::SetValue(bool value) {
    // A default taken at construction is already in val, so setting that same value writes nothing
    // and the key stays absent from the store.
    if (value != val) {
        val = value;
        WriteToPrefs();
    }
}

void StorableBool::ReadFromPrefs(bool defaultValue) {
    val = Engine::PlayerPrefs::GetInt(name, defaultValue ? 1 : 0) == 1;
}

void StorableBool::WriteToPrefs() const {
    Engine::PlayerPrefs::SetInt(name, val ? 1 : 0);
}

StorableFloat::StorableFloat(std::string name, float defaultValue) : name(std::move(name)) {
    ReadFromPrefs(defaultValue);
}

StorableFloat::StorableFloat(std::string name, float defaultValue, float minValue, float maxValue)
    : StorableFloat(std::move(name), defaultValue) {
    // The delegated constructor has already read the value, so the range applies only from the
    // next SetValue on.
    rangeSetted = true;
    this->minValue = minValue;
    this->maxValue = maxValue;
}

void StorableFloat::SetValue(float value) {
    if (rangeSetted) {
        value = Clamp(value, minValue, maxValue);
    }
    // The comparison uses the clamped value. With a range of 0 to 1 and 5 read from the store,
    // SetValue(5) still writes 1, and repeating it writes nothing.
    if (value != val) {
        val = value;
        WriteToPrefs();
    }
}

void StorableFloat::ReadFromPrefs(float defaultValue) {
    val = Engine::PlayerPrefs::GetFloat(name, defaultValue);
}

void StorableFloat::WriteToPrefs() const {
    Engine::PlayerPrefs::SetFloat(name, val);
}

StorableInt::StorableInt(std::string name, int32_t defaultValue) : name(std::move(name)) {
    ReadFromPrefs(defaultValue);
}

StorableInt::StorableInt(std::string name, int32_t defaultValue, int32_t minValue, int32_t maxValue)
    : StorableInt(std::move(name), defaultValue) {
    rangeSetted = true;
    this->minValue = minValue;
    this->maxValue = maxValue;
}

void StorableInt::SetValue(int32_t value) {
    if (rangeSetted) {
        // Clamping comes before the comparison, so pushing past a limit already reached causes no
        // further writes.
        value = Clamp(value, minValue, maxValue);
    }
    if (value != val) {
        val = value;
        WriteToPrefs();
    }
}

void StorableInt::ReadFromPrefs(int32_t defaultValue) {
    val = Engine::PlayerPrefs::GetInt(name, defaultValue);
}

void StorableInt::WriteToPrefs() const {
    Engine::PlayerPrefs::SetInt(name, val);
}

StorableString::StorableString(std::string name, std::string defaultValue) : name(std::move(name)) {
    ReadFromPrefs(defaultValue);
}

void StorableString::SetValue(std::string value) {
    if (value != val) {
        val = std::move(value);
        WriteToPrefs();
    }
}

void StorableString::ReadFromPrefs(const std::string& defaultValue) {
    val = Engine::PlayerPrefs::GetString(name, defaultValue);
}

void StorableString::WriteToPrefs() const {
    Engine::PlayerPrefs::SetString(name, val);
}

}  // namespace Vorn
