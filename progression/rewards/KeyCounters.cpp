/*
 * Shows changes of the key count in two forms, a number label and a row of icons. Both subscribe
 * to the inventory's key event while enabled and read the count from the inventory itself, not
 * from the delta the event carries. A change with a root moves and scales that object at the same
 * time and then bounces the counter or icon; a change without one is shown at once. The flight
 * tweens carry their counter as target, which is how OnDestroy finds them, and the event's
 * callback is handed from step to step until the change is visible.
 */
#include "progression/rewards/KeyCounters.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "gameplay/level/GameplayController.h"
#include "progression/rewards/CounterBounce.h"
#include "progression/rewards/CurrencyCounters.h"
#include "shell/env/Env.h"
#include "shell/inventory/CounterHandOff.h"
#include "shell/inventory/Inventory.h"
#include "shell/rooms/GameplayRoom.h"
#include "shell/rooms/RoomManager.h"

// A gameplay room that exists but is not the current room counts as none, so a flight is never
// aimed through the camera of a level the player is not looking at. FlightMove takes the empty
// result as a sign to leave the key where it is.
Engine::Ref<Engine::Camera> GameplayCamera() {
    const std::shared_ptr<Env>& env = Env::Instance();
    if (env == nullptr || env->Rooms() == nullptr) {
        return {};
    }
    const std::shared_ptr<GameplayRoom> room = env->Rooms()->GameplayRoom();
    if (room == nullptr || env->Rooms()->CurrentRoom() != room) {
        return {};
    }
    const auto controller = Engine::Ref<GameplayController>::Cast(room->Controller());
    return controller ? controller->Camera : Engine::Ref<Engine::Camera>();
}

// Viewport coordinates are the common ground between the two cameras: x and y run from 0 to 1
// across the view and z is the distance from the camera. If the counter sits at (0.5, 0.9) for the
// canvas camera and the key is 12 deep in the level, the result is the level point behind (0.5,
// 0.9, 12). Taking z from the canvas camera instead would change the key's depth during the
// flight.
Engine::Vector3 KeyFlightDestination(const Engine::Camera& canvasCamera, const Engine::Camera& gameplayCamera,
                                     Engine::Vector3 screenWorld, Engine::Vector3 objectWorld) {
    const Engine::Vector3 onScreen = canvasCamera.WorldToViewportPoint(screenWorld);
    const Engine::Vector3 object = gameplayCamera.WorldToViewportPoint(objectWorld);
    return gameplayCamera.ViewportToWorldPoint({onScreen.x, onScreen.y, object.z});
}

