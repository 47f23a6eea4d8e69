/*
 * Drives a rewarded-video button from the availability of its placement. Init binds the placement
 * and action and resets the waiting display, Update refreshes the display and the press flag each
 * frame, and OnClick either runs the owner's action or brings up the waiting display. Whether the
 * spinner and counter are showing is kept only in their objects' active flags, which IsShown reads
 * back.
 */
#include "shell/video/VideoButton.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "shell/advertising/AdvertisingManagerFrostwell.h"
#include "shell/configs/BalanceDataProvider.h"

namespace {

using Modules::Advertising::AdvertisingManagerFrostwell;

// Reads the part's own flag, so a part under a hidden parent still counts as shown.
bool IsShown(const Engine::Component* part) {
    return part != nullptr && part->gameObject().activeSelf();
}

void SetShown(Engine::Component* part, bool shown) {
    if (part != nullptr) {
        part->gameObject().SetActive(shown);
    }
}

}  // namespace

void VideoButton::Awake() {
    if (buttonSelf) {
        buttonSelf->onClick.Add([self = Engine::RefTo(this)] {
            if (self) {
                self->OnClick();
            }
        });
    }
}

bool VideoButton::IsVideoAvailable() const {
    if (!AdvertisingManagerFrostwell::IsNetworkReachable()) {
        return IsFreeRewardAvailable;
    }
    const auto manager = AdvertisingManagerFrostwell::RegisteredManager();
    return (manager != nullptr && manager->IsAdModuleByPlacementAvailable(adModule, placement)) ||
           IsFreeRewardAvailable;
}

void VideoButton::Init(AdModule module, const std::string& newPlacement, Engine::Action<> action) {
    adModule = module;
    placement = newPlacement;
    onSuccess = std::move(action);
    if (buttonSelf) {
        buttonSelf->SetInteractable(true);
    }
    // Without a balance provider both flags keep the values they already have.
    if (const auto& balance = BalanceDataProvider::Instance()) {
        needCountdown = balance->WatchAdNeedCountdown();
        spinnerAlways = balance->WatchAdSpinnerAlways();
    }
    const bool available = IsVideoAvailable();

    SetShown(spinner.Get(), false);
    SetShown(counter.Get(), false);
    SetShown(videoIcon.Get(), false);
    counterStartTime.reset();
    // Leaves the spinner, counter and icon all hidden; the next Update shows the icon because the
    // spinner is off.
    if (!spinnerAlways) {
        return;
    }
    SetShown(spinner.Get(), !available);
    UpdateVideoIcon();
    if (!needCountdown) {
        return;
    }
    SetShown(counter.Get(), !available);
    if (!available) {
        counterStartTime = 0.0f;
    }
}

void VideoButton::Reset() {
    // The action is passed by value, so Init receives a copy and moves it back into the same
    // member.
    Init(adModule, placement, onSuccess);
}

void VideoButton::Reset(const std::string& newPlacement) {
    Init(adModule, newPlacement, onSuccess);
}

void VideoButton::Update() {
    const bool available = IsVideoAvailable();
    // Must come before UpdateVideoIcon, so that the icon returns in the same frame in which the
    // spinner goes.
    if (available && IsShown(spinner.Get())) {
        SetShown(spinner.Get(), false);
    }
    UpdateVideoIcon();
    if (available && IsShown(counter.Get())) {
        SetShown(counter.Get(), false);
    }
    if (IsShown(counter.Get())) {
        if (!counterStartTime) {
            // A countdown that never started has no number to show.
            counter->SetText("");
        } else {
            *counterStartTime += Engine::Time::deltaTime();
            // Truncation holds each number for a full second: 0.5 s elapsed shows 7, 6.2 s shows 1
            // and 7.9 s shows 0. At 8.0 s the result is -1 and the counter is hidden.
            const int32_t remaining = COUNTDOWN_SECONDS - static_cast<int32_t>(std::trunc(*counterStartTime));
            if (remaining < 0) {
                SetShown(counter.Get(), false);
            } else {
                counter->SetText(std::to_string(remaining));
            }
        }
    }
    if (IsFreeRewardAvailable && content) {
        content->SetAnchoredPosition(contentPositionWithoutIcon);
        content->SetSizeDelta(contentSizeDeltaWithoutIcon);
    }
    if (buttonSelf) {
        buttonSelf->SetInteractable(available);
    }
    IsIteractable = available;
}

void VideoButton::OnClick() {
    if (!IsIteractable) {
        return;
    }
    // Asked again because the flag dates from the last Update. The code after this branch runs
    // when availability was lost since then, or before the first Update.
    if (IsVideoAvailable()) {
        if (buttonSelf) {
            buttonSelf->SetInteractable(false);
        }
        onSuccess();
        analyticsSend = false;
        // Turns away further presses until the next Update sets the flag from availability again.
        IsIteractable = false;
        return;
    }
    if (!analyticsSend) {
        if (const auto manager = std::dynamic_pointer_cast<AdvertisingManagerFrostwell>(
                AdvertisingManagerFrostwell::RegisteredManager())) {
            manager->SenAnalytics("video_ads_available", placement, "not_available", "rewarded");
        }
        // Set even when no manager was there to take the event, so later presses do not try again
        // until one succeeds.
        analyticsSend = true;
    }
    SetShown(spinner.Get(), true);
    UpdateVideoIcon();
    // Starts from zero only if no countdown has begun since Init; one already running keeps its
    // time.
    if (!IsShown(counter.Get()) && !counterStartTime && needCountdown) {
        counterStartTime = 0.0f;
    }
    if (needCountdown) {
        SetShown(counter.Get(), true);
    }
}

void VideoButton::UpdateVideoIcon() {
    SetShown(videoIcon.Get(), !IsShown(spinner.Get()));
}
