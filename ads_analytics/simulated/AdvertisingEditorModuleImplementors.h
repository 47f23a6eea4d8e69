#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ads_analytics/advertising/IAdvertisingService.h"
#include "ads_analytics/advertising/ModuleImplementors.h"
#include "ads_analytics/simulated/AdModuleSettings.h"
#include "ads_analytics/simulated/AdvertisingEditorSettings.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/scheduler/SchedulerTask.h"

namespace Modules::Advertising {

// A module implementor that starts its own loads when its back-end starts.
class IAdsInitializer : public virtual Engine::Object {
public:
    virtual void Initialize() = 0;
};

// What the three simulated formats share: a load answer (always Success) after the first-load delay and
// after the reload delay once an ad closed, the availability flag that a Success answer sets and a Success
// show clears, and the closes of the format's ads on the overlay reported as OnAdHide ("watched" for
// Success, else "canceled", with the identifier "adIdentifier" and the placement "adPlacement"). Must be
// owned by a std::shared_ptr once initialised. Main thread only.
template <class Format>
class AdvertisingEditorModuleImplementor : public Format, public virtual IAdsInitializer {
public:
    using Result = General::Abstraction::AdActionResultType;

    AdvertisingEditorModuleImplementor(General::Abstraction::IAdvertisingService& service,
                                       std::shared_ptr<AdvertisingEditorSettings> settings);
    AdvertisingEditorModuleImplementor(const AdvertisingEditorModuleImplementor&) = delete;
    AdvertisingEditorModuleImplementor& operator=(const AdvertisingEditorModuleImplementor&) = delete;
    // Stops listening to the overlay and drops a pending load answer.
    ~AdvertisingEditorModuleImplementor() override;

    // Answers the first load after the format's first-load delay.
    void Initialize() override;

    void Invoke_OnAdRespond(int32_t delay, Result responseResultType, const std::string& errorDescription,
                            const std::string& adIdentifier) override;
    void Invoke_OnAdShow(Result responseResultType, int32_t delay, const std::string& errorDescription,
                         const std::string& adIdentifier) override;

    std::shared_ptr<AdvertisingEditorSettings> advertisingEditorSettings;

protected:
    // The format's settings in advertisingEditorSettings.
    virtual const AdModuleSettings& ModuleSettings() const = 0;
    // Reports the start of a show handed to the overlay, or, without an overlay, the failed display.
    void ReportShowStarted(bool handedToOverlay, const std::string& placementName);
    // The overlay's answer to a show: this implementor's Invoke_OnAdShow while it lives.
    Engine::Action<Result, int32_t, const std::string&, const std::string&> ShowAnswer();

    bool available = false;

private:
    void AdvertisingEditorCanvas_OnEditorAdHide(General::Abstraction::AdModule module, Result result);
    // A Success load answer after `delaySeconds` of scaled time, on the scheduler.
    void ScheduleLoadAnswer(int32_t delaySeconds);

    Engine::EventToken hideSubscription;
    std::shared_ptr<General::SchedulerTask> pendingLoad;
};

class AdvertisingEditorBannerModuleImplementor
    : public AdvertisingEditorModuleImplementor<BannerModuleImplementor> {
public:
    using AdvertisingEditorModuleImplementor::AdvertisingEditorModuleImplementor;

    [[nodiscard]] bool IsBannerAvailable() const override { return available; }
    void SetIsBannerAvailable(bool value) { available = value; }
    // Shows the banner on the overlay; the display answer follows on the next frame.
    void ShowBanner(const std::string& placementName) override;
    // Hides the banner on the overlay, which reports its close with Success.
    void HideBanner() override;

protected:
    const AdModuleSettings& ModuleSettings() const override {
        return advertisingEditorSettings->EditorBannerSettings();
    }
};

class AdvertisingEditorInterstitialModuleImplementor
    : public AdvertisingEditorModuleImplementor<InterstitialModuleImplementor> {
public:
    using AdvertisingEditorModuleImplementor::AdvertisingEditorModuleImplementor;

    [[nodiscard]] bool IsInterstitialAvailable() const override { return available; }
    void SetIsInterstitialAvailable(bool value) { available = value; }
    void ShowInterstitial(const std::string& placementName) override;

protected:
    const AdModuleSettings& ModuleSettings() const override {
        return advertisingEditorSettings->EditorInterstitialModuleSettings();
    }
};

class AdvertisingEditorRewardedVideoModuleImplementor
    : public AdvertisingEditorModuleImplementor<RewardedVideoModuleImplementor> {
public:
    using AdvertisingEditorModuleImplementor::AdvertisingEditorModuleImplementor;

    [[nodiscard]] bool IsVideoAvailable() const override { return available; }
    void SetIsVideoAvailable(bool value) { available = value; }
    void ShowVideo(const std::string& placementName) override;

protected:
    const AdModuleSettings& ModuleSettings() const override {
        return advertisingEditorSettings->EditorRewardedVideoModuleSettings();
    }
};

}  // namespace Modules::Advertising
