#pragma once

#include <cstdint>
#include <string>

namespace Vorn {

// Preference values with a cached copy: read from the store once when made, written to the store's memory
// whenever the value changes (nothing flushes).

// Stored as the int 1 (true) or 0; reads as true exactly when the stored int is 1.
class StorableBool {
public:
    StorableBool(std::string name, bool defaultValue);

    [[nodiscard]] bool Value() const { return val; }
    // Stores only a changed value.
    void SetValue(bool value);
    void ReadFromPrefs(bool defaultValue);
    // Stores the cached value whatever it is.
    void WriteToPrefs() const;

    bool val = false;
    std::string name;
};

// With a range, a new value is clamped into it before it is compared and stored (the value read when
// the cell is made is not clamped).
class StorableFloat {
public:
    StorableFloat(std::string name, float defaultValue);
    StorableFloat(std::string name, float defaultValue, float minValue, float maxValue);

    [[nodiscard]] float Value() const { return val; }
    void SetValue(float value);
    void ReadFromPrefs(float defaultValue);
    void WriteToPrefs() const;

    float val = 0.0f;
    std::string name;
    bool rangeSetted = false;
    float minValue = 0.0f;
    float maxValue = 0.0f;
};

class StorableInt {
public:
    StorableInt(std::string name, int32_t defaultValue);
    StorableInt(std::string name, int32_t defaultValue, int32_t minValue, int32_t maxValue);

    [[nodiscard]] int32_t Value() const { return val; }
    void SetValue(int32_t value);
    void ReadFromPrefs(int32_t defaultValue);
    void WriteToPrefs() const;

    int32_t val = 0;
    std::string name;
    bool rangeSetted = false;
    int32_t minValue = 0;
    int32_t maxValue = 0;
};

class StorableString {
public:
    StorableString(std::string name, std::string defaultValue);

    [[nodiscard]] const std::string& Value() const { return val; }
    void SetValue(std::string value);
    void ReadFromPrefs(const std::string& defaultValue);
    void WriteToPrefs() const;

    std::string val;
    std::string name;
};

}  // namespace Vorn
