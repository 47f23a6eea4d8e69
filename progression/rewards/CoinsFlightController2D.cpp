/*
 * Computes coin positions from elapsed time instead of using tweens. Play fills two parallel
 * lists, clones and their velocities, stamps the start time and activates the object; Update then
 * repositions the coins until the curve's last key is reached. At that point the object is hidden,
 * the clones are destroyed and the callback runs. A Play during a flight replaces the coins and
 * the callback of the earlier one.
 */
#include "progression/rewards/CoinsFlightController2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/resources/Instantiate.h"
#include "engine/scene/Objects.h"

namespace {

// A uniformly random point on the unit sphere.
Engine::Vector3 OnUnitSphere() {
    // Draws again when the point lies within 0.0001 of the centre, where the length is too small
    // to give a usable direction.
    for (;;) {
        const Engine::RandomPoint3 point = Engine::Random::insideUnitSphere();
        const Engine::Vector3 v{point.x, point.y, point.z};
        if (v.magnitude() > 1e-4f) {
            return v.normalized();
        }
    }
}

}  // namespace

void CoinsFlightController2D::Awake() {
    if (coinOriginal) {
        coinOriginal->SetActive(false);
    }
    maxLifetime = flightCurve.LastKeyTime();
}

void CoinsFlightController2D::Play(const Engine::Ref<Engine::Transform>& startTransform,
                                   const Engine::Ref<Engine::Transform>& targetTransform, int32_t coinsCount,
                                   Engine::Action<> finished) {
    onFinished = std::move(finished);
    DestroyCoins();
    targetPosition = targetTransform ? targetTransform->localPosition() : Engine::Vector3::zero();
    for (int32_t i = 0; coinOriginal && startTransform && i < coinsCount; ++i) {
        Engine::Ref<Engine::GameObject> coin = Engine::Instantiate(coinOriginal, startTransform.Get());
        if (!coin) {
            continue;
        }
        Engine::Transform& transform = coin->transform();
        transform.SetLocalPosition(Engine::Vector3::zero());
        transform.SetLocalScale(Engine::Vector3::one());
        transform.SetLocalRotation(Engine::Quaternion::identity());
        coin->SetActive(true);
        coins.push_back(Engine::RefTo(&transform));
        const Engine::Vector3 direction = OnUnitSphere();
        // Dropping z flattens the burst, so speeds in the plane range from 0 to initialBoomSpeed:
        // a direction of (0.6, 0, 0.8) at speed 10 moves at 6.
        coinVectors.push_back({initialBoomSpeed * direction.x, initialBoomSpeed * direction.y, 0.0f});
    }
    startTime = Engine::Clock::UtcNow();
    inProgress = true;
    gameObject().SetActive(true);
    // Places the coins at once instead of leaving them for the next Update.
    UpdateSelf();
}

void CoinsFlightController2D::DestroyCoins() {
    for (const Engine::Ref<Engine::Transform>& coin : coins) {
        if (coin) {
            Engine::Destroy(coin->gameObject());
        }
    }
    coins.clear();
    coinVectors.clear();
}

void CoinsFlightController2D::Update() {
    if (inProgress) {
        UpdateSelf();
    }
}

void CoinsFlightController2D::UpdateSelf() {
    const float t = static_cast<float>((Engine::Clock::UtcNow() - startTime).TotalSeconds());
    const float k = std::clamp(flightCurve.Evaluate(t), 0.0f, 1.0f);
    for (size_t i = 0; i < coins.size() && i < coinVectors.size(); ++i) {
        if (coins[i]) {
            const Engine::Vector3 free = coinVectors[i] * t;
            // Blends from free flight to the target. With free x at 100, target x at 300 and k at
            // 0.25 the coin is at 150; at k = 1 it sits exactly on the target. Clamping k stops a
            // curve above 1 from carrying coins past it.
            coins[i]->SetLocalPosition(free + (targetPosition - free) * k);
        }
    }
    if (t >= maxLifetime) {
        gameObject().SetActive(false);
        DestroyCoins();
        // The callback may call Play, which assigns onFinished, so a copy is run. Cleaning up
        // first also keeps coins of such a new flight from being destroyed here.
        const Engine::Action<> finished = onFinished;
        finished();
    }
}
