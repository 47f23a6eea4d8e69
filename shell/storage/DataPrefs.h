#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "shell/vorn/Boxed.h"

namespace Vorn {

// Cells that read and write one value of the preferences store under a fixed key: every read goes to the
// store, every write stores at once in the store's memory; nothing flushes.
class DataIntPrefs {
public:
    DataIntPrefs() = default;
    explicit DataIntPrefs(std::string key) : key(std::move(key)) {}
    DataIntPrefs(std::string key, int32_t defaultValue) : key(std::move(key)), defaultValue(defaultValue) {}

    [[nodiscard]] int32_t Value() const;
    void SetValue(int32_t value) const;
    // Stores the stored value (or the default) plus delta.
    void Increment(int32_t delta) const;

    std::string key;
    int32_t defaultValue = 0;
};

class DataFloatPrefs {
public:
    DataFloatPrefs() = default;
    explicit DataFloatPrefs(std::string key) : key(std::move(key)) {}

    [[nodiscard]] const std::string& Key() const { return key; }
    void SetKey(std::string value) { key = std::move(value); }
    [[nodiscard]] float Value() const;
    void SetValue(float value) const;
    void Increment(int32_t delta) const;

    std::string key;
    float defaultValue = 0.0f;
};

class DataStringPrefs {
public:
    DataStringPrefs() = default;
    explicit DataStringPrefs(std::string key) : key(std::move(key)) {}

    [[nodiscard]] const std::string& Key() const { return key; }
    void SetKey(std::string value) { key = std::move(value); }
    // The stored text, else the default.
    [[nodiscard]] std::optional<std::string> Value() const;
    void SetValue(const std::string& value) const;
    // Stores the stored text (or the default) followed by the text form of delta; none appends nothing.
    void Increment(const Boxed& delta) const;

    std::string key;
    std::optional<std::string> defaultValue;
};

}  // namespace Vorn
