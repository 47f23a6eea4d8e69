#pragma once

#include <cstdint>
#include <memory>

#include "engine/resources/ScriptableObject.h"

// The game's ad tuning: the level gates, the delays and the switch of each interstitial placement. An
// authored asset read from "AsdBalance/AdsData"; a fresh instance holds the defaults below.
class AdsData : public Engine::ScriptableObject {
public:
    static constexpr const char* ResourcePath = "AsdBalance/AdsData";

    // The asset, loaded on first use and kept; none (asked again next time) while it is missing.
    static std::shared_ptr<AdsData> Instance();
    // Forgets the loaded data; the next Instance loads it again. Part of ResetShellState.
    static void ResetInstance() { instance = nullptr; }

    [[nodiscard]] int32_t MinLevelForInterstitialShowing() const { return minLevelForInterstitialShowing; }
    [[nodiscard]] int32_t MinLevelForBannerShowing() const { return minLevelForBannerShowing; }
    [[nodiscard]] int32_t DelayBetweenInterstitials() const { return delayBetweenInterstitials; }
    [[nodiscard]] bool IsNeedShowInterstitialAfterResult() const { return isNeedShowInterstitialAfterResult; }
    [[nodiscard]] bool IsNeedShowInterstitialBeforeResult() const {
        return isNeedShowInterstitialBeforeResult;
    }
    [[nodiscard]] bool IsNeedShowInterstitialAfterBackground() const {
        return isNeedShowInterstitialAfterBackground;
    }
    [[nodiscard]] bool IsNeedShowInactivityInterstitial() const { return isNeedShowInactivityInterstitial; }
    [[nodiscard]] float DelayBetweenInactivityInterstitials() const {
        return delayBetweenInactivityInterstitials;
    }
    [[nodiscard]] bool IsNeedShowSettingsOpenInterstitials() const {
        return isNeedShowSettingsOpenInterstitials;
    }
    [[nodiscard]] bool IsNeedShowSettingsCloseInterstitials() const {
        return isNeedShowSettingsCloseInterstitials;
    }
    [[nodiscard]] bool IsNeedShowGalleryOpenInterstitials() const {
        return isNeedShowGalleryOpenInterstitials;
    }
    [[nodiscard]] bool IsNeedShowGalleryCloseInterstitials() const {
        return isNeedShowGalleryCloseInterstitials;
    }
    [[nodiscard]] bool IsNeedShowInGameRestartInterstitial() const {
        return isNeedShowInGameRestartInterstitial;
    }
    [[nodiscard]] bool IsNeedShow9ChestInterstitial() const { return isNeedShow9ChestInterstitial; }
    [[nodiscard]] bool IsNeedShowInterstitialAfterSegment() const {
        return isNeedShowInterstitialAfterSegment;
    }

    // The interstitial placements built on "Default" open only above this player level.
    int32_t minLevelForInterstitialShowing = 3;
    int32_t minLevelForBannerShowing = 3;
    // Seconds from the close of the last full-screen ad to the next interstitial.
    int32_t delayBetweenInterstitials = 30;
    bool isNeedShowInterstitialAfterResult = false;
    bool isNeedShowInterstitialBeforeResult = true;
    bool isNeedShowInterstitialAfterBackground = false;
    bool isNeedShowInactivityInterstitial = false;
    // Seconds without input before the inactivity interstitial may open.
    float delayBetweenInactivityInterstitials = 40.0f;
    bool isNeedShowSettingsOpenInterstitials = false;
    bool isNeedShowSettingsCloseInterstitials = false;
    bool isNeedShowGalleryOpenInterstitials = false;
    bool isNeedShowGalleryCloseInterstitials = false;
    bool isNeedShowInGameRestartInterstitial = false;
    bool isNeedShow9ChestInterstitial = false;
    bool isNeedShowInterstitialAfterSegment = true;

private:
    static inline std::shared_ptr<AdsData> instance;
};
