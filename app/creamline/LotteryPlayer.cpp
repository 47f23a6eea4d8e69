/*
 * Plays the card lottery and the single chest by finding the visible box on each poll and making
 * the first move its state allows. Cards are touched through the pointer input, which takes a
 * press and a release on separate polls, while the other choices are direct button presses. The
 * lottery is tried before the chest, and either move starts the pause.
 */
#include "app/creamline/LotteryPlayer.h"

#include "engine/runtime/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "progression/rewards/LotteryBox.h"
#include "progression/rewards/SingleChestBox.h"

namespace Creamline {

namespace {

// Half a second at 60 frames a second between two presses.
constexpr int32_t kFramesBetweenPresses = 30;

bool Shown(const Engine::Ref<Engine::Button>& button) {
    return button && button->gameObject().activeInHierarchy() && button->IsInteractable();
}

// The video button's flag, the video itself and the inner button must all be ready, as the press
// goes to the inner button.
bool VideoReady(const Engine::Ref<VideoButton>& video) {
    return video && video->gameObject().activeInHierarchy() && video->IsIteractable && video->IsVideoAvailable() &&
           Shown(video->buttonSelf);
}

}  // namespace

void LotteryPlayer::Poll() {
    // The release comes before the pause check; after it, the finger would stay down for the 30
    // frames of the pause.
    if (touching_) {
        Engine::Input::ReleasePointer();
        touching_ = false;
    }
    if (wait_ > 0) {
        --wait_;
        return;
    }
    if (AnswerLottery() || AnswerSingleChest()) {
        wait_ = kFramesBetweenPresses;
    }
}

bool LotteryPlayer::AnswerLottery() {
    const auto box = Engine::FindObjectOfType<LotteryBox>();
    if (!box || !box->Visible()) {
        return false;
    }
    // Cards are picked only with interactions on, an attempt left and a camera to place the touch.
    if (box->isInteractionsEnabled && box->attemptsCount > 0 && box->ownCamera) {
        for (size_t i = 0; i < box->cards.size(); ++i) {
            const Engine::Ref<Card>& card = box->cards[i];
            if (!card || card->IsOpened) {
                continue;
            }
            // The pointer works in screen coordinates, so the card's world position is projected
            // and the depth dropped.
            const Engine::Vector3 at = box->ownCamera->WorldToScreenPoint(card->transform().position());
            out_ << "lottery: card " << i << " picked\n";
            Engine::Input::PressPointer({at.x, at.y});
            touching_ = true;
            return true;
        }
        // No closed card was found although attempts remain, so it waits for the box to change.
        return false;
    }
    // The video and continue buttons are considered only once the box has switched card
    // interactions off.
    if (box->isInteractionsEnabled) {
        return false;
    }
    if (videos_ == VideoAnswer::Watch && VideoReady(box->videoButton)) {
        out_ << "lottery: video for another card\n";
        box->videoButton->buttonSelf->Press();
        return true;
    }
    if (Shown(box->continueButton)) {
        out_ << "lottery: " << (box->wasLastAttempt ? "continue" : "no thanks") << "\n";
        box->continueButton->Press();
        return true;
    }
    return false;
}

bool LotteryPlayer::AnswerSingleChest() {
    const auto box = Engine::FindObjectOfType<SingleChestBox>();
    if (!box || !box->Visible()) {
        return false;
    }
    // The prize comes first because it does not depend on the ask panel, which the choices below
    // need.
    if (Shown(box->_get)) {
        out_ << "single chest: prize collected\n";
        box->_get->Press();
        return true;
    }
    if (!box->_askPanel || !box->_askPanel->activeInHierarchy()) {
        return false;
    }
    if (Shown(box->_freeOpenButton)) {
        out_ << "single chest: opened free\n";
        box->_freeOpenButton->Press();
        return true;
    }
    if (videos_ == VideoAnswer::Watch && VideoReady(box->_openForAd)) {
        out_ << "single chest: opened for a video\n";
        box->_openForAd->buttonSelf->Press();
        return true;
    }
    // The button can be active while its group is still fading in; at an alpha of 0.6 this waits,
    // at 1.0 it declines.
    if (Shown(box->_noThanks) && box->_noThanksGroup && box->_noThanksGroup->alpha() >= 1.0f) {
        out_ << "single chest: no thanks\n";
        box->_noThanks->Press();
        return true;
    }
    return false;
}

}  // namespace Creamline
