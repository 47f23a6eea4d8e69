#include "app/creamline/RewardBoxesPlayer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "progression/rewards/ChestsBox.h"
#include "progression/rewards/LevelCompleteBox.h"
#include "progression/rewards/LevelRewardKeeper.h"
#include "progression/shop/ContentReceiveBox.h"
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

}  // namespace

void RewardBoxesPlayer::OnGameReady() {
    const int32_t stars = LevelRewardKeeper::PendingStars();
    const int32_t coins = LevelRewardKeeper::PendingCoins();
    if (stars > 0 || coins > 0) {
        LevelRewardKeeper::CreditPending();
        out_ << "kept level reward credited: " << stars << " stars, " << coins << " coins\n";
    }
}

void RewardBoxesPlayer::Poll() {
    if (wait_ > 0) {
        --wait_;
        return;
    }
    if (AnswerContentReceive() || AnswerChests() || AnswerLevelComplete()) {
        wait_ = kFramesBetweenPresses;
    }
}

bool RewardBoxesPlayer::AnswerContentReceive() {
    const auto box = Engine::FindObjectOfType<ContentReceiveBox>();
    if (!box || !Pressable(box->_get)) {
        return false;
    }
    out_ << "content receive box: get\n";
    box->_get->Press();
    return true;
}

bool RewardBoxesPlayer::AnswerChests() {
    const auto box = Engine::FindObjectOfType<ChestsBox>();
    if (!box) {
        return false;
    }
    if (Pressable(box->_get)) {
        out_ << "chests box: prize collected\n";
        box->_get->Press();
        return true;
    }
    const std::shared_ptr<Env>& env = Env::Instance();
    const int32_t keys = env != nullptr && env->Inventory() != nullptr ? env->Inventory()->Keys() : 0;
    if (keys > 0) {
        for (size_t i = 0; i < box->_chests.size(); ++i) {
            if (box->_chests[i] && Pressable(box->_chests[i]->Button)) {
                out_ << "chests box: chest " << i << " opened\n";
                box->_chests[i]->Button->Press();
                return true;
            }
        }
        return false;
    }
    if (!box->_askPanel || !box->_askPanel->activeInHierarchy()) {
        return false;
    }
    if (videos_ == VideoAnswer::Watch && VideoReady(box->_openForAd)) {
        out_ << "chests box: video for keys\n";
        box->_openForAd->buttonSelf->Press();
        return true;
    }
    if (Pressable(box->_noThanks)) {
        out_ << "chests box: no thanks\n";
        box->_noThanks->Press();
        return true;
    }
    return false;
}

bool RewardBoxesPlayer::AnswerLevelComplete() {
    const auto box = Engine::FindObjectOfType<LevelCompleteBox>();
    if (!box || !box->Visible()) {
        return false;
    }
    const char* stage = box->currentState == LevelCompleteBox::LevelCompleteBoxState::Stars ? "stars" : "coins";
    // A free reward is taken as a person would take it; a video only when the player watches videos.
    const bool free = box->ShowAdsState() == LevelCompleteBox::ShowingAdsState::FreeReward;
    if ((free || videos_ == VideoAnswer::Watch) && VideoReady(box->videoButton)) {
        out_ << "level complete box: " << (free ? "free reward" : "video") << " (" << stage << ")\n";
        box->videoButton->buttonSelf->Press();
        return true;
    }
    if (Pressable(box->noThanksButton) && box->noThanksCanvasGroup && box->noThanksCanvasGroup->alpha() >= 1.0f) {
        out_ << "level complete box: no thanks (" << stage << ")\n";
        box->noThanksButton->Press();
        return true;
    }
    return false;
}

}  // namespace Creamline
