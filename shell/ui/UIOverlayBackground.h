#pragma once

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/Image.h"
#include "shell/vorn/BehaviourBase.h"

// The overlay's full-screen background: fades its colour toward a target at the UI config's speed, lets
// the pointer through or blocks it, and reports when the target is reached. Kept across scene loads.
class UIOverlayBackground : public Vorn::BehaviourBase {
public:
    // Starts a fade toward color; onReached runs from the fade step once it is reached, never from here.
    // With immediately the colour is taken at once and the next fade step reports it.
    void SetTarget(Engine::Color color, bool raycastable, bool immediately, Engine::Action<> onReached);

    Engine::Color CurrentColor() const { return currentColor; }
    void SetCurrentColor(Engine::Color value);
    Engine::Color TargetColor() const { return targetColor; }
    void SetTargetColor(Engine::Color value) { targetColor = value; }
    const Engine::Action<>& OnReached() const { return onReached; }
    void SetOnReached(Engine::Action<> value) { onReached = std::move(value); }
    bool IsTargetReached() const { return isTargetReached; }

    Engine::Ref<Engine::Camera> ownCamera;
    Engine::Ref<Engine::Image> ownImage;

protected:
    virtual void OnAwake();
    virtual void OnColorChanged() {}
    // One fade step over deltaTime seconds: every channel reaches the target in the same step.
    virtual void UpdateSelf(float deltaTime);

    void Awake() override;
    void Update() override;

    Engine::Action<> onReached;
    bool isTargetReached = false;
    Engine::Color currentColor = Engine::Color::clear();
    Engine::Color targetColor = Engine::Color::clear();
};

// A background that shows the fading colour on its image.
class UIOverlayColorized : public UIOverlayBackground {
protected:
    void OnColorChanged() override;
};

// A background that keeps its image's colour and follows the requests only in its input blocking and
// its on-reached timing.
class UIOverlayBlured : public UIOverlayBackground {};
