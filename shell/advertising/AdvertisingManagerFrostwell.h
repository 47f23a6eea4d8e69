#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ads_analytics/advertising/AdvertisingManager.h"
#include "engine/core/Ref.h"
#include "framework/contracts/IAdvertisingManager.h"

namespace Vorn::UI::FROSTWELL {
class WindowWarningInterstitial;
}

namespace Modules::Advertising {

// The game's ad manager: the concrete manager plus a warning window in front of the inactivity and
// back-from-background interstitials (on Android), the game's ad events and ad revenue sent through the
// game's analytics hub, and ads skipped in a cheat build unless the testers switched them on.
//
// Must be owned by a std::shared_ptr; main thread only.
class AdvertisingManagerFrostwell : public AdvertisingManager {
public:
    AdvertisingManagerFrostwell();
    ~AdvertisingManagerFrostwell() override;

    // The registered ad manager, looked up on every call (not cached), so that a manager registered later
    // is the one asked. None while there is none.
    [[nodiscard]] static std::shared_ptr<General::Abstraction::IAdvertisingManager> RegisteredManager();
    // The device reports some network reachability.
    [[nodiscard]] static bool IsNetworkReachable();

    // In a cheat build without the EnableAds cheat the callback gets Success and nothing is shown.
    void TryShowAdByModule(AdModule module, const std::string& adShowingPlacement,
                           Callback callback) override;

    // On Android: a loaded interstitial is announced by the warning window when the app comes back.
    void ZqApplicationStateRegister_OnApplicationEnteredBackground(bool isEntered) override;
    // On Android: the warning window is opened before the inactivity interstitial.
    void ActivityUpdater_OnUpdateInactivityTimer() override;

    // Sends one ad event with "placement", "result", "ad_type" and "connection" (1 when any network is
    // reachable, else 0). Named so.
    void SenAnalytics(const std::string& eventName, const std::string& placement, const std::string& result,
                      const std::string& adType);
    // The hooks added to CommonEvents.
    void OnAvailabilityCheck(AdModule module, const std::string& placement, bool available);
    void OnSendRevenue(const std::string& serviceName, const std::string& impressionJson,
                       const std::string& adIdentifier, float revenue);

    // "banner", "interstitial", else "rewarded".
    [[nodiscard]] static std::string GetTypeFromModule(AdModule module);
    // The inverse of GetTypeFromModule; anything else, or none, is None.
    [[nodiscard]] static AdModule GetModuleFromType(const std::optional<std::string>& type);

    // The warning window this manager opened and that is still open; a closed window counts as none.
    Engine::Ref<Vorn::UI::FROSTWELL::WindowWarningInterstitial> warningInterstitial;

protected:
    // Adds the CommonEvents hooks, keeping whatever is already there.
    void Init() override;
    void Controller_OnAdHide(AdModule adModule, AdActionResultType responseResultType,
                             const std::string& errorDescription, const std::string& adIdentifier,
                             const std::string& advertisingPlacement, const std::string& result) override;
    void Controller_OnAdStarted(AdModule adModule, AdActionResultType responseResultType, int32_t delay,
                                const std::string& errorDescription, const std::string& adIdentifier,
                                const std::string& advertisingPlacement) override;

private:
    // The warning window's show button, for the inactivity and the background warning.
    void OnCloseWarningTimer(bool value);
    void OnCloseWarningBack(bool value);
    // Opens the warning window with the show reason `placement` on Env's UI; none when it cannot be made.
    Engine::Ref<Vorn::UI::FROSTWELL::WindowWarningInterstitial> ShowWarningInterstitial(
        const std::string& placement, void (AdvertisingManagerFrostwell::*onClose)(bool));
    // The inactivity warning ends: the forced placement closes and the inactivity time restarts.
    void EndInactivityWarning();
    [[nodiscard]] std::shared_ptr<AdvertisingManagerFrostwell> Self();

    // An inactivity warning was opened and has not ended yet.
    bool inactivityWarningOpen = false;
    // Its show button was pressed; the interstitial request has not answered yet.
    bool inactivityShowRequested = false;
    // Lives as long as this manager: the static CommonEvents hooks reach it only through this.
    std::shared_ptr<AdvertisingManagerFrostwell*> hookTarget;
};

}  // namespace Modules::Advertising
