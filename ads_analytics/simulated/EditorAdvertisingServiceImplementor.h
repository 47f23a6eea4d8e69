#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/advertising/IAdvertisingService.h"
#include "ads_analytics/simulated/AdvertisingEditorSettings.h"
#include "engine/core/Event.h"

namespace Modules::Advertising {

// The simulated ("editor") ad network: one simulated implementor per format its settings offer (banner,
// interstitial, rewarded video), whose ads show on the overlay canvas of the current scene. It reports
// itself unsupported on every platform, so the ad manager leaves it out; tools and tests drive it
// directly. Must be owned by a std::shared_ptr. Main thread only.
class EditorAdvertisingServiceImplementor : public virtual General::Abstraction::IAdvertisingService {
public:
    using InitializationStatus = General::ServicesInitialization::InitializationStatus;
    using InitializedEvent =
        Engine::Event<std::shared_ptr<General::ServicesInitialization::IInitializable>, InitializationStatus>;

    // Makes the implementors of the supported formats; a format it has no implementor for throws
    // NotImplementedException.
    explicit EditorAdvertisingServiceImplementor(std::shared_ptr<AdvertisingEditorSettings> settings);
    EditorAdvertisingServiceImplementor(const EditorAdvertisingServiceImplementor&) = delete;
    EditorAdvertisingServiceImplementor& operator=(const EditorAdvertisingServiceImplementor&) = delete;

    [[nodiscard]] bool IsSupportedByCurrentPlatform() const override { return false; }
    [[nodiscard]] std::string ServiceName() const override { return "editor"; }
    [[nodiscard]] std::vector<std::shared_ptr<IEventAds>> SupportedAdsModules() const override {
        return supportedAdsModules;
    }
    InitializedEvent& OnServiceInitialized() override { return onServiceInitialized; }
    [[nodiscard]] bool IsAsyncInitializationEnabled() const override { return true; }
    void PreInitialize() override {}
    void SetUserConsent(bool) override {}
    // Reports Success, then starts the implementors' first loads.
    void Initialize() override;

    std::shared_ptr<AdvertisingEditorSettings> advertisingEditorSettings;

private:
    InitializedEvent onServiceInitialized;
    std::vector<std::shared_ptr<IEventAds>> supportedAdsModules;
};

}  // namespace Modules::Advertising
