/*
 * Implements the advertising contract with fixed answers, its only state being four event objects.
 * These are handed out by reference, so a subscriber and the test that raises an event work on the
 * same instance. Show and hide requests answer through their callback before they return, and no
 * method here raises an event itself.
 */
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Event.h"
#include "framework/contracts/IAdvertisingManager.h"

namespace TestFakes {

using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;
using Modules::General::Abstraction::IAdvertisingAbTestData;
using Modules::General::Abstraction::IAdvertisingManager;
using Modules::General::Abstraction::IAdvertisingNecessaryInfo;
using Modules::General::Abstraction::IAdvertisingService;
using Modules::General::Abstraction::RewardedVideoPlacementSettings;

// An ad manager of the contract that only carries the events (tests raise them as a real manager would)
// and answers every request with NotAvailable.
class FakeAdvertisingManager : public virtual IAdvertisingManager {
public:
    AdEvent& OnAdRespond() override { return onAdRespond; }
    AdEvent& OnAdShow() override { return onAdShow; }
    AdEvent& OnAdHide() override { return onAdHide; }
    Engine::Event<AdModule>& OnAdClick() override { return onAdClick; }
    void Initialize(std::vector<std::shared_ptr<IAdvertisingService>>,
                    std::shared_ptr<IAdvertisingNecessaryInfo>,
                    std::vector<std::shared_ptr<IAdvertisingAbTestData>>, Parameters, Placements) override {}
    bool IsVideoAvailable(AdModule) override { return false; }
    void TryShowAdByModule(AdModule, const std::string&,
                           Engine::Action<AdActionResultType> callback) override {
        // Runs within the call, so the caller has its result on return. Neither the show nor the
        // hide event accompanies it.
        callback(AdActionResultType::NotAvailable);
    }
    void TryHideAdByModule(AdModule, Engine::Action<AdActionResultType> callback) override {
        callback(AdActionResultType::NotAvailable);
    }
    bool IsAdModuleByPlacementAvailable(AdModule, const std::string&) override { return false; }
    bool CanShowInactivityInterstitial() const override { return true; }
    // The value is dropped, so CanShowInactivityInterstitial still returns true after a call with
    // false.
    void SetCanShowInactivityInterstitial(bool) override {}
    std::shared_ptr<RewardedVideoPlacementSettings> GetPlacementSettings(const std::string&) override {
        // There are no settings for any placement, so code under test has to cope with null here,
        // as with GetService.
        return nullptr;
    }
    void LockAd(AdModule, const std::string&) override {}
    void UnlockAd(AdModule, const std::string&) override {}
    std::shared_ptr<IAdvertisingService> GetService(std::type_index) override { return nullptr; }
    bool IsFullScreenAdShowing() const override { return false; }
    // The function passed in is neither kept nor called, so no inactivity check ever runs.
    void CreateInactivityTimer(Engine::Func<bool>) override {}

private:
    // Owned by the fake: references from the accessors above are valid only while it lives.
    AdEvent onAdRespond;
    AdEvent onAdShow;
    AdEvent onAdHide;
    Engine::Event<AdModule> onAdClick;
};

}  // namespace TestFakes
