#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/advertising/AdContractData.h"
#include "ads_analytics/advertising/AdsRewardedVideoPlacementsController.h"
#include "ads_analytics/advertising/BaseAdvertisingManager.h"
#include "engine/core/Action.h"
#include "engine/core/DateTime.h"
#include "framework/contracts/ISoundManager.h"
#include "framework/initialization/IInitializableService.h"

namespace Modules::Advertising {

// The ad manager the game runs, a start-up queue service: it reads its settings from the container and
// adds to the base the tuning-driven rules: the delay between full-screen ads, the interstitial count,
// sound blocking while a full-screen ad is on screen, rewarded-placement settings, a banner kept shown
// when it can be, and the inactivity and back-from-background interstitials.
//
// A failed ad back-end does not stop the start-up: the manager completes its queue step with Warning and
// the game goes on with the back-ends that came up. Must be owned by a std::shared_ptr; main thread only.
class AdvertisingManager : public BaseAdvertisingManager,
                           public virtual General::InitializationQueue::IInitializableService {
public:
    using InitializationStatus = General::ServicesInitialization::InitializationStatus;

    // The sound block reason, the full name of this class (also for a derived manager).
    static constexpr const char* SoundBlockReason = "Modules.Advertising.AdvertisingManager";

    AdvertisingManager();

    // The registered ad manager, kept once found.
    static std::shared_ptr<IAdvertisingManager> Instance();

    // While set, the inactivity placement opens whatever its switch and the inactivity time say.
    bool ForceShowInactivityInterstitial = false;

    void InitializeService(Tessel::Ioc::IServiceContainer& container, Engine::Action<> onCompleteCallback,
                           Engine::Action<std::shared_ptr<IInitializableService>, InitializationStatus>
                               onErrorCallback) override;
    void Initialize(std::vector<std::shared_ptr<IAdvertisingService>> adServices,
                    std::shared_ptr<General::Abstraction::IAdvertisingNecessaryInfo> advertisingInfo,
                    std::vector<std::shared_ptr<General::Abstraction::IAdvertisingAbTestData>> abTestData,
                    Parameters adAvailabilityParameters, Placements advertisingPlacements) override;

    // Interstitials wait for the delay since the last full-screen close, or go to cross-promotion when it
    // is available.
    void TryShowAdByModule(AdModule module, const std::string& adShowingPlacement,
                           Callback callback) override;
    [[nodiscard]] std::shared_ptr<General::Abstraction::RewardedVideoPlacementSettings> GetPlacementSettings(
        const std::string& placement) override;
    [[nodiscard]] bool CanShowInactivityInterstitial() const override {
        return canShowInactivityInterstitial;
    }
    void SetCanShowInactivityInterstitial(bool value) override { canShowInactivityInterstitial = value; }
    // Takes (or makes) the inactivity timer, listens to its ticks and sets its condition.
    void CreateInactivityTimer(Engine::Func<bool> checkCondition) override;

    // The two automatic-interstitial rules.
    virtual void ZqApplicationStateRegister_OnApplicationEnteredBackground(bool isEntered);
    virtual void ActivityUpdater_OnUpdateInactivityTimer();
    void AdvertisingNecessaryInfo_OnPersonalDataDeletingDetect();
    void AdvertisingNecessaryInfo_OnPlayerLevelUpdate(int32_t levelNumber);

    // The facts and tuning given at start; NotImplementedException while absent.
    [[nodiscard]] std::shared_ptr<General::Abstraction::IAdvertisingNecessaryInfo> AdvertisingNecessaryInfo()
        const;
    [[nodiscard]] std::shared_ptr<IInGameAdvertisingAbTestData> InGameAdvertisingAbTestData() const;
    [[nodiscard]] std::shared_ptr<General::Abstraction::ICrossPromoAdvertisingAbTestData>
    CrossPromoAdvertisingAbTestData() const;
    // The registered sound manager, asked again until there is one.
    [[nodiscard]] std::shared_ptr<General::Abstraction::ISoundManager> SoundManager();
    // The inactivity timer's time, or 0 while there is no timer.
    [[nodiscard]] float InactivityTime() const;
    // Whether delayBetweenInterstitials seconds passed since the last full-screen close (local clock).
    [[nodiscard]] bool IsInterstitialDelayEnded() const;
    // The cross-promotion placement is registered and available.
    [[nodiscard]] bool IsCrossPromoAvailable() const;
    // Interstitials displayed in this process.
    [[nodiscard]] int32_t InterstitialTimesShown() const { return interstitialTimesShown; }

protected:
    void FillPreDefinedAvailabilityParameters() override;
    void FillPreDefinedPlacements() override;
    void Controller_OnAdHide(AdModule adModule, AdActionResultType responseResultType,
                             const std::string& errorDescription, const std::string& adIdentifier,
                             const std::string& advertisingPlacement, const std::string& result) override;
    void Controller_OnAdRespond(AdModule adModule, int32_t delay, AdActionResultType responseResultType,
                                const std::string& errorDescription,
                                const std::string& adIdentifier) override;
    void Controller_OnAdShow(AdModule adModule, AdActionResultType responseResultType, int32_t delay,
                             const std::string& errorDescription, const std::string& adIdentifier,
                             const std::string& advertisingPlacement) override;

    // Local time of the last close of a rewarded or interstitial ad.
    Engine::DateTime lastInterstitialShowDateTime = Engine::DateTime::MinValue();
    std::shared_ptr<General::Abstraction::IAdvertisingNecessaryInfo> advertisingNecessaryInfo;
    std::shared_ptr<IInGameAdvertisingAbTestData> inGameAdvertisingAbTestData;
    std::unique_ptr<AdsRewardedVideoPlacementsController> adsRewardedVideoPlacementsController;
    std::shared_ptr<General::Abstraction::ICrossPromoAdvertisingAbTestData> crossPromoAdvertisingAbTestData;
    int32_t interstitialTimesShown = 0;
    std::shared_ptr<General::Abstraction::ISoundManager> soundManager;

private:
    std::shared_ptr<AdvertisingManager> Self();
    // Whether the player's level is above `minLevel`.
    [[nodiscard]] bool IsPlayerLevelAbove(int32_t minLevel) const;

    bool canShowInactivityInterstitial = true;
};

}  // namespace Modules::Advertising
