/*
 * Reads and writes the player's switches, counters and country code straight through the
 * preferences store, so a getter sees whatever was stored last under its key. The switches and the
 * country code are written on every call, while the counters go through one helper that compares
 * first. Only the level number tells listeners about a change, and it relies on that helper's
 * result to decide.
 */
#include "framework/statistics/StatisticsManager.h"

#include "framework/prefs/CustomPrefs.h"

namespace Modules::General {
namespace {

// Writes a counter only when it differs from the stored one; true when it was written.
bool SetIntIfChanged(std::string_view key, int32_t defaultValue, int32_t value) {
    // A key that was never stored reads as its default, so setting the default on a fresh store
    // counts as no change. With no level stored, setting level 1 reads 1, returns false and writes
    // nothing; setting 2 writes and returns true.
    if (CustomPrefs::GetInt(key, defaultValue) == value) {
        return false;
    }
    CustomPrefs::SetInt(key, value, false);
    return true;
}

}  // namespace

bool StatisticsManager::IsVibrationEnabled() const {
    return CustomPrefs::GetBool(SettingsVibrationState, IsVibrationEnabledByDefault);
}

void StatisticsManager::SetIsVibrationEnabled(bool value) {
    CustomPrefs::SetBool(SettingsVibrationState, value, false);
}

bool StatisticsManager::IsMusicEnabled() const {
    return CustomPrefs::GetBool(SettingsMusicState, IsMusicEnabledByDefault);
}

void StatisticsManager::SetIsMusicEnabled(bool value) {
    CustomPrefs::SetBool(SettingsMusicState, value, false);
}

bool StatisticsManager::IsSoundEnabled() const {
    return CustomPrefs::GetBool(SettingsSoundState, IsSoundEnabledByDefault);
}

void StatisticsManager::SetIsSoundEnabled(bool value) {
    CustomPrefs::SetBool(SettingsSoundState, value, false);
}

int32_t StatisticsManager::CurrentLevelNumber() const {
    return CustomPrefs::GetInt(CurrentLevelNumberKey, CurrentLevelNumberByDefault);
}

void StatisticsManager::SetCurrentLevelNumber(int32_t value) {
    // The event follows the write, so a listener that reads CurrentLevelNumber gets the new value
    // already. Setting the same level twice raises it once.
    if (SetIntIfChanged(CurrentLevelNumberKey, CurrentLevelNumberByDefault, value)) {
        onCurrentLevelChanged.Invoke(value);
    }
}

int32_t StatisticsManager::CurrentKeysCount() const {
    return CustomPrefs::GetInt(CurrentKeysCountKey, CurrentKeysCountByDefault);
}

void StatisticsManager::SetCurrentKeysCount(int32_t value) {
    SetIntIfChanged(CurrentKeysCountKey, CurrentKeysCountByDefault, value);
}

int32_t StatisticsManager::CurrentStarsCount() const {
    return CustomPrefs::GetInt(CurrentStarsCountKey, CurrentStarsCountByDefault);
}

void StatisticsManager::SetCurrentStarsCount(int32_t value) {
    SetIntIfChanged(CurrentStarsCountKey, CurrentStarsCountByDefault, value);
}

int32_t StatisticsManager::SoftCurrency() const {
    return CustomPrefs::GetInt(SoftCurrencyKey, SoftCurrencyDefault);
}

void StatisticsManager::SetSoftCurrency(int32_t value) {
    SetIntIfChanged(SoftCurrencyKey, SoftCurrencyDefault, value);
}

std::string StatisticsManager::CountryCode() const {
    return CustomPrefs::GetString(CountryCodeKey);
}

void StatisticsManager::SetCountryCode(std::string value) {
    CustomPrefs::SetString(CountryCodeKey, value, false);
}

bool StatisticsManager::IsLocatedInChina() const {
    return CountryCode() == ChinaCountryCode;
}

}  // namespace Modules::General
