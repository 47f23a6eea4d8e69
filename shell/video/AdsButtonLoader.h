#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "shell/vorn/BehaviourBase.h"

// A spinning loader for ad buttons: while enabled its image turns for ever and the objects it stands in
// for are hidden. Main thread only.
class AdsButtonLoader : public Vorn::BehaviourBase {
public:
    // Shows the spinning loader (hiding objectsToDisable) or hides it (showing them); no change, nothing
    // done.
    void SetLoaderState(bool isEnabled);
    [[nodiscard]] bool IsEnabled() const { return isEnabled; }

    // The endless linear turn of the loader image by -360 degrees over rotationDuration, made on first use.
    // None without a loader image.
    const std::shared_ptr<Engine::Tween>& RotationTween();

    Engine::Ref<Engine::Image> loaderImage;
    std::vector<Engine::Ref<Engine::Transform>> objectsToDisable;
    float rotationDuration = 0.7f;

protected:
    // Hides the loader image.
    void Awake() override;

private:
    std::shared_ptr<Engine::Tween> rotationTween;
    bool isEnabled = false;
};
