/*
 * Asks the player for a star rating and sends satisfied players to the store. ShowRatePopupIfCan
 * opens a host box, locks interstitial ads and places a RateUsPopup inside it. Picking a star
 * reveals the rate button; pressing that opens the store page if the stars reach the threshold,
 * then closes the popup and reports the rating. Closing the popup invokes onClosePopup, through
 * which the host box unlocks the ads and closes itself. The rated flag lives in the preferences
 * and is set when the store address is opened.
 */
#include "progression/metagame/RateUs.h"

#include <string>
#include <utility>

#include "ads_analytics/advertising/AdvertisingManager.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Objects.h"
#include "framework/prefs/CustomPrefs.h"
#include "framework/services/PlatformInfo.h"
#include "shell/env/Env.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIMessages.h"

namespace {

using Modules::General::Abstraction::AdModule;

std::shared_ptr<Modules::General::Abstraction::IAdvertisingManager> Ads() {
    return Modules::Advertising::AdvertisingManager::Instance();
}

}  // namespace

// Only the Huawei target has its own address; every other Android target shares urlAndroid.
std::string RateUsSettings::UrlAndroid() const {
    return Modules::Tessel::PlatformInfo::AndroidTarget() == Modules::Tessel::AndroidTarget::Huawei ? urlHuawei
                                                                                                  : urlAndroid;
}

void RateUsService::RateApp() {
    OpenAndMarkRated(RateUsSettings::Instance()->UrlAndroid());
}

bool RateUsService::TryToShowNativeRatePopupIOS() {
    OpenAndMarkRated(RateUsSettings::Instance()->UrlIOS());
    return false;
}

bool RateUsService::OpenAndMarkRated(const std::string& url) {
    if (url.empty()) {
        Engine::Log::Warning("RateUsService: no store address is set; nothing is opened and the game stays unrated");
        return false;
    }
    Engine::Application::OpenURL(url);
    // The flag means that the store was opened, not that a rating was left, since nothing comes
    // back from the store here.
    SetRated();
    return true;
}

void RateUsService::SetRated() {
    Modules::General::CustomPrefs::SetBool(WasRatedKey, true, true);
}

bool RateUsService::WasRated() {
    // Tests that the key exists, not its value. SetRated only ever writes true, so the two agree;
    // storing false under this key would still count as rated.
    return Modules::General::CustomPrefs::HasKey(WasRatedKey);
}

void RateUsPopup::StateButton::SetActive(bool isActive) const {
    if (activeButton) {
        activeButton->gameObject().SetActive(isActive);
    }
    if (inactiveButton) {
        inactiveButton->SetActive(!isActive);
    }
}

Engine::Ref<RateUsPopup> RateUsPopup::Show(Engine::Transform& parent, Engine::Action<> onClose) {
    const auto popupTemplate = Engine::Resources::Load<Engine::GameObject>(TemplatePath);
    if (!popupTemplate) {
        Engine::Log::Error(std::string("RateUsPopup: the template '") + TemplatePath + "' is missing");
        return {};
    }
    const Engine::Ref<Engine::GameObject> copy = Engine::Instantiate(Engine::Ref<Engine::GameObject>(popupTemplate), &parent);
    const Engine::Ref<RateUsPopup> popup = copy ? copy->GetComponent<RateUsPopup>() : Engine::Ref<RateUsPopup>();
    if (!popup) {
        Engine::Log::Error(std::string("RateUsPopup: the template '") + TemplatePath + "' has no RateUsPopup");
        // A copy without the component could not be closed by its buttons, so it is removed before
        // returning empty.
        if (copy) {
            Engine::Destroy(copy);
        }
        return {};
    }
    // The list is emptied first, so the caller's onClose is the sole subscriber when the popup is
    // returned.
    popup->onClosePopup.Clear();
    if (onClose) {
        popup->onClosePopup.Add(std::move(onClose));
    }
    return popup;
}

void RateUsPopup::OnEnable() {
    // The handlers capture this reference and test it before use, rather than holding a bare
    // pointer to the popup.
    const Engine::Ref<RateUsPopup> self = Engine::RefTo(this);
    starClicks.clear();
    for (size_t i = 0; i < starButtons.size(); ++i) {
        if (!starButtons[i].button) {
            // An empty token keeps starClicks aligned with starButtons when a star has no button.
            starClicks.emplace_back();
            continue;
        }
        const auto index = static_cast<int32_t>(i);
        starClicks.push_back(starButtons[i].button->onClick.Add([self, index] {
            if (self) {
                self->StarButton_OnClick(index);
            }
        }));
    }
    if (closePopupButton) {
        closeClick = closePopupButton->onClick.Add([self] {
            if (self) {
                self->ClosePopupButton_OnClick();
            }
        });
    }
    if (rateStateButton.activeButton) {
        rateClick = rateStateButton.activeButton->onClick.Add([self] {
            if (self) {
                self->RateButton_OnClick();
            }
        });
    }
}

