#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "engine/runtime/Input.h"
#include "framework/contracts/AdActionResultType.h"
#include "framework/contracts/AdModule.h"

namespace Modules::Advertising {

// The tuning of one simulated ad format: how long its first load and its reloads take, and the keys that
// close its ad with a chosen result.
class AdModuleSettings {
public:
    // A key that closes the format's ad on screen with a result.
    struct AdCloseStatusHotKey {
        Engine::KeyCode hotkey = Engine::KeyCode::None;
        General::Abstraction::AdActionResultType closeResultType =
            General::Abstraction::AdActionResultType::Error;
    };

    // Escape closes with Success.
    AdModuleSettings();
    AdModuleSettings(const AdModuleSettings&) = default;
    AdModuleSettings& operator=(const AdModuleSettings&) = default;
    virtual ~AdModuleSettings() = default;

    // Seconds.
    int32_t FirstLoadDelay() const { return firstLoadDelay; }
    void SetFirstLoadDelay(int32_t value) { firstLoadDelay = value; }
    int32_t ReloadDelay() const { return reloadDelay; }
    void SetReloadDelay(int32_t value) { reloadDelay = value; }
    const std::vector<AdCloseStatusHotKey>& HotKeys() const { return hotKeys; }
    void SetHotKeys(std::vector<AdCloseStatusHotKey> value) { hotKeys = std::move(value); }

    virtual General::Abstraction::AdModule ModuleType() const = 0;

    int32_t firstLoadDelay = 1;
    int32_t reloadDelay = 2;
    std::vector<AdCloseStatusHotKey> hotKeys;
};

class InterstitialSettings : public AdModuleSettings {
public:
    General::Abstraction::AdModule ModuleType() const override {
        return General::Abstraction::AdModule::Interstitial;
    }
};

class RewardedVideoSettings : public AdModuleSettings {
public:
    General::Abstraction::AdModule ModuleType() const override {
        return General::Abstraction::AdModule::RewardedVideo;
    }
};

// How the simulated full-screen ads run: their length and the wait before the interstitial can be closed.
struct VideoSettings {
    // Seconds.
    float FullScreenAdDuration() const { return fullScreenAdDuration; }
    float InterstitialCloseButtonDelay() const { return interstitialCloseButtonDelay; }
    bool ShouldUseUnscaledDeltaTime() const { return shouldUseUnscaledDeltaTime; }

    float fullScreenAdDuration = 15.0f;
    float interstitialCloseButtonDelay = 5.0f;
    bool shouldUseUnscaledDeltaTime = false;
};

// Editor-inspector marks for fields of the simulated network's settings: the module a field belongs to.
class ModuleAttribute : public Engine::Attribute {
public:
    explicit ModuleAttribute(General::Abstraction::AdModule adModuleType) : AdModuleType(adModuleType) {}
    General::Abstraction::AdModule AdModuleType;
};

}  // namespace Modules::Advertising
