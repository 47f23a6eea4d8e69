/*
 * Plays simulated ads on a canvas and reports how they ended. Each Show method sets currentModule,
 * stores that format's hot keys and turns its view on, then answers its callback one frame later;
 * Update counts the timers down and watches the keys. A click on the close button or a hot key
 * leads to HideAdView, which turns the view off and raises OnEditorAdHide in the next frame. Both
 * timers and the close button are shared by the two full-screen formats, so each full-screen show
 * has to set them anew.
 */
#include "ads_analytics/simulated/AdvertisingEditorCanvas.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/resources/Instantiate.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/ui/EventSystem.h"

namespace Modules::Advertising {

ResourceSceneObject<AdvertisingEditorCanvas>& AdvertisingEditorCanvas::Template() {
    static ResourceSceneObject<AdvertisingEditorCanvas> canvas(kTemplatePath);
    return canvas;
}

Engine::Event<AdvertisingEditorCanvas::Module, AdvertisingEditorCanvas::Result>&
AdvertisingEditorCanvas::OnEditorAdHide() {
    static Engine::Event<Module, Result> onEditorAdHide;
    return onEditorAdHide;
}

void AdvertisingEditorCanvas::Awake() {
    if (fullScreenAdView) {
        fullScreenAdView->SetActive(false);
    }
    if (bannerView) {
        bannerView->Hide();
    }
    // The button needs an event system to get clicks; the template is used only when none is
    // current, so an existing one is not doubled.
    if (!Engine::EventSystem::current() && eventSystemTemplate) {
        Engine::Instantiate(eventSystemTemplate, &transform());
    }
    if (canvasScaler) {
        canvasScaler->SetReferenceResolution(Engine::Vector2(static_cast<float>(Engine::Screen::width()),
                                                             static_cast<float>(Engine::Screen::height())));
    }
}

void AdvertisingEditorCanvas::OnEnable() {
    if (closeButton) {
        // Removing first keeps a single handler however often the canvas is enabled, which works
        // only as long as CloseHandler returns an equal action each time.
        closeButton->onClick.Remove(CloseHandler());
        closeButton->onClick.Add(CloseHandler());
    }
}

void AdvertisingEditorCanvas::OnDisable() {
    if (closeButton) {
        closeButton->onClick.Remove(CloseHandler());
    }
}

void AdvertisingEditorCanvas::Update() {
    const float delta =
        shouldTimersUseUnscaledDeltaTime ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
    interstitialCloseButtonTimer.CustomUpdate(delta);
    timer.CustomUpdate(delta);
    if (timerText) {
        // Rounded up, so 14.2 seconds left reads 15 and zero appears only when the time is over.
        timerText->SetText(std::to_string(static_cast<int64_t>(std::ceil(timer.RemainingTime()))));
    }
    const auto hotKeys = moduleHotKeys.find(currentModule);
    if (hotKeys == moduleHotKeys.end()) {
        return;
    }
    for (const HotKey& hotKey : hotKeys->second) {
        // Only the ad on screen can be closed, and only once.
        if (!IsShown(currentModule)) {
            break;
        }
        if (Engine::Input::GetKeyDown(hotKey.hotkey)) {
            if (closeButton) {
                closeButton->onClick.Remove(CloseHandler());
            }
            // Changes what IsShown returns at once, so when two hot keys go down in one frame the
            // first in the list decides and the second is not looked at.
            HideAdView(currentModule, hotKey.closeResultType);
            timer.ResetTimer(0.0f, {});
        }
    }
}

void AdvertisingEditorCanvas::ShowBanner(const std::string& placement,
                                         const CustomBannerSettings& bannerSettings,
                                         ShowCallback showCallback) {
    currentModule = Module::Banner;
    moduleHotKeys[Module::Banner] = bannerSettings.HotKeys();
    if (bannerView) {
        bannerView->Show(bannerSettings, placement);
    }
    StartCoroutine(AnswerShow(std::move(showCallback)));
}

void AdvertisingEditorCanvas::ShowInterstitial(const std::string& placement,
                                               const VideoSettings& videoSettings,
                                               const AdModuleSettings& moduleSettings,
                                               ShowCallback showCallback) {
    ShowFullScreen(Module::Interstitial, placement, videoSettings, moduleSettings);
    // With the default settings the button appears after 5 of the 15 seconds: a click at 8 seconds
    // reports Skip, one after 15 reports Success. The hot keys work from the start, whatever the
    // button does.
    if (closeButton) {
        closeButton->gameObject().SetActive(false);
    }
    interstitialCloseButtonTimer.ResetTimer(videoSettings.InterstitialCloseButtonDelay(),
                                            Engine::Action<>([button = closeButton] {
                                                if (button) {
                                                    button->gameObject().SetActive(true);
                                                }
                                            }));
    StartCoroutine(AnswerShow(std::move(showCallback)));
}

void AdvertisingEditorCanvas::ShowRewardedVideo(const std::string& placement,
                                                const VideoSettings& videoSettings,
                                                const AdModuleSettings& moduleSettings,
                                                ShowCallback showCallback) {
    ShowFullScreen(Module::RewardedVideo, placement, videoSettings, moduleSettings);
    if (closeButton) {
        closeButton->gameObject().SetActive(true);
    }
    // A close-button countdown left from an interstitial must not fire during this ad.
    interstitialCloseButtonTimer.ResetTimer(0.0f, {});
    StartCoroutine(AnswerShow(std::move(showCallback)));
}

void AdvertisingEditorCanvas::ShowFullScreen(Module module, const std::string& placement,
                                             const VideoSettings& videoSettings,
                                             const AdModuleSettings& moduleSettings) {
    currentModule = module;
    moduleHotKeys[module] = moduleSettings.HotKeys();
    shouldTimersUseUnscaledDeltaTime = videoSettings.ShouldUseUnscaledDeltaTime();
    // No action is given, so the ad stays up when the time is over; the time left is only
    // displayed and decides what a click on the close button reports.
    timer.ResetTimer(videoSettings.FullScreenAdDuration(), {});
    if (fullScreenAdText) {
        fullScreenAdText->SetText(General::Abstraction::ToString(module));
    }
    if (placementText) {
        placementText->SetText(placement);
    }
    if (fullScreenAdView) {
        fullScreenAdView->SetActive(true);
    }
}

void AdvertisingEditorCanvas::CloseButton_OnClick() {
    // The remaining time has to be read before the timer is reset, or a click after 6 of 15
    // seconds, with 9 left, would report Success instead of Skip.
    HideAdView(currentModule, timer.RemainingTime() <= 0.0f ? Result::Success : Result::Skip);
    timer.ResetTimer(0.0f, {});
}

void AdvertisingEditorCanvas::HideAdView(Module module, Result result) {
    switch (module) {
        case Module::RewardedVideo:
        case Module::Interstitial:
            if (fullScreenAdView) {
                fullScreenAdView->SetActive(false);
            }
            break;
        case Module::Banner:
            if (bannerView) {
                bannerView->Hide();
            }
            break;
        default:
            Engine::Log::Error("Try to hide advertising with unknown type!");
            // Nothing was hidden, so no hide event is announced.
            return;
    }
    StartCoroutine(AnnounceHide(module, result));
}

bool AdvertisingEditorCanvas::IsShown(Module module) const {
    switch (module) {
        case Module::RewardedVideo:
        case Module::Interstitial:
            return fullScreenAdView && fullScreenAdView->activeSelf();
        case Module::Banner:
            return bannerView && bannerView->gameObject().activeSelf();
        default:
            return false;
    }
}

// Takes the callback by value: the coroutine resumes after the Show method has returned, when a
// reference to its argument would dangle.
Engine::Routine AdvertisingEditorCanvas::AnswerShow(ShowCallback showCallback) {
    co_await Engine::NextFrame{};
    showCallback(Result::Success, 0, "", kAdIdentifier);
}

// Waits a frame so listeners do not run inside Update's walk over the hot keys, where showing a
// new ad could replace the list being walked.
Engine::Routine AdvertisingEditorCanvas::AnnounceHide(Module module, Result result) {
    co_await Engine::NextFrame{};
    OnEditorAdHide().Invoke(module, result);
}

}  // namespace Modules::Advertising
