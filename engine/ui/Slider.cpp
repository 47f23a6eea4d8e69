/*
 * Keeps a number within its limits and converts between it and a place along one axis. Pointer
 * input goes from UpdateDrag through SetNormalizedValue and SetValue to Set, which clamps, redraws
 * and notifies. UpdateVisuals goes the other way, turning the value into anchors for the fill and
 * the handle.
 */
#include "engine/ui/Slider.h"

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

void Slider::SetMinValue(float value) {
    minValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
    // Needed even when Set returned early, because the fraction depends on the limits too: a value
    // of 5 in 0..10 sits at 0.5, and raising the maximum to 20 moves it to 0.25 with the value
    // unchanged.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction value) {
    direction_ = value;
    UpdateVisuals();
}

void Slider::SetFillRect(Ref<RectTransform> value) {
    fillRect_ = std::move(value);
    UpdateVisuals();
}

void Slider::SetHandleRect(Ref<RectTransform> value) {
    handleRect_ = std::move(value);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    return Mathf::Approximately(minValue_, maxValue_) ? 0.0f
                                                      : Mathf::InverseLerp(minValue_, maxValue_, value_);
}

// The interpolated value still passes through ClampValue: with whole numbers in 0..3, 0.4 gives
// 1.2 and is stored as 1.
void Slider::SetNormalizedValue(float value) {
    SetValue(Mathf::Lerp(minValue_, maxValue_, value));
}

float Slider::ClampValue(float value) const {
    float clamped = Mathf::Clamp(value, Mathf::Min(minValue_, maxValue_), Mathf::Max(minValue_, maxValue_));
    return wholeNumbers_ ? Mathf::Round(clamped) : clamped;
}

void Slider::Set(float value, bool sendCallback) {
    const float next = ClampValue(value);
    // Compares after clamping, so dragging on past an end raises no further events.
    if (next == value_) {
        return;
    }
    value_ = next;
    // The value and the visuals are updated before the event, so a listener that reads the slider
    // sees the new state.
    UpdateVisuals();
    if (sendCallback) {
        onValueChanged.Invoke(value_);
    }
}

// The fraction is measured from the low end of the axis, so a reversed slider at 0.25 uses 0.75:
// its fill spans 0.75 to 1 and its handle sits at 0.75. On the other axis both keep the full 0 to
// 1 span.
void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float fraction = Reversed() ? 1.0f - normalizedValue() : normalizedValue();
    if (RectTransform* fill = fillRect_.Get()) {
        Vector2 anchorMin = Vector2::zero();
        Vector2 anchorMax = Vector2::one();
        (Reversed() ? anchorMin : anchorMax)[axis] = fraction;
        fill->SetAnchorMin(anchorMin);
        fill->SetAnchorMax(anchorMax);
    }
    if (RectTransform* handle = handleRect_.Get()) {
        Vector2 anchorMin = Vector2::zero();
        Vector2 anchorMax = Vector2::one();
        anchorMin[axis] = fraction;
        anchorMax[axis] = fraction;
        handle->SetAnchorMin(anchorMin);
        handle->SetAnchorMax(anchorMax);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    const RectTransform* handle = handleRect_.Get();
    const RectTransform* fill = fillRect_.Get();
    // Anchors are relative to the parent, so the pointer is measured in the handle's parent, or
    // else the fill's, to land where UpdateVisuals will place them. The slider's own rectangle
    // serves only when neither has a parent.
    const Transform* container = handle != nullptr ? handle->parent()
                                 : fill != nullptr ? fill->parent()
                                                   : nullptr;
    const auto* area = container != nullptr ? dynamic_cast<const RectTransform*>(container)
                                            : dynamic_cast<const RectTransform*>(&transform());
    Vector2 local;
    if (area == nullptr ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position, local)) {
        return;
    }
    const int axis = Axis();
    const Rect rect = area->rect();
    if (rect.size()[axis] <= 0.0f) {
        return;
    }
    // For a rectangle starting at -100 and 200 wide, a local position of 50 gives 0.75, or 0.25
    // once reversed. Points beyond the ends count as the ends.
    const float along = Mathf::Clamp01((local[axis] - rect.position()[axis]) / rect.size()[axis]);
    SetNormalizedValue(Reversed() ? 1.0f - along : along);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsActive() && IsInteractable()) {
        UpdateDrag(eventData);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    // The value follows the pointer from its first pixel of movement.
    eventData.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsActive() && IsInteractable()) {
        UpdateDrag(eventData);
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Clamped directly rather than through Set, so enabling the slider raises no onValueChanged.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

}  // namespace Engine
