/*
 * Keeps the bucks and stars labels in step with the inventory. Each counter listens to its
 * inventory event while enabled; a loss refreshes the label at once, while a gain can first play a
 * coin flight or a bounce. The event's amount only picks the path, and the number shown is reread
 * from the inventory. On an animated gain the event's callback travels with the animation and runs
 * at its end or peak, so whoever waits for it continues at that moment.
 */
#include "progression/rewards/CurrencyCounters.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "progression/rewards/CounterBounce.h"
#include "shell/env/Env.h"
#include "shell/inventory/CounterHandOff.h"
#include "shell/inventory/Inventory.h"

Inventory* CurrentInventory() {
    const std::shared_ptr<Env>& env = Env::Instance();
    return env != nullptr ? env->Inventory().get() : nullptr;
}

namespace {

void SetLabel(const Engine::Ref<Engine::Text>& label, int32_t value) {
    if (label) {
        label->SetText(std::to_string(value));
    }
}

// Subscribes `handler` of `self` to the event that `pick` chooses on the current inventory.
template <class Counter, class Pick>
Engine::EventToken Subscribe(Counter& self, Pick pick,
                             void (Counter::*handler)(int32_t, Engine::Ref<Engine::Transform>, Engine::Action<>)) {
    Inventory* inventory = CurrentInventory();
    // Without an inventory the token is empty, which Unsubscribe accepts; the counter then gets no
    // events until it is enabled again.
    if (inventory == nullptr) {
        return {};
    }
    // The handler holds a Ref instead of a raw pointer, so an event that arrives after the counter
    // is gone does nothing.
    return pick(*inventory).Add([counter = Engine::RefTo(&self), handler](
                                    int32_t delta, Engine::Ref<Engine::Transform> root, Engine::Action<> callback) {
        if (Counter* alive = counter.Get()) {
            (alive->*handler)(delta, std::move(root), std::move(callback));
        }
    });
}

template <class Pick>
void Unsubscribe(Engine::EventToken& token, Pick pick) {
    if (Inventory* inventory = CurrentInventory(); inventory != nullptr && token) {
        pick(*inventory).Remove(token);
    }
    // Cleared even when the inventory is gone, so a stale token is not used against a later one.
    token = {};
}

Inventory::CountEvent& BucksEvent(Inventory& inventory) { return inventory.OnBucksCountUpdated; }
Inventory::CountEvent& StarsEvent(Inventory& inventory) { return inventory.OnStarsCountUpdated; }

}  // namespace

void BucksCounterController::UpdateCounter() {
    if (Inventory* inventory = CurrentInventory()) {
        SetLabel(text, inventory->Bucks());
    }
}

std::shared_ptr<Engine::Tween> BucksCounterController::GainAnimation(Engine::Action<> onPeak,
                                                                     Engine::Action<> onComplete) {
    // The final true completes a bounce that is still running, so with two quick gains the first
    // one's peak runs before the second bounce starts.
    return CounterBounce(*this, transform(), transform().localScale(), gainAnimationScale, gainAnimationDuration,
                         gainAnimationCurve, std::move(onPeak), std::move(onComplete), true);
}

void BucksCounterController::Inventory_OnBucksCountUpdated(int32_t amount, Engine::Ref<Engine::Transform> animationRoot,
                                                           Engine::Action<> onCounterUpdated) {
    // Zero is handled like a loss: no animation, and the callback runs before returning.
    if (amount <= 0) {
        UpdateCounter();
        onCounterUpdated();
        return;
    }
    // Take is called only on the paths that run the callback later; the immediate path above
    // leaves it out.
    CounterHandOff::Take(onCounterUpdated);
    const Engine::Ref<BucksCounterController> self = Engine::RefTo(this);
    // The label changes first, then the callback runs. The callback sits outside the check, so it
    // runs even if the counter is gone.
    const Engine::Action<> peak([self, onCounterUpdated] {
        if (self) {
            self->UpdateCounter();
        }
        onCounterUpdated();
    });
    // A flight needs both a start point and a controller; if either is missing, the gain goes
    // straight to the bounce.
    if (animationRoot && flightController) {
        flightController->ProcessCoinsAnimation(animationRoot, [self, peak] {
            if (self) {
                self->GainAnimation(peak, {});
            } else {
                // The counter went away while the coins were in the air: nothing is left to
                // bounce, but the callback is still owed.
                peak();
            }
        });
        return;
    }
    GainAnimation(peak, {});
}