namespace {

void SetLabel(const Engine::Ref<Engine::Text>& label, int32_t value) {
    if (label) {
        label->SetText(std::to_string(value));
    }
}

// Works for both controllers because they name their handler alike. The listener holds a reference
// and tests it on each call, so an event that arrives after the counter is gone does nothing.
// Without an inventory the token is empty, which UnsubscribeKeys accepts.
template <class Counter>
Engine::EventToken SubscribeKeys(Counter& self) {
    Inventory* inventory = CurrentInventory();
    if (inventory == nullptr) {
        return {};
    }
    return inventory->OnKeysCountUpdated.Add(
        [counter = Engine::RefTo(&self)](int32_t delta, Engine::Ref<Engine::Transform> root, Engine::Action<> callback) {
            if (Counter* alive = counter.Get()) {
                alive->Inventory_OnKeysCountUpdated(delta, std::move(root), std::move(callback));
            }
        });
}

// The token is cleared even if the inventory is already gone, so a later call cannot try to remove
// it again.
void UnsubscribeKeys(Engine::EventToken& token) {
    if (Inventory* inventory = CurrentInventory(); inventory != nullptr && token) {
        inventory->OnKeysCountUpdated.Remove(token);
    }
    token = {};
}

// The move of a key flight toward the point over `screenTarget`; a flight without either camera stays
// where it is (logged), so its continuation still runs at the end.
std::shared_ptr<Engine::Tween> FlightMove(Engine::Behaviour& owner, const Engine::Ref<Engine::Camera>& canvasCamera,
                                          const Engine::Transform* screenTarget,
                                          const Engine::Ref<Engine::Transform>& objectRoot, float duration,
                                          const Engine::AnimationCurve& curve) {
    // The object root is used unchecked here and in FlightScale; both event handlers test it
    // before they start a flight.
    Engine::Vector3 destination = objectRoot->position();
    const Engine::Ref<Engine::Camera> gameplay = GameplayCamera();
    if (canvasCamera && gameplay && screenTarget != nullptr) {
        destination = KeyFlightDestination(*canvasCamera, *gameplay, screenTarget->position(), objectRoot->position());
    } else {
        Engine::Log::Warning("A key flight needs the canvas camera and the level's camera; the key stays in place");
    }
    return Engine::DOMove(*objectRoot, destination, duration)->SetEase(curve)->SetTarget(owner);
}

// The end scale is relative to the scale at the time of the call: a factor of 0.1 takes a key of
// scale 2 to 0.2, not to 0.1.
std::shared_ptr<Engine::Tween> FlightScale(Engine::Behaviour& owner, const Engine::Ref<Engine::Transform>& objectRoot,
                                           float targetScale, float duration, const Engine::AnimationCurve& curve) {
    return Engine::DOScale(*objectRoot, objectRoot->localScale() * targetScale, duration)
        ->SetEase(curve)
        ->SetTarget(owner);
}

// Both tweens start at 0 and run side by side. The callback hangs on the sequence, so it runs
// once, after the longer of the two, and not once per tween.
void PlayFlight(Engine::Behaviour& owner, const std::shared_ptr<Engine::Tween>& move,
                const std::shared_ptr<Engine::Tween>& scale, Engine::Action<> callback) {
    auto sequence = Engine::Sequence::Create();
    sequence->Insert(0.0f, move);
    sequence->Insert(0.0f, scale);
    sequence->SetTarget(owner);
    sequence->SetAutoKill(true);
    sequence->OnComplete(std::move(callback));
}

}  // namespace

void KeysCounterController::UpdateCounter() {
    if (Inventory* inventory = CurrentInventory()) {
        SetLabel(text, inventory->Keys());
    }
}

std::shared_ptr<Engine::Tween> KeysCounterController::BounceAnimation(Engine::Action<> onPeak,
                                                                      Engine::Action<> onComplete) {
    return CounterBounce(*this, transform(), transform().localScale(), targetBounceScale, bounceDuration, bounceCurve,
                         std::move(onPeak), std::move(onComplete), true);
}

std::shared_ptr<Engine::Tween> KeysCounterController::MoveAnimation(const Engine::Ref<Engine::Transform>& objectRoot) {
    return FlightMove(*this, canvasCamera, &transform(), objectRoot, flyingDuration, flyingMoveCurve);
}

std::shared_ptr<Engine::Tween> KeysCounterController::ScaleAnimation(const Engine::Ref<Engine::Transform>& objectRoot) {
    return FlightScale(*this, objectRoot, targetScale, flyingDuration, flyingScaleCurve);
}

void KeysCounterController::PlayFlyingAnimation(const Engine::Ref<Engine::Transform>& objectRoot,
                                                Engine::Action<> callback) {
    PlayFlight(*this, MoveAnimation(objectRoot), ScaleAnimation(objectRoot), std::move(callback));
}

void KeysCounterController::Inventory_OnKeysCountUpdated(int32_t, Engine::Ref<Engine::Transform> animationRoot,
                                                         Engine::Action<> callback) {
    if (!animationRoot) {
        UpdateCounter();
        callback();
        return;
    }
    // Take comes before the lambdas copy the callback, so the flight and the bounce carry it as
    // Take leaves it.
    CounterHandOff::Take(callback);
    const Engine::Ref<KeysCounterController> self = Engine::RefTo(this);
    PlayFlyingAnimation(animationRoot, [self, callback] {
        // The counter can be destroyed while the key flies. Only the bounce is dropped then; the
        // callback still runs.
        if (!self) {
            callback();
            return;
        }
        self->BounceAnimation(
            [self, callback] {
                // The label changes before the callback runs, so the callback finds the new number
                // on screen. Here too the callback does not depend on the counter being alive.
                if (self) {
                    self->UpdateCounter();
                }
                callback();
            },
            {});
    });
}

// The refresh picks up changes made while the counter was disabled and heard no events.
void KeysCounterController::OnEnable() {
    UpdateCounter();
    subscription = SubscribeKeys(*this);
}

