#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "shell/localization/LocalizedItem.h"
#include "shell/vorn/Boxed.h"
#include "shell/vorn/ILocalization.h"
#include "shell/vorn/StaticBehaviour.h"

void RegisterLocalizationTypes();

// The localization service: holds the translation table, chooses the language when it starts (the
// device's, with English for keys the language lacks), answers lookups from the table of the current
// language, and on a change of language tells its subscribers (the label groups) to translate again.
// One object for the process, registered under the static type Localization. Main thread only.
class Localization : public Vorn::StaticBehaviour, public ILocalization {
public:
    Localization() = default;

    [[nodiscard]] Vorn::StaticType StaticType() const override { return Vorn::StaticType::Localization; }
    // Rebuilds the table on ProfileLoaded (in the language the start would choose); ignores the rest.
    void Reaction(int32_t message, const Vorn::Parameters& parameters) override;

    bool TryLocalize(const std::optional<std::string>& key, std::string& value) override;
    [[nodiscard]] const std::vector<DeviceLanguage>& GetAvailableLanguages() const override {
        return availableLanguages;
    }
    void SetSystemLanguage(DeviceLanguage language) override;
    [[nodiscard]] DeviceLanguage CurrentLanguage() const override { return language; }

    // Builds the lookup table: each key in the language when it is offered and the key has it, else in
    // English; keys with neither are left out.
    void Init(DeviceLanguage language);
    // The first language whose name equals the text, else English.
    [[nodiscard]] static DeviceLanguage GetSystemLanguage(const std::string& language);

    [[nodiscard]] const std::vector<LocalizedItem>& Items() const { return items; }
    void SetItems(std::vector<LocalizedItem> value);
    [[nodiscard]] const std::vector<DeviceLanguage>& DisplayLanguages() const { return displayLanguages; }
    [[nodiscard]] const std::vector<DeviceLanguage>& AvailableLanguages() const { return availableLanguages; }
    void SetAvailableLanguages(std::vector<DeviceLanguage> value) { availableLanguages = std::move(value); }
    [[nodiscard]] int32_t Width() const { return width; }
    [[nodiscard]] int32_t CountOnPage() const { return countOnPage; }

    // Editor tooling: the table as a map from key to its translations by language code, and back; saved
    // to and loaded from the save file of the localization type.
    [[nodiscard]] Vorn::Dictionary Serialize() const;
    void Deserealize(const Vorn::Dictionary& dictionary);
    void Save() const;
    void Load();

protected:
    void OnCreate() override;
    void Start() override;

private:
    friend void ::RegisterLocalizationTypes();

    // The language a start chooses: English in a Windows desktop player, the editor language in the
    // editor, else the device's.
    [[nodiscard]] DeviceLanguage StartLanguage() const;
    // Item positions by key, built on first use: a later item replaces an earlier one of the same key.
    std::unordered_map<std::string, size_t>& LocalizedItems();

    DeviceLanguage language = DeviceLanguage::English;
    DeviceLanguage editorLanguage = DeviceLanguage::Russian;
    std::vector<LocalizedItem> items;
    std::vector<DeviceLanguage> displayLanguages;
    std::vector<DeviceLanguage> availableLanguages;
    int32_t width = 128;
    int32_t countOnPage = 32;
    std::optional<std::unordered_map<std::string, size_t>> localizedItems;
    std::optional<std::unordered_map<std::string, std::string>> localizedKeys;
};
