/*
 * Turns the drag callbacks into a flag with a change event, and sums frame time while the flag is
 * set.
 */
#include "progression/shop/ScrollRectHandler.h"

#include "engine/runtime/Time.h"

void ScrollRectHandler::SetIsDragging(bool value) {
    if (value == isDragging) {
        return;
    }
    isDragging = value;
    OnDragStateChanged.Invoke(value);
}

void ScrollRectHandler::OnBeginDrag(Engine::PointerEventData&) {
    SetIsDragging(true);
    lastTouchDuration = 0.0f;
}

void ScrollRectHandler::OnEndDrag(Engine::PointerEventData&) {
    // The duration is kept, so it stays readable until the next drag begins.
    SetIsDragging(false);
}

void ScrollRectHandler::Update() {
    if (isDragging) {
        lastTouchDuration += Engine::Time::deltaTime();
    }
}
