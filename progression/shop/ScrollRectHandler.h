#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventInterfaces.h"

// Follows the drags on the shop's scroll view: whether one is under way and how long it has lasted.
class ScrollRectHandler : public Engine::Behaviour,
                          public virtual Engine::IBeginDragHandler,
                          public virtual Engine::IEndDragHandler {
public:
    // Raised with the new value on every change of IsDragging.
    Engine::Event<bool> OnDragStateChanged;

    bool IsDragging() const { return isDragging; }
    void SetIsDragging(bool value);
    // The current or last drag's length in scaled frame time.
    float LastTouchDuration() const { return lastTouchDuration; }

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

protected:
    void Update() override;

private:
    bool isDragging = false;
    float lastTouchDuration = 0.0f;
};
