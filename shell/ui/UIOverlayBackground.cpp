/*
 * Fades a colour toward a target over successive frames and calls a hook that subclasses override
 * whenever the colour changes. SetTarget stores the goal and clears the reached flag; Update then
 * passes each frame's time to UpdateSelf, which steps the colour and, on arrival, sets the flag
 * and runs the stored action.
 */
#include "shell/ui/UIOverlayBackground.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Time.h"
#include "engine/scene/Objects.h"
#include "shell/ui/CameraDepth.h"
#include "shell/ui/UIConfig.h"

void UIOverlayBackground::Awake() {
    OnAwake();
    Engine::DontDestroyOnLoad(gameObject());
    if (ownImage) {
        ownImage->SetColor(currentColor);
    }
    ApplyCameraDepth(*this, ownCamera, UIConfig::Current().OverlayCameraDepth());
}

void UIOverlayBackground::Update() {
    UpdateSelf(Engine::Time::deltaTime());
}

void UIOverlayBackground::OnAwake() {
    currentColor = Engine::Color::clear();
    OnColorChanged();
}

void UIOverlayBackground::SetCurrentColor(Engine::Color value) {
    currentColor = value;
    OnColorChanged();
}

void UIOverlayBackground::SetTarget(Engine::Color color, bool raycastable, bool immediately,
                                    Engine::Action<> onReachedAction) {
    onReached = std::move(onReachedAction);
    targetColor = color;
    if (ownImage) {
        ownImage->SetRaycastTarget(raycastable);
    }
    isTargetReached = false;
    if (immediately) {
        currentColor = targetColor;
        OnColorChanged();
    }
}

void UIOverlayBackground::UpdateSelf(float deltaTime) {
    if (isTargetReached) {
        return;
    }
    float distance = 0.0f;
    for (int channel = 0; channel < 4; ++channel) {
        distance = std::max(distance, std::abs(targetColor[channel] - currentColor[channel]));
    }
    // The largest channel gap sets the pace and the other channels move in proportion. With speed
    // 2, a step of 0.1 s and a gap of 0.5, t is 0.4. A zero gap gives 1, which avoids dividing by
    // zero and still reports the target.
    const float t =
        distance == 0.0f ? 1.0f : UIConfig::Current().OverlayChangingSpeed() * deltaTime / distance;
    // Reached means exactly the target, whatever the rounding of the last step.
    currentColor = t >= 1.0f ? targetColor : Engine::Color::Lerp(currentColor, targetColor, t);
    OnColorChanged();
    if (t >= 1.0f) {
        isTargetReached = true;
        if (onReached) {
            onReached();
        }
    }
}

void UIOverlayColorized::OnColorChanged() {
    if (ownImage) {
        ownImage->SetColor(currentColor);
    }
}
