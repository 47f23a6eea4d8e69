#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "shell/vorn/DeviceLanguage.h"

// The localization service as the rest of the game sees it.
class ILocalization : public virtual Engine::Object {
public:
    // For an absent or empty key: "none" and false. Otherwise the key's text in the current table, and
    // whether it has one.
    virtual bool TryLocalize(const std::optional<std::string>& key, std::string& value) = 0;
    // The languages the game offers.
    [[nodiscard]] virtual const std::vector<DeviceLanguage>& GetAvailableLanguages() const = 0;
    // Switches to the language, rebuilds the table and tells every subscriber to translate again.
    virtual void SetSystemLanguage(DeviceLanguage language) = 0;
    [[nodiscard]] virtual DeviceLanguage CurrentLanguage() const = 0;
};