// Only the subscription ends here. A flight under way goes on, so disabling the counter does not
// by itself drop a pending callback.
void KeysCounterController::OnDisable() {
    UnsubscribeKeys(subscription);
}

// Flights animate the picked-up key, not this counter's own transform, so they are ended through
// the target set on them.
void KeysCounterController::OnDestroy() {
    Engine::Tweens::Kill(*this, true);
}

// A count of zero or less is caught before the cast to size_t, where a negative value would become
// a huge index. With 5 icons, 3 keys give keys[2], while 0 or 6 keys give an empty reference.
Engine::Ref<Engine::Transform> KeysProgressController::CurrentKey() const {
    Inventory* inventory = CurrentInventory();
    const int32_t count = inventory != nullptr ? inventory->Keys() : 0;
    if (count <= 0 || static_cast<size_t>(count) > keys.size()) {
        return {};
    }
    return keys[static_cast<size_t>(count - 1)];
}

// With 2 keys and 3 icons, icons 0 and 1 are on and icon 2 is off. A missing inventory counts as
// no keys and hides the whole row; empty slots are skipped.
void KeysProgressController::UpdateProgress() {
    Inventory* inventory = CurrentInventory();
    const int32_t count = inventory != nullptr ? inventory->Keys() : 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i]) {
            keys[i]->gameObject().SetActive(static_cast<int32_t>(i) < count);
        }
    }
}

// The icon is looked up again here, so if the count changed during the flight, the bounce goes to
// the icon that is current now. Without one both actions run at once and the returned pointer is
// empty, so callers must test it before use.
std::shared_ptr<Engine::Tween> KeysProgressController::BounceAnimation(Engine::Action<> onPeak,
                                                                       Engine::Action<> onComplete) {
    const Engine::Ref<Engine::Transform> icon = CurrentKey();
    if (!icon) {
        onPeak();
        onComplete();
        return {};
    }
    return IconBounce(*this, *icon, transform().localScale(), targetBounceScale, bounceDuration, bounceCurve,
                      std::move(onPeak), std::move(onComplete));
}

// Only the icon's position is read, so it may still be inactive. If there is no icon, the null
// target makes FlightMove keep the key in place.
std::shared_ptr<Engine::Tween> KeysProgressController::MoveAnimation(const Engine::Ref<Engine::Transform>& objectRoot) {
    const Engine::Ref<Engine::Transform> icon = CurrentKey();
    return FlightMove(*this, canvasCamera, icon.Get(), objectRoot, flyingDuration, flyingMoveCurve);
}

std::shared_ptr<Engine::Tween> KeysProgressController::ScaleAnimation(const Engine::Ref<Engine::Transform>& objectRoot) {
    return FlightScale(*this, objectRoot, targetScale, flyingDuration, flyingScaleCurve);
}

void KeysProgressController::PlayFlyingAnimation(const Engine::Ref<Engine::Transform>& objectRoot,
                                                 Engine::Action<> callback) {
    PlayFlight(*this, MoveAnimation(objectRoot), ScaleAnimation(objectRoot), std::move(callback));
}

void KeysProgressController::Inventory_OnKeysCountUpdated(int32_t, Engine::Ref<Engine::Transform> animationRoot,
                                                          Engine::Action<> callback) {
    // With no icon to fly to (no keys, or more keys than icons) the change shows at once.
    if (!animationRoot || !CurrentKey()) {
        UpdateProgress();
        callback();
        return;
    }
    CounterHandOff::Take(callback);
    const Engine::Ref<KeysProgressController> self = Engine::RefTo(this);
    PlayFlyingAnimation(animationRoot, [self, callback] {
        if (!self) {
            callback();
            return;
        }
        // The icons are refreshed on landing and before the bounce, so an icon switched on by this
        // change is already visible when it bounces. The callback goes in as the peak action.
        self->UpdateProgress();
        self->BounceAnimation(callback, {});
    });
}

void KeysProgressController::OnEnable() {
    UpdateProgress();
    subscription = SubscribeKeys(*this);
}

void KeysProgressController::OnDisable() {
    UnsubscribeKeys(subscription);
}

void KeysProgressController::OnDestroy() {
    Engine::Tweens::Kill(*this, true);
}
