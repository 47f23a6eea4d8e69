#pragma once

#include <memory>

#include "engine/core/Action.h"
#include "engine/math/Vector3.h"
#include "engine/resources/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

// The bounce of a counter: its transform scales up to `factor` times `baseScale` and back, in two yoyo
// loops of half the duration each, eased by the curve. The tween targets `owner`. The end of the first
// loop is the top of the bounce and runs onPeak; a bounce cut short (completed by a later change, or by
// the owner's destruction) runs onPeak at its completion instead, so each change's peak runs exactly once.
// With killRunning, the owner's running tweens are completed and killed first.
std::shared_ptr<Engine::Tween> CounterBounce(Engine::Behaviour& owner, Engine::Transform& scaled,
                                             Engine::Vector3 baseScale, float factor, float duration,
                                             const Engine::AnimationCurve& curve, Engine::Action<> onPeak,
                                             Engine::Action<> onComplete, bool killRunning);

// The keys progress bounces one icon: no tween is killed first, the end of the first loop runs onPeak
// and the end of the second onComplete; a cut-short bounce runs only onPeak, at its completion.
std::shared_ptr<Engine::Tween> IconBounce(Engine::Behaviour& owner, Engine::Transform& scaled,
                                          Engine::Vector3 baseScale, float factor, float duration,
                                          const Engine::AnimationCurve& curve, Engine::Action<> onPeak,
                                          Engine::Action<> onComplete);

// A light haptic impact when the vibration switch is on: every reward landing gives one.
void RewardLandingHaptic();
