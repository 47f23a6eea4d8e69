#include "app/creamline/EconomyPlayer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "progression/metagame/RateUs.h"
#include "progression/rewards/CoinsPiggyBox.h"
#include "progression/shop/ShopBox.h"
#include "shell/configs/BalanceDataProvider.h"
#include "shell/env/Env.h"
#include "shell/inventory/Inventory.h"

namespace Creamline {

namespace {

// Half a second at 60 frames a second between two presses.
constexpr int32_t kFramesBetweenPresses = 30;

bool Pressable(const Engine::Ref<Engine::Button>& button) {
    return button && button->gameObject().activeInHierarchy() && button->IsInteractable();
}

bool VideoReady(const Engine::Ref<VideoButton>& video) {
    return video && video->gameObject().activeInHierarchy() && video->IsIteractable && video->IsVideoAvailable() &&
           Pressable(video->buttonSelf);
}

int32_t Coins() {
    const std::shared_ptr<Env>& env = Env::Instance();
    return env && env->Inventory() ? env->Inventory()->Bucks() : 0;
}

}  // namespace

void EconomyPlayer::Poll() {
    if (wait_ > 0) {
        --wait_;
        return;
    }
    if (AnswerRatePrompt() || AnswerPiggyBank() || AnswerShop()) {
        wait_ = kFramesBetweenPresses;
    }
}

bool EconomyPlayer::AnswerRatePrompt() {
    const auto popup = Engine::FindObjectOfType<RateUsPopup>();
    if (!popup || !popup->gameObject().activeInHierarchy() || popup->starButtons.empty()) {
        return false;
    }
    if (popup->currentRateStars < RateUsPopup::CountRateStarsToFeedback) {
        const auto& best = popup->starButtons.back();
        if (!Pressable(best.button)) {
            return false;
        }
        out_ << "rate prompt: " << popup->starButtons.size() << " stars\n";
        best.button->Press();
        return true;
    }
    if (!Pressable(popup->rateStateButton.activeButton)) {
        return false;
    }
    out_ << "rate prompt: rated\n";
    popup->rateStateButton.activeButton->Press();
    return true;
}

bool EconomyPlayer::AnswerPiggyBank() {
    const auto box = Engine::FindObjectOfType<CoinsPiggyBox>();
    if (!box || !box->Visible()) {
        return false;
    }
    const std::shared_ptr<Env>& env = Env::Instance();
    const int32_t balance = env && env->Inventory() ? env->Inventory()->BucksBox() : 0;
    if (box->IsCoinsBoxFull()) {
        if (videos_ == VideoAnswer::Watch && VideoReady(box->videoButton)) {
            out_ << "piggy bank: " << balance << " coins taken for a video\n";
            box->videoButton->buttonSelf->Press();
            return true;
        }
        const std::shared_ptr<BalanceDataProvider>& provider = BalanceDataProvider::Instance();
        const bool videoOnly = provider && provider->IsCoinsBoxRewardOnlyForVideo();
        if (!videoOnly && Pressable(box->getButton)) {
            out_ << "piggy bank: " << balance << " coins taken\n";
            box->getButton->Press();
            return true;
        }
    }
    if (Pressable(box->closeButton)) {
        out_ << "piggy bank: closed at " << balance << " coins\n";
        box->closeButton->Press();
        return true;
    }
    return false;
}

bool EconomyPlayer::AnswerShop() {
    const auto box = Engine::FindObjectOfType<ShopBox>();
    if (!box || !box->Visible() || box->IsInputLocked()) {
        return false;
    }
    const std::shared_ptr<BalanceDataProvider>& provider = BalanceDataProvider::Instance();
    const int32_t price = provider ? provider->ItemCoinsPrice() : 0;
    if (Pressable(box->openNowButton) && Coins() >= price) {
        out_ << "shop: random item bought for " << price << " coins\n";
        box->openNowButton->Press();
        return true;
    }
    if (Pressable(box->closeButton)) {
        out_ << "shop: closed\n";
        box->closeButton->Press();
        return true;
    }
    return false;
}

}  // namespace Creamline
