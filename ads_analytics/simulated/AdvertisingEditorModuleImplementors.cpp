/*
 * Runs each simulated ad format through a repeating cycle: a delayed load answer marks an ad
 * available, a show hands it to the overlay canvas, and the overlay's close event reports the hide
 * and schedules the next load answer. The class template holds these shared steps, while the
 * format classes at the end pick the overlay call. Delayed callbacks reach the implementor through
 * a weak pointer, so a shared_ptr must own it before Initialize or a show.
 */
#include "ads_analytics/simulated/AdvertisingEditorModuleImplementors.h"

#include <utility>

#include "ads_analytics/simulated/AdvertisingEditorCanvas.h"
#include "framework/scheduler/Scheduler.h"

namespace Modules::Advertising {

namespace {

// The overlay's close event carries only the module and the result, so hide reports use these
// fixed texts, whatever placement was shown.
constexpr const char* kHiddenAdIdentifier = "adIdentifier";
constexpr const char* kHiddenAdPlacement = "adPlacement";
constexpr int32_t kMillisecondsPerSecond = 1000;

}  // namespace

template <class Format>
AdvertisingEditorModuleImplementor<Format>::AdvertisingEditorModuleImplementor(
    General::Abstraction::IAdvertisingService& service, std::shared_ptr<AdvertisingEditorSettings> settings)
    : Format(service), advertisingEditorSettings(std::move(settings)) {
    // The handler is bound to this object, so the token is kept for the destructor to remove it.
    hideSubscription = AdvertisingEditorCanvas::OnEditorAdHide().Add(
        Engine::Action<General::Abstraction::AdModule, Result>::Bind(
            this, &AdvertisingEditorModuleImplementor::AdvertisingEditorCanvas_OnEditorAdHide));
}

template <class Format>
AdvertisingEditorModuleImplementor<Format>::~AdvertisingEditorModuleImplementor() {
    AdvertisingEditorCanvas::OnEditorAdHide().Remove(hideSubscription);
    if (pendingLoad) {
        // The scheduler may be null here; a task left behind then does nothing, as its weak
        // pointer no longer locks.
        if (const auto scheduler = General::Scheduler::InstanceIfExist()) {
            scheduler->UnscheduleTask(pendingLoad);
        }
    }
}

template <class Format>
void AdvertisingEditorModuleImplementor<Format>::Initialize() {
    // Called from the constructor, this would capture an empty weak pointer and the answer would
    // be dropped.
    ScheduleLoadAnswer(ModuleSettings().FirstLoadDelay());
}

template <class Format>
void AdvertisingEditorModuleImplementor<Format>::Invoke_OnAdRespond(int32_t delay, Result responseResultType,
                                                                    const std::string& errorDescription,
                                                                    const std::string& adIdentifier) {
    // Set before the base call, so code reached from there already sees the ad as available. A
    // failed answer leaves the flag as it was.
    if (responseResultType == Result::Success) {
        available = true;
    }
    Format::Invoke_OnAdRespond(delay, responseResultType, errorDescription, adIdentifier);
}

template <class Format>
void AdvertisingEditorModuleImplementor<Format>::Invoke_OnAdShow(Result responseResultType, int32_t delay,
                                                                 const std::string& errorDescription,
                                                                 const std::string& adIdentifier) {
    // Only a successful display uses up the loaded ad; after an Error it stays available for
    // another show.
    if (responseResultType == Result::Success) {
        available = false;
    }
    Format::Invoke_OnAdShow(responseResultType, delay, errorDescription, adIdentifier);
}

template <class Format>
void AdvertisingEditorModuleImplementor<Format>::ReportShowStarted(bool handedToOverlay,
                                                                   const std::string& placementName) {
    // The start is reported with Success in both cases, so the show answer comes second: a frame
    // later from the overlay, or at once as an Error below.
    this->Invoke_OnAdStarted(Result::Success, 0, "", placementName);
    if (!handedToOverlay) {
        // Without its overlay the ad cannot be shown: the display fails, so the requester is answered.
        Invoke_OnAdShow(Result::Error, 0,
                        std::string("The simulated ad overlay \"") + AdvertisingEditorCanvas::kTemplatePath +
                            "\" could not be made",
                        "");
    }
}

template <class Format>
Engine::Action<General::Abstraction::AdActionResultType, int32_t, const std::string&, const std::string&>
AdvertisingEditorModuleImplementor<Format>::ShowAnswer() {
    // The answer comes a frame later; a destroyed implementor is no longer answered.
    const std::weak_ptr<Engine::Object> self = this->weak_from_this();
    return Engine::Action<Result, int32_t, const std::string&, const std::string&>(
        [self](Result result, int32_t delay, const std::string& errorDescription,
               const std::string& adIdentifier) {
            // Engine::Object is a virtual base, from which static_pointer_cast cannot go down. The
            // locked pointer also keeps the implementor alive during the call.
            if (const auto owner =
                    std::dynamic_pointer_cast<AdvertisingEditorModuleImplementor>(self.lock())) {
                owner->Invoke_OnAdShow(result, delay, errorDescription, adIdentifier);
            }
        });
}

template <class Format>
void AdvertisingEditorModuleImplementor<Format>::AdvertisingEditorCanvas_OnEditorAdHide(
    General::Abstraction::AdModule module, Result result) {
    // The event is shared by the formats, so closes of other formats arrive here too.
    if (module != this->AdModule()) {
        return;
    }
    this->Invoke_OnAdHide(result, "", kHiddenAdIdentifier, kHiddenAdPlacement,
                          result == Result::Success ? "watched" : "canceled");
    // The reload wait starts at the close, whatever its result, and not at the show.
    ScheduleLoadAnswer(ModuleSettings().ReloadDelay());
}

template <class Format>
void AdvertisingEditorModuleImplementor<Format>::ScheduleLoadAnswer(int32_t delaySeconds) {
    const std::shared_ptr<General::IScheduler> scheduler = General::Scheduler::Instance();
    // At most one load answer is pending. With a 5-second delay, a second close 3 seconds after
    // the first moves the answer from second 5 to second 8.
    if (pendingLoad) {
        scheduler->UnscheduleTask(pendingLoad);
    }
    const std::weak_ptr<Engine::Object> self = this->weak_from_this();
    pendingLoad = scheduler->CallMethodWithDelay(
        scheduler, Engine::Action<>([self, delaySeconds] {
            if (const auto owner =
                    std::dynamic_pointer_cast<AdvertisingEditorModuleImplementor>(self.lock())) {
                // Cleared before answering, so that a new load scheduled from within the answer
                // does not unschedule the task now running, and its own task is not wiped
                // afterwards.
                owner->pendingLoad.reset();
                // The wait is counted in seconds but reported in milliseconds: 3 becomes 3000.
                owner->Invoke_OnAdRespond(delaySeconds * kMillisecondsPerSecond, Result::Success, "", "");
            }
        }),
        static_cast<float>(delaySeconds), false);
}

// The template's members are defined in this source file, so a further format needs its own
// instantiation here to link.
template class AdvertisingEditorModuleImplementor<BannerModuleImplementor>;
template class AdvertisingEditorModuleImplementor<InterstitialModuleImplementor>;
template class AdvertisingEditorModuleImplementor<RewardedVideoModuleImplementor>;

void AdvertisingEditorBannerModuleImplementor::ShowBanner(const std::string& placementName) {
    const Engine::Ref<AdvertisingEditorCanvas> canvas = AdvertisingEditorCanvas::Template().Instance();
    if (canvas) {
        canvas->ShowBanner(placementName, advertisingEditorSettings->EditorBannerSettings(), ShowAnswer());
    }
    // The overlay answers on the next frame, so the start reported here still precedes that
    // answer.
    ReportShowStarted(static_cast<bool>(canvas), placementName);
}

void AdvertisingEditorBannerModuleImplementor::HideBanner() {
    // The hide report and the reload follow from the overlay's close event; without an overlay
    // neither happens.
    if (const Engine::Ref<AdvertisingEditorCanvas> canvas = AdvertisingEditorCanvas::Template().Instance()) {
        canvas->HideAdView(General::Abstraction::AdModule::Banner, Result::Success);
    }
}

void AdvertisingEditorInterstitialModuleImplementor::ShowInterstitial(const std::string& placementName) {
    const Engine::Ref<AdvertisingEditorCanvas> canvas = AdvertisingEditorCanvas::Template().Instance();
    if (canvas) {
        // Video settings are shared with the rewarded format; the module settings are the
        // interstitial's own.
        canvas->ShowInterstitial(placementName, advertisingEditorSettings->EditorVideoSettings(),
                                 ModuleSettings(), ShowAnswer());
    }
    ReportShowStarted(static_cast<bool>(canvas), placementName);
}

void AdvertisingEditorRewardedVideoModuleImplementor::ShowVideo(const std::string& placementName) {
    const Engine::Ref<AdvertisingEditorCanvas> canvas = AdvertisingEditorCanvas::Template().Instance();
    if (canvas) {
        canvas->ShowRewardedVideo(placementName, advertisingEditorSettings->EditorVideoSettings(),
                                  ModuleSettings(), ShowAnswer());
    }
    ReportShowStarted(static_cast<bool>(canvas), placementName);
}

}  // namespace Modules::Advertising
