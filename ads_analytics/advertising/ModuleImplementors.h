#pragma once

#include <string>

#include "ads_analytics/advertising/EventAdsImplementor.h"
#include "engine/core/Object.h"

namespace Modules::Advertising {

// What a banner format offers its controller.
class IBanner : public virtual Engine::Object {
public:
    // A banner is loaded and may be shown now.
    [[nodiscard]] virtual bool IsBannerAvailable() const = 0;
    // Shows the banner; the display result comes as OnAdShow.
    virtual void ShowBanner(const std::string& placementName) = 0;
    virtual void HideBanner() = 0;
};

// What an interstitial format offers its controller.
class IInterstitial : public virtual Engine::Object {
public:
    // An interstitial is loaded and may be shown now.
    [[nodiscard]] virtual bool IsInterstitialAvailable() const = 0;
    // Shows the ad; OnAdStarted, then OnAdShow, then (after a display) OnAdHide follow.
    virtual void ShowInterstitial(const std::string& placementName) = 0;
};

// What a rewarded-video format offers its controller.
class IRewardedVideo : public virtual Engine::Object {
public:
    // A rewarded video is loaded and may be shown now.
    [[nodiscard]] virtual bool IsVideoAvailable() const = 0;
    // Shows the ad; OnAdStarted, then OnAdShow, then (after a display) OnAdHide follow.
    virtual void ShowVideo(const std::string& placementName) = 0;
};

// What a cross-promotion interstitial format offers its controller.
class ICrossPromo : public virtual Engine::Object {
public:
    [[nodiscard]] virtual bool IsInterstitialAvailable() const = 0;
    virtual void ShowInterstitial() = 0;
};

// The format bases every back-end's module implementors derive from; each fixes its module.
class BannerModuleImplementor : public EventAdsImplementor, public virtual IBanner {
public:
    using EventAdsImplementor::EventAdsImplementor;
    [[nodiscard]] Module AdModule() const override { return Module::Banner; }
};

class InterstitialModuleImplementor : public EventAdsImplementor, public virtual IInterstitial {
public:
    using EventAdsImplementor::EventAdsImplementor;
    [[nodiscard]] Module AdModule() const override { return Module::Interstitial; }
};

class RewardedVideoModuleImplementor : public EventAdsImplementor, public virtual IRewardedVideo {
public:
    using EventAdsImplementor::EventAdsImplementor;
    [[nodiscard]] Module AdModule() const override { return Module::RewardedVideo; }
};

// Cross-promotion interstitials count as interstitials.
class CrossPromoModuleImplementor : public EventAdsImplementor, public virtual ICrossPromo {
public:
    using EventAdsImplementor::EventAdsImplementor;
    [[nodiscard]] Module AdModule() const override { return Module::Interstitial; }
};

}  // namespace Modules::Advertising
