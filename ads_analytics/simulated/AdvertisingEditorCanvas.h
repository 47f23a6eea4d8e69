#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ads_analytics/advertising/SimpleTimer.h"
#include "ads_analytics/simulated/AdModuleSettings.h"
#include "ads_analytics/simulated/BannerView.h"
#include "ads_analytics/simulated/CustomBannerSettings.h"
#include "ads_analytics/simulated/ResourceSceneObject.h"
#include "engine/core/Action.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "framework/contracts/AdActionResultType.h"
#include "framework/contracts/AdModule.h"

namespace Modules::Advertising {

// The simulated ad network's overlay: a banner view and a full-screen ad view with a countdown, a close
// button and hot keys that close the ad with a chosen result. Shows answer on the next frame; every close
// is announced on the next frame through OnEditorAdHide. Main thread only.
class AdvertisingEditorCanvas : public Engine::Behaviour {
public:
    using Module = General::Abstraction::AdModule;
    using Result = General::Abstraction::AdActionResultType;
    // The show answer: (result, delay, errorDescription, adIdentifier).
    using ShowCallback = Engine::Action<Result, int32_t, const std::string&, const std::string&>;
    using HotKey = AdModuleSettings::AdCloseStatusHotKey;

    static constexpr const char* kTemplatePath = "AdvertisingEditorCanvas";
    // The identifier every simulated ad answers with.
    static constexpr const char* kAdIdentifier = "adIdentifier";

    // The overlay of the current scene, made from the template on first use.
    static ResourceSceneObject<AdvertisingEditorCanvas>& Template();
    // (module, result) of every closed simulated ad.
    static Engine::Event<Module, Result>& OnEditorAdHide();

    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<BannerView> bannerView;
    Engine::Ref<Engine::GameObject> fullScreenAdView;
    Engine::Ref<Engine::Text> fullScreenAdText;
    Engine::Ref<Engine::Text> timerText;
    Engine::Ref<Engine::Text> placementText;
    Engine::Ref<Engine::GameObject> eventSystemTemplate;
    Engine::Ref<Engine::CanvasScaler> canvasScaler;
    SimpleTimer timer{0.0f, {}};
    SimpleTimer interstitialCloseButtonTimer{0.0f, {}};
    Module currentModule = Module::None;
    std::map<Module, std::vector<HotKey>> moduleHotKeys;
    bool shouldTimersUseUnscaledDeltaTime = false;

    void ShowBanner(const std::string& placement, const CustomBannerSettings& bannerSettings,
                    ShowCallback showCallback);
    void ShowInterstitial(const std::string& placement, const VideoSettings& videoSettings,
                          const AdModuleSettings& moduleSettings, ShowCallback showCallback);
    void ShowRewardedVideo(const std::string& placement, const VideoSettings& videoSettings,
                           const AdModuleSettings& moduleSettings, ShowCallback showCallback);
    // Closes the ad on screen: Success once its countdown ran out, Skip before.
    void CloseButton_OnClick();
    // Hides the module's view and announces the close on the next frame.
    void HideAdView(Module module, Result result);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowFullScreen(Module module, const std::string& placement, const VideoSettings& videoSettings,
                        const AdModuleSettings& moduleSettings);
    // Whether the module's ad is on screen, so that its hot keys apply.
    bool IsShown(Module module) const;
    Engine::Routine AnswerShow(ShowCallback showCallback);
    Engine::Routine AnnounceHide(Module module, Result result);
    Engine::Action<> CloseHandler() {
        return Engine::Action<>::Bind(this, &AdvertisingEditorCanvas::CloseButton_OnClick);
    }
};

}  // namespace Modules::Advertising