void RateUsPopup::OnDisable() {
    for (StarButton& star : starButtons) {
        if (star.button) {
            // Stars drop every click handler, whoever added it, while the close and rate buttons
            // below give up only the popup's own.
            star.button->onClick.Clear();
        }
    }
    starClicks.clear();
    if (closePopupButton) {
        closePopupButton->onClick.Remove(closeClick);
    }
    if (rateStateButton.activeButton) {
        rateStateButton.activeButton->onClick.Remove(rateClick);
    }
}

void RateUsPopup::Start() {
    currentRateStars = 0;
    // No index is at or below -1, so all the stars start empty.
    SetCountStars(-1);
    // The rate button stays hidden until a star is picked, so a press on it comes with at least
    // one star.
    rateStateButton.SetActive(false);
    for (const StarButton& star : starButtons) {
        if (star.bounceAnimator) {
            star.bounceAnimator->DOPlay();
        }
    }
}

void RateUsPopup::SetCountStars(int32_t indexStarButton) {
    for (size_t i = 0; i < starButtons.size(); ++i) {
        if (starButtons[i].fillStar) {
            // Index 2 fills stars 0, 1 and 2. The cast to a signed type matters: compared as
            // unsigned, -1 would become a huge number and fill them all.
            starButtons[i].fillStar->SetActive(static_cast<int32_t>(i) <= indexStarButton);
        }
    }
}

void RateUsPopup::DisableStarBouncing() {
    for (const StarButton& star : starButtons) {
        if (star.bounceAnimator) {
            star.bounceAnimator->Stop();
            star.bounceAnimator->SetEnabled(false);
        }
    }
}

void RateUsPopup::StarButton_OnClick(int32_t indexButtonSender) {
    // Zero stars marks the first pick, so the bouncing is stopped once and later picks skip it.
    if (currentRateStars == 0) {
        DisableStarBouncing();
    }
    SetCountStars(indexButtonSender);
    currentRateStars = indexButtonSender + 1;
    rateStateButton.SetActive(true);
}

void RateUsPopup::RateButton_OnClick() {
    Engine::Log::Info("currentRateStars = " + std::to_string(currentRateStars) +
                      " CountRateStarsToFeedback = " + std::to_string(CountRateStarsToFeedback));
    // A rating below the threshold opens no store page; it is only reported.
    if (currentRateStars >= CountRateStarsToFeedback) {
        Engine::Log::Info("chek true");
        if (const Engine::Ref<RateUsService> service = RateUsService::Instance()) {
            service->RateApp();
        }
    }
    // The rating is copied before ClosePopup, which destroys the popup's object and runs outside
    // code.
    const int32_t rate = currentRateStars;
    ClosePopup();
    SendRate(rate);
}

void RateUsPopup::ClosePopupButton_OnClick() {
    ClosePopup();
    // Picked ratings start at 1, so 0 tells a dismissal apart from them.
    SendRate(0);
}

void RateUsPopup::ClosePopup() {
    // A repeated call stops here, so the object is destroyed and the subscribers are told once.
    if (closed) {
        return;
    }
    closed = true;
    Engine::Destroy(gameObject());
    onClosePopup.Invoke();
}

void RateUsPopup::SendRate(int32_t rate) {
    Env::SendEvent("rate_us", Vorn::Dictionary{{"show_reason", std::string("new_player")}, {"rate_result", rate}});
}

Engine::Ref<RateUsFeedbackPopupScreen> RateUsFeedbackPopupScreen::ShowRatePopupIfCan() {
    const std::shared_ptr<Env>& env = Env::Instance();
    if (!env || !env->UI()) {
        Engine::Log::Warning("RateUsFeedbackPopupScreen: no UI to ask for a rating in");
        return {};
    }
    // A box of another type casts to null and leaves before any ad is locked.
    const auto box = Engine::Ref<RateUsFeedbackPopupScreen>::Cast(env->UI()->Messages().ShowRateUs());
    if (!box) {
        return {};
    }
    if (const auto ads = Ads()) {
        ads->LockAd(AdModule::Interstitial, LockReason);
        // Records that this box holds the lock, so that CloseSelf releases it only if it was
        // taken. Both calls must use the same module and reason.
        box->locked = true;
    }
    // The popup goes under rootTransform when that is set, otherwise directly under the box.
    Engine::Transform& parent = box->rootTransform ? *box->rootTransform : box->transform();
    if (!RateUsPopup::Show(parent, [box] {
            if (box) {
                box->CloseSelf();
            }
        })) {
        // Without the prompt the box would stay open with nothing to close it.
        box->CloseSelf();
        return {};
    }
    return box;
}

void RateUsFeedbackPopupScreen::CloseSelf() {
    // The popup's callback and the failed-prompt path both lead here; the guard makes the unlock
    // and Close happen once.
    if (closing) {
        return;
    }
    closing = true;
    if (locked) {
        if (const auto ads = Ads()) {
            ads->UnlockAd(AdModule::Interstitial, LockReason);
        }
        locked = false;
    }
    Close();
}
