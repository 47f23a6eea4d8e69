#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell/vorn/Boxed.h"
#include "shell/vorn/DeviceLanguage.h"

// One translation of a key.
class TranslatedValue {
public:
    TranslatedValue() = default;
    // The value is "TODO: " followed by the language's name, a placeholder for the translator.
    explicit TranslatedValue(DeviceLanguage language);
    TranslatedValue(DeviceLanguage language, std::string value);

    [[nodiscard]] DeviceLanguage Language() const { return language; }
    void SetLanguage(DeviceLanguage value) { language = value; }
    [[nodiscard]] const std::string& Value() const { return value; }
    void SetValue(std::string text) { value = std::move(text); }

    // A one-entry map from the language's code to the value.
    [[nodiscard]] Vorn::Dictionary Serialize() const;

    DeviceLanguage language = DeviceLanguage::English;
    std::string value = "Item";
};

// One key of the translation table with its translations.
class LocalizedItem {
public:
    LocalizedItem() = default;
    // The key, then the translations of a map from language code to text (Deserealize).
    LocalizedItem(std::string key, const Vorn::Dictionary& translations);
    // One placeholder translation per language, in list order; the kind is not used.
    LocalizedItem(std::string key, int32_t kind, const std::vector<DeviceLanguage>& languages);

    [[nodiscard]] const std::string& Key() const { return key; }
    void SetKey(std::string value) { key = std::move(value); }
    [[nodiscard]] const std::vector<TranslatedValue>& Values() const { return values; }
    void SetValues(std::vector<TranslatedValue> value);
    // The translations by language, built on first use in list order: a later translation of a language
    // replaces an earlier one.
    [[nodiscard]] const std::map<DeviceLanguage, TranslatedValue>& LocalizedValues() const;

    // The first translation of that language in list order, or none.
    [[nodiscard]] const TranslatedValue* GetValue(DeviceLanguage language) const;
    // Whether the text of some translation contains the value; otherwise whether the key does.
    [[nodiscard]] bool Contains(const std::string& value) const;

    // Language code to text in list order, placeholders ("TODO", "ToDo") left out. A second translation of
    // a language is reported and then replaces the first.
    [[nodiscard]] Vorn::Dictionary Serialize() const;
    // For each entry in map order: the translation of that language takes the entry's text, or a new one
    // is appended.
    void Deserealize(const Vorn::Dictionary& dictionary);

    std::string key;
    std::vector<TranslatedValue> values;

private:
    // The map behind LocalizedValues, built on first use.
    std::map<DeviceLanguage, TranslatedValue>& Translations() const;

    // Not stored; mirrors the last translation of each language in values.
    mutable std::optional<std::map<DeviceLanguage, TranslatedValue>> localizedValues;
};
