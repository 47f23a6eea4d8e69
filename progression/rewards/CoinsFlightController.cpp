/*
 * Clones a coin template under the target root, moves the copies out to random offsets and back to
 * the root's origin, then destroys them and calls back. One call creates the copies first and then
 * a single sequence that drives them. The completion handler holds the list of copies, so
 * concurrent flights share just the component, which is the target of their tweens and lets
 * destruction finish them together.
 */
#include "progression/rewards/CoinsFlightController.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Instantiate.h"
#include "engine/scene/Objects.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

void CoinsFlightController::ProcessCoinsAnimation(const Engine::Ref<Engine::Transform>& startTransform,
                                                  Engine::Action<> onFinished) {
    if (!targetRoot || !coinTemplate || !startTransform) {
        Engine::Log::Warning("CoinsFlightController: a flight needs a target root, a coin template and a start");
        // Calling back here as well keeps a caller that waits for the flight from stalling when
        // nothing can fly.
        onFinished();
        return;
    }
    auto coins = std::make_shared<std::vector<Engine::Ref<Engine::GameObject>>>();
    for (int32_t i = 0; i < flyingCoinsCount; ++i) {
        Engine::Ref<Engine::GameObject> coin = Engine::Instantiate(coinTemplate, targetRoot.Get());
        if (!coin) {
            continue;
        }
        coin->SetName("Coin" + std::to_string(i));
        Engine::Transform& transform = coin->transform();
        // The copy is already a child of the root, so its start is set in world space; the local z
        // is then zeroed to keep the whole flight in the root's plane.
        transform.SetPosition(startTransform->position());
        Engine::Vector3 local = transform.localPosition();
        local.z = 0.0f;
        transform.SetLocalPosition(local);
        transform.SetLocalScale(Engine::Vector3::zero());
        coins->push_back(coin);
    }

    auto sequence = Engine::Sequence::Create();
    for (const Engine::Ref<Engine::GameObject>& coin : *coins) {
        Engine::Transform& transform = coin->transform();
        const float dx = Engine::Random::Range(-movementRandomSide, movementRandomSide);
        const float dy = Engine::Random::Range(-movementRandomSide, movementRandomSide);
        const Engine::Vector3 local = transform.localPosition();
        sequence->Insert(0.0f, Engine::DOScale(transform, 1.0f, scaleTime)->SetTarget(*this));
        sequence->Insert(0.0f, Engine::DOLocalMove(transform, {local.x + dx, local.y + dy, local.z}, flightOutTime)
                                   ->SetEase(flightOutCure)
                                   ->SetTarget(*this));
        // Starts at the moment the outward move ends, so the two moves never drive one copy
        // together. With 0.3 s out and 0.5 s back the copies arrive at 0.8 s, which is what
        // AnimationTime returns.
        sequence->Insert(flightOutTime, Engine::DOLocalMove(transform, Engine::Vector3::zero(), flightTime)
                                            ->SetEase(flightCurve)
                                            ->SetTarget(*this));
    }
    sequence->SetTarget(*this);
    sequence->SetAutoKill(true);
    // Capturing the shared list keeps it alive after this method returns; the null check covers
    // copies already destroyed, for instance along with their parent.
    sequence->OnComplete([coins, onFinished = std::move(onFinished)] {
        for (const Engine::Ref<Engine::GameObject>& coin : *coins) {
            if (coin) {
                Engine::Destroy(coin);
            }
        }
        coins->clear();
        onFinished();
    });
}

void CoinsFlightController::OnDestroy() {
    // Passing true completes the running flights instead of dropping them, so their copies are
    // removed and their callbacks still run.
    Engine::Tweens::Kill(*this, true);
}
