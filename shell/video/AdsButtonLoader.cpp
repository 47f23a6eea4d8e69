/*
 * Switches an ad button between its normal objects and a turning loader image. SetLoaderState
 * ignores a repeated state, then starts or pauses the shared tween and flips the listed objects
 * the opposite way.
 */
#include "shell/video/AdsButtonLoader.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"

void AdsButtonLoader::Awake() {
    if (loaderImage) {
        loaderImage->gameObject().SetActive(false);
    }
}

const std::shared_ptr<Engine::Tween>& AdsButtonLoader::RotationTween() {
    if (!rotationTween && loaderImage) {
        // FastBeyond360 keeps the full turn, which a shortest-path rotation would reduce to
        // nothing. A loop count of -1 repeats for ever, and linear easing avoids a change of speed
        // between turns.
        rotationTween = Engine::DOLocalRotate(loaderImage->transform(), {0.0f, 0.0f, -360.0f},
                                              rotationDuration, Engine::RotateMode::FastBeyond360)
                            ->SetRelative()
                            ->SetLoops(-1)
                            ->SetEase(Engine::Ease::Linear);
    }
    return rotationTween;
}

void AdsButtonLoader::SetLoaderState(bool enabled) {
    if (enabled == isEnabled) {
        return;
    }
    isEnabled = enabled;
    if (!loaderImage) {
        Engine::Log::Warning("AdsButtonLoader on " + gameObject().name() + " has no loader image");
    } else if (enabled) {
        loaderImage->gameObject().SetActive(true);
        RotationTween()->Play();
    } else {
        RotationTween()->Pause();
        loaderImage->gameObject().SetActive(false);
    }
    // Runs even without a loader image, so these objects still follow the state.
    for (const Engine::Ref<Engine::Transform>& object : objectsToDisable) {
        if (object) {
            object->gameObject().SetActive(!enabled);
        }
    }
}
