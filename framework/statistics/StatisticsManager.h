#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "framework/contracts/IStatisticsManager.h"

namespace Modules::General {

// The player's settings switches and progress counters, each under a fixed key of the preferences store;
// nothing is kept here and no write flushes the store. Started by the start-up queue, which completes it
// at once. Main thread only.
class StatisticsManager : public virtual Abstraction::IStatisticsManager {
public:
    static constexpr std::string_view SettingsVibrationState = "settings_vibration_state";
    static constexpr std::string_view SettingsMusicState = "settings_music_state";
    static constexpr std::string_view SettingsSoundState = "settings_sound_state";
    static constexpr std::string_view CurrentLevelNumberKey = "current_level_number";
    static constexpr std::string_view CurrentKeysCountKey = "current_keys_count";
    static constexpr std::string_view CurrentStarsCountKey = "current_stars_count";
    static constexpr std::string_view SoftCurrencyKey = "soft_currency";
    static constexpr std::string_view CountryCodeKey = "country_code";
    static constexpr std::string_view ChinaCountryCode = "ch";
    static constexpr bool IsVibrationEnabledByDefault = true;
    static constexpr bool IsMusicEnabledByDefault = true;
    static constexpr bool IsSoundEnabledByDefault = true;
    static constexpr int32_t CurrentLevelNumberByDefault = 1;
    static constexpr int32_t CurrentKeysCountByDefault = 0;
    static constexpr int32_t CurrentStarsCountByDefault = 0;
    static constexpr int32_t SoftCurrencyDefault = 0;

    Engine::Event<int32_t>& OnCurrentLevelChanged() override { return onCurrentLevelChanged; }

    [[nodiscard]] bool IsVibrationEnabled() const override;
    void SetIsVibrationEnabled(bool value) override;
    [[nodiscard]] bool IsMusicEnabled() const override;
    void SetIsMusicEnabled(bool value) override;
    [[nodiscard]] bool IsSoundEnabled() const override;
    void SetIsSoundEnabled(bool value) override;
    // A new value is stored and raises OnCurrentLevelChanged; the current one changes nothing.
    [[nodiscard]] int32_t CurrentLevelNumber() const override;
    void SetCurrentLevelNumber(int32_t value) override;
    // The counters are written only when they change.
    [[nodiscard]] int32_t CurrentKeysCount() const override;
    void SetCurrentKeysCount(int32_t value) override;
    [[nodiscard]] int32_t CurrentStarsCount() const override;
    void SetCurrentStarsCount(int32_t value) override;
    [[nodiscard]] int32_t SoftCurrency() const override;
    void SetSoftCurrency(int32_t value) override;
    // The empty text until one is stored.
    [[nodiscard]] std::string CountryCode() const override;
    void SetCountryCode(std::string value) override;
    // True only for the stored code "ch" exactly.
    [[nodiscard]] bool IsLocatedInChina() const override;

private:
    Engine::Event<int32_t> onCurrentLevelChanged;
};

}  // namespace Modules::General
