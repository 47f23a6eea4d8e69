/*
 * Builds one simulated ad module per format listed in the settings and starts them on request. The
 * constructor fills the module list, and Initialize announces success and then walks that same
 * list. Initialize needs the object to be owned by a shared_ptr already, because it hands itself
 * to listeners through shared_from_this.
 */
#include "ads_analytics/simulated/EditorAdvertisingServiceImplementor.h"

#include <utility>

#include "ads_analytics/simulated/AdvertisingEditorModuleImplementors.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"

namespace Modules::Advertising {

EditorAdvertisingServiceImplementor::EditorAdvertisingServiceImplementor(
    std::shared_ptr<AdvertisingEditorSettings> settings)
    : advertisingEditorSettings(std::move(settings)) {
    using General::Abstraction::AdModule;
    // Modules are kept in settings order, and a format listed twice gets two implementors. Each
    // takes this service by reference, since shared_from_this cannot be used during construction.
    for (const AdModule module : advertisingEditorSettings->SupportedModules()) {
        switch (module) {
            case AdModule::RewardedVideo:
                supportedAdsModules.push_back(
                    std::make_shared<AdvertisingEditorRewardedVideoModuleImplementor>(
                        *this, advertisingEditorSettings));
                break;
            case AdModule::Banner:
                supportedAdsModules.push_back(std::make_shared<AdvertisingEditorBannerModuleImplementor>(
                    *this, advertisingEditorSettings));
                break;
            case AdModule::Interstitial:
                supportedAdsModules.push_back(
                    std::make_shared<AdvertisingEditorInterstitialModuleImplementor>(
                        *this, advertisingEditorSettings));
                break;
            default:
                throw Engine::NotImplementedException(Engine::Format::Compose(
                    "Module {0} not implemented in MoPub", General::Abstraction::ToString(module)));
        }
    }
}

void EditorAdvertisingServiceImplementor::Initialize() {
    // Listeners hear Success before any module is initialized, so handlers run ahead of the
    // modules' own start.
    onServiceInitialized.Invoke(
        std::dynamic_pointer_cast<General::ServicesInitialization::IInitializable>(shared_from_this()),
        InitializationStatus::Success);
    for (const auto& module : supportedAdsModules) {
        // A module without IAdsInitializer is skipped here but stays in the list.
        if (const auto initializer = std::dynamic_pointer_cast<IAdsInitializer>(module)) {
            initializer->Initialize();
        }
    }
}

}  // namespace Modules::Advertising
