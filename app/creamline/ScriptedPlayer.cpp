#include "app/creamline/ScriptedPlayer.h"

#include <algorithm>
#include <limits>

#include "ads_analytics/consent/GDPRWindowController.h"
#include "engine/runtime/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/ui/PointerEventData.h"
#include "gameplay/finish/LevelFailedBox.h"
#include "gameplay/finish/LevelResultFailBox.h"
#include "gameplay/level/GameplayController.h"
#include "shell/env/Env.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIMessages.h"
#include "gameplay/level/GameplayRoomUI.h"

namespace Creamline {

namespace {

using State = GameplayController::GameplayState;

// Where the player's finger rests on the hold area, in screen pixels.
constexpr Engine::Vector2 kFinger{540.0f, 1200.0f};
// How far ahead of the nozzle an obstacle makes the player let go: the strand must grow long enough to
// be cut, and the nozzle takes a moment to lift.
constexpr float kObstacleLookAhead = 1.4f;
constexpr float kObstacleLookBehind = 0.3f;
// Cream reaches the belt a moment after the press: the player presses while the dessert is still this far
// ahead of the nozzle, and lets go while its end is still this far ahead.
constexpr float kDessertLead = 0.6f;
constexpr float kDessertLag = 0.1f;
// Frames between two taps on the jar.
constexpr int32_t kTapPeriod = 12;

// The world x range of the shape's colliders; false for a shape without colliders.
bool XRange(const Shape& shape, float& minX, float& maxX) {
    minX = std::numeric_limits<float>::max();
    maxX = std::numeric_limits<float>::lowest();
    for (const Engine::Ref<Engine::Collider>& collider : shape.Colliders) {
        if (collider) {
            const Engine::Bounds bounds = collider->bounds();
            minX = std::min(minX, bounds.min().x);
            maxX = std::max(maxX, bounds.max().x);
        }
    }
    return minX <= maxX;
}

}  // namespace

void ScriptedPlayer::Poll(bool lookForConsent) {
    if (lookForConsent) {
        PollConsent();
    }
    PollBoxes();
    PollLevel();
}

namespace {

// A button a person can see and press now.
bool Pressable(const Engine::Ref<Engine::Button>& button) {
    return button && button->gameObject().activeInHierarchy() && button->IsInteractable();
}

}  // namespace

void ScriptedPlayer::PollBoxes() {
    const auto& env = Env::Instance();
    if (!env || !env->UI() || env->UI()->Messages().Stack().empty()) {
        return;
    }
    // Only the newest box can be seen and pressed.
    const Engine::Ref<UIMessageBox>& top = env->UI()->Messages().Stack().front();
    if (!top || top->GetInstanceID() == answeredBox_) {
        // A box is answered once; what it does next is up to it.
        return;
    }
    if (const auto failed = Engine::Ref<LevelFailedBox>::Cast(top)) {
        if (videos_ == VideoAnswer::Watch && Pressable(failed->continueButton) && failed->IsTimerEnabled()) {
            out_ << "level failed box: continue for a video\n";
            answeredBox_ = top->GetInstanceID();
            failed->continueButton->Press();
        } else if (videos_ == VideoAnswer::Decline && Pressable(failed->noThanksButton) &&
                   failed->noThanksGroup && failed->noThanksGroup->alpha() >= 1.0f) {
            out_ << "level failed box: no, thanks\n";
            answeredBox_ = top->GetInstanceID();
            failed->noThanksButton->Press();
        }
    } else if (const auto resultFail = Engine::Ref<LevelResultFailBox>::Cast(top)) {
        if (Pressable(resultFail->okButton)) {
            out_ << "result-fail box: ok\n";
            answeredBox_ = top->GetInstanceID();
            resultFail->okButton->Press();
        }
    }
}

void ScriptedPlayer::PollConsent() {
    const auto popup = Engine::FindObjectOfType<GDPRWindowController>();
    if (!popup || !popup->_acceptButton || !popup->_acceptButton->gameObject().activeInHierarchy()) {
        return;
    }
    if (consent_ != ConsentAnswer::Accept) {
        // Said once, so that a run left waiting shows why it stays on the loader.
        if (!consentShown_) {
            consentShown_ = true;
            out_ << "consent popup: shown, left unanswered\n";
        }
        return;
    }
    out_ << "consent popup: accepted\n";
    popup->_acceptButton->Press();
}

bool ScriptedPlayer::WantsToHold(const GameplayController& controller) {
    if (!controller.Conveyour || !controller.Valve) {
        return false;
    }
    const float nozzle = controller.Valve->SpawnPos().x;
    bool dessertUnder = false;
    for (const Engine::Ref<Shape>& shape : controller.Conveyour->Shapes()) {
        float minX = 0.0f;
        float maxX = 0.0f;
        if (!shape || !XRange(*shape, minX, maxX)) {
            continue;
        }
        if (shape->GetSelfType() == Shape::Type::Obstacle) {
            if (minX < nozzle + kObstacleLookAhead && maxX > nozzle - kObstacleLookBehind) {
                return false;
            }
        } else if (shape->GetSelfType() == Shape::Type::Shape && minX <= nozzle + kDessertLead &&
                   maxX >= nozzle + kDessertLag) {
            dessertUnder = true;
        }
    }
    return dessertUnder;
}

void ScriptedPlayer::SetHolding(GameplayRoomUI& hud, bool hold) {
    if (hold == holding_) {
        return;
    }
    holding_ = hold;
    Engine::PointerEventData data;
    data.position = kFinger;
    data.pressPosition = kFinger;
    if (hold) {
        Engine::Input::PressPointer(kFinger);
        if (hud._backgroundButton) {
            hud._backgroundButton->OnPointerDown(data);
        }
    } else {
        Engine::Input::ReleasePointer();
        if (hud._backgroundButton) {
            hud._backgroundButton->OnPointerUp(data);
        }
    }
}

void ScriptedPlayer::PollLevel() {
    GameplayRoomUI* hud = GameplayRoomUI::Current();
    GameplayController* controller = GameplayRoomUI::Controller();
    if (hud == nullptr || controller == nullptr || !hud->_backgroundButton ||
        !hud->_backgroundButton->gameObject().activeInHierarchy()) {
        levelId_ = 0;
        holding_ = false;
        return;
    }
    if (levelId_ != controller->GetInstanceID()) {
        // A new level: the finger starts lifted.
        levelId_ = controller->GetInstanceID();
        holding_ = false;
        tapFrames_ = 0;
    }
    if (player_ == LevelPlayer::Idle || !GameplayController::IsGameplayActive() || controller->Summary()) {
        SetHolding(*hud, false);
        return;
    }
    if (!controller->IsStarted()) {
        // The first press starts the level; the finger comes up again at once.
        if (hud->_holdToRoot && hud->_holdToRoot->gameObject().activeInHierarchy()) {
            out_ << "level: pressed to start\n";
            SetHolding(*hud, true);
            SetHolding(*hud, false);
        }
        return;
    }
    if (player_ == LevelPlayer::Reckless) {
        SetHolding(*hud, true);
        return;
    }
    switch (controller->State()) {
        case State::Process:
        case State::CameraFinishMoving:
        case State::WaitingForValve:
            SetHolding(*hud, WantsToHold(*controller) || controller->State() == State::WaitingForValve);
            break;
        case State::FinishingSupplying:
            SetHolding(*hud, true);
            break;
        case State::PreFinishingAnimation:
            SetHolding(*hud, false);
            break;
        case State::FinishingAnimation:
            // Taps on the jar: down for a few frames, up for a few.
            SetHolding(*hud, (tapFrames_++ % kTapPeriod) < kTapPeriod / 2);
            break;
    }
}

}  // namespace Creamline