void BucksCounterController::OnEnable() {
    // Refreshed here because changes made while the counter was disabled were not delivered to it.
    UpdateCounter();
    subscription = Subscribe(*this, BucksEvent, &BucksCounterController::Inventory_OnBucksCountUpdated);
}

void BucksCounterController::OnDisable() {
    Unsubscribe(subscription, BucksEvent);
}

void BucksCounterController::OnDestroy() {
    // True completes a running bounce, so a gain's pending callback still runs when the counter is
    // destroyed halfway.
    Engine::Tweens::Kill(*this, true);
}

void StarsCounterController::UpdateCounter() {
    if (Inventory* inventory = CurrentInventory()) {
        SetLabel(text, inventory->Stars());
    }
}

std::shared_ptr<Engine::Tween> StarsCounterController::GainAnimation(Engine::Action<> onPeak,
                                                                     Engine::Action<> onComplete) {
    return CounterBounce(*this, transform(), transform().localScale(), gainAnimationScale, gainAnimationDuration,
                         gainAnimationCurve, std::move(onPeak), std::move(onComplete), true);
}

// The start transform is ignored: stars have no flight, so a gain begins with the bounce.
void StarsCounterController::Inventory_OnStarsCountUpdated(int32_t amount, Engine::Ref<Engine::Transform>,
                                                           Engine::Action<> onCounterUpdated) {
    if (amount <= 0) {
        UpdateCounter();
        onCounterUpdated();
        return;
    }
    CounterHandOff::Take(onCounterUpdated);
    const Engine::Ref<StarsCounterController> self = Engine::RefTo(this);
    GainAnimation(
        [self, onCounterUpdated] {
            if (self) {
                self->UpdateCounter();
            }
            onCounterUpdated();
        },
        {});
}

void StarsCounterController::OnEnable() {
    UpdateCounter();
    subscription = Subscribe(*this, StarsEvent, &StarsCounterController::Inventory_OnStarsCountUpdated);
}

void StarsCounterController::OnDisable() {
    Unsubscribe(subscription, StarsEvent);
}

void StarsCounterController::OnDestroy() {
    Engine::Tweens::Kill(*this, true);
}

void CoinsCounter::UpdateCounter() {
    if (Inventory* inventory = CurrentInventory()) {
        // Remembers the value on display so that OnEnable can skip an unchanged label. Without an
        // inventory both the count and the label stay as they were.
        _count = inventory->Bucks();
        SetLabel(_counter, _count);
    }
}

void CoinsCounter::Inventory_OnBucksCountUpdated(int32_t newCount, Engine::Ref<Engine::Transform> startTransform,
                                                 Engine::Action<> callback) {
    // newCount is tested as a change, not as a total: 0 or less, or a missing start point, just
    // rereads the balance.
    if (newCount <= 0 || !startTransform) {
        UpdateCounter();
        return;
    }
    // A gain with a start point but no controller is logged as an error, and the label is still
    // brought up to date.
    if (!flightController) {
        Engine::Log::Error("CoinsCounter '" + gameObject().name() + "' has no flight controller for a coin gain");
        UpdateCounter();
        return;
    }
    CounterHandOff::Take(callback);
    flightController->ProcessCoinsAnimation(startTransform, [self = Engine::RefTo(this), callback] {
        // Here the callback runs before the label is refreshed, the reverse of the bucks and stars
        // controllers, and it runs even if the counter is gone.
        callback();
        if (self) {
            self->UpdateCounter();
        }
    });
}

void CoinsCounter::Awake() {
    UpdateCounter();
}

void CoinsCounter::OnEnable() {
    subscription = Subscribe(*this, BucksEvent, &CoinsCounter::Inventory_OnBucksCountUpdated);
    // Picks up changes missed while disabled, and leaves the label alone when the balance is the
    // same.
    if (Inventory* inventory = CurrentInventory(); inventory != nullptr && _count != inventory->Bucks()) {
        UpdateCounter();
    }
}

void CoinsCounter::OnDisable() {
    Unsubscribe(subscription, BucksEvent);
}
