/*
 * Answers the reward boxes in a fixed order: received content, then the chests, then the level's
 * end. Each poll reads the boxes from the scene again, so the stage of a box comes from its own
 * buttons and state. The memory kept between polls is the pause after a press and, for the level
 * complete box, how long the current stage has waited for a video.
 */
#include "app/creamline/RewardBoxesPlayer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "progression/rewards/ChestsBox.h"
#include "progression/rewards/LevelCompleteBox.h"
#include "progression/shop/ContentReceiveBox.h"
#include "shell/env/Env.h"
#include "shell/inventory/Inventory.h"

namespace Creamline {

namespace {

// Half a second at 60 frames a second between two presses.
constexpr int32_t kFramesBetweenPresses = 30;
// Ten seconds at 60 frames a second.
constexpr int32_t kFramesToWaitForAVideo = 600;

bool Pressable(const Engine::Ref<Engine::Button>& button) {
    return button && button->gameObject().activeInHierarchy() && button->IsInteractable();
}

// Tests the outer video button and the inner one, because the inner one receives the press.
bool VideoReady(const Engine::Ref<VideoButton>& video) {
    return video && video->gameObject().activeInHierarchy() && video->IsIteractable && video->IsVideoAvailable() &&
           Pressable(video->buttonSelf);
}

}  // namespace

void RewardBoxesPlayer::Poll() {
    if (wait_ > 0) {
        --wait_;
        return;
    }
    // An answer that returns true ends the chain, so one poll presses a single button at most.
    if (AnswerContentReceive() || AnswerChests() || AnswerLevelComplete()) {
        wait_ = kFramesBetweenPresses;
    }
}

bool RewardBoxesPlayer::AnswerContentReceive() {
    const auto box = Engine::FindObjectOfType<ContentReceiveBox>();
    // Visibility is judged by the get button alone, which must be active and interactable.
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
    // Without an inventory this counts as no keys and leads to the ask panel.
    const int32_t keys = env != nullptr && env->Inventory() != nullptr ? env->Inventory()->Keys() : 0;
    // While keys remain, the lowest-numbered chest that can be pressed is opened. If none can be,
    // it waits and ignores the ask panel, so keys are not left unused by declining early.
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
    // The box's id and its state together name a stage, so the video wait starts from 0 for a new
    // box and also when the same box moves from stars to coins.
    const std::pair<int32_t, int32_t> stageSeen{box->GetInstanceID(), static_cast<int32_t>(box->currentState)};
    if (stageSeen != videoWaitStage_) {
        videoWaitStage_ = stageSeen;
        videoWait_ = 0;
    }
    // A free reward is taken as a person would take it; a video only when the player watches videos.
    const bool free = box->ShowAdsState() == LevelCompleteBox::ShowingAdsState::FreeReward;
    // This comes before the wait and the decline, so a video that becomes ready during either is
    // still taken.
    if ((free || videos_ == VideoAnswer::Watch) && VideoReady(box->videoButton)) {
        out_ << "level complete box: " << (free ? "free reward" : "video") << " (" << stage << ")\n";
        box->videoButton->buttonSelf->Press();
        videoWait_ = 0;
        return true;
    }
    // A player who watches videos gives the next video a few seconds to load (the network fetches one after
    // each shown) before declining the offer.
    const bool offered = box->ShowAdsState() != LevelCompleteBox::ShowingAdsState::None && box->videoButton &&
                         box->videoButton->gameObject().activeInHierarchy();
    // Each poll that gets here adds one: at 599 it still waits, at 600 it goes on to decline.
    // Polls spent in the pause after a press return earlier and are not counted. A player who
    // declines videos skips the wait.
    if (videos_ == VideoAnswer::Watch && offered && videoWait_ < kFramesToWaitForAVideo) {
        ++videoWait_;
        return false;
    }
    // Declining needs the button's group fully faded in. Until then the wait counter keeps its
    // value, so the full wait is not served again.
    if (Pressable(box->noThanksButton) && box->noThanksCanvasGroup && box->noThanksCanvasGroup->alpha() >= 1.0f) {
        videoWait_ = 0;
        out_ << "level complete box: no thanks (" << stage << ")\n";
        box->noThanksButton->Press();
        return true;
    }
    return false;
}

}  // namespace Creamline
