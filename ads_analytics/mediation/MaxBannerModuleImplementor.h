#pragma once

#include <cstdint>
#include <string>

#include "ads_analytics/advertising/ModuleImplementors.h"
#include "ads_analytics/mediation/MaxModuleImplementor.h"
#include "sdk/mediation/MediationTypes.h"

namespace Modules::Max {

// The mediation SDK's banner: created (and loaded) at the settings' position, then only shown and hidden;
// a failed load creates it anew on the retry. Main thread only.
class MaxBannerModuleImplementor : public MaxModuleImplementor<Advertising::BannerModuleImplementor> {
public:
    // Subscribes to the SDK's banner callbacks: revenue paid, clicked, loaded, load failed.
    explicit MaxBannerModuleImplementor(General::Abstraction::IAdvertisingService& service);

    // The settings' banner unit id and position; empty and bottom centre without a settings asset.
    [[nodiscard]] static std::string BannerId();
    [[nodiscard]] static Sdk::Mediation::BannerPosition BannerPosition();
    // The settings' phone width, or the tablet width on a tablet.
    [[nodiscard]] static int32_t BannerWidth();

    [[nodiscard]] bool IsBannerAvailable() const override { return available; }
    void SetIsBannerAvailable(bool value) { available = value; }

    void LoadBanner();
    // Shows the banner of the unit and reports OnAdShow, then OnAdStarted, both Success; the placement is
    // not used.
    void ShowBanner(const std::string& placementName) override;
    // Hides the banner and reports OnAdHide(Success, placement "banner", "watched").
    void HideBanner() override;

private:
    void OnClicked(const Sdk::Mediation::AdInfo& ad);
};

}  // namespace Modules::Max
