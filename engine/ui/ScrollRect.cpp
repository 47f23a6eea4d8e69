/*
 * Moves a content rectangle behind a view by dragging, by inertia and by setting a normalized
 * position. GetBounds measures both rectangles in the view's local space, and CalculateOffset
 * turns them into the correction that brings the content back to its limits. Drag handlers place
 * the content directly, while LateUpdate derives a velocity from that movement, uses it after the
 * release, and reports changes. The position and bounds kept from the last report serve both the
 * velocity and the change test.
 */
#include "engine/ui/ScrollRect.h"

#include <array>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

namespace {

// Smaller overshoots count as none, so rounding does not set off a correction.
constexpr float kOffsetEpsilon = 0.001f;

// How far an elastic content follows the pointer past its end: less the further it is pulled.
float RubberDelta(float overStretching, float viewSize) {
    // The result approaches viewSize but stays below it: in a view of 100, a pull of 100 past the
    // end moves the content about 35.5.
    return (1.0f - 1.0f / (Mathf::Abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretching);
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (viewport_) {
        return viewport_.Get();
    }
    return dynamic_cast<RectTransform*>(&transform());
}

// Returns false, leaving `bounds` untouched, when there is no view or content. A turned content is
// represented by the box around its four corners.
bool ScrollRect::GetBounds(Bounds& bounds) const {
    const RectTransform* view = viewRect();
    const RectTransform* content = content_.Get();
    if (view == nullptr || content == nullptr) {
        return false;
    }
    bounds.view = view->rect();
    const std::array<Vector3, 4> corners = content->GetWorldCorners();
    Vector2 min(Mathf::Infinity, Mathf::Infinity);
    Vector2 max(Mathf::NegativeInfinity, Mathf::NegativeInfinity);
    for (const Vector3& corner : corners) {
        const Vector3 local = view->InverseTransformPoint(corner);
        min = Vector2::Min(min, Vector2(local.x, local.y));
        max = Vector2::Max(max, Vector2(local.x, local.y));
    }
    // Content smaller than the view counts as the view's size, grown around the content's pivot.
    Vector2 size = max - min;
    Vector2 center = (min + max) / 2.0f;
    const Vector2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = bounds.view.size()[axis] - size[axis];
        if (excess > 0.0f) {
            // With a view from -100 to 0 and a content from -40 to 0 with pivot 1, the excess is
            // 60 and the center moves from -20 to -50. The content then spans the whole view and
            // needs no correction, so it rests on its pivot's side.
            center[axis] -= excess * (pivot[axis] - 0.5f);
            size[axis] = bounds.view.size()[axis];
        }
    }
    bounds.content = Rect(center - size / 2.0f, size);
    return true;
}

// `delta` is a move not yet made; the result is what must be added to it to leave no gap at an
// edge. It is zero on an axis that does not scroll.
Vector2 ScrollRect::CalculateOffset(const Bounds& bounds, Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) {
        return offset;
    }
    if (horizontal_) {
        // A view from 0 to 100 and a content from 20 to 320 give -20, which closes the gap on the
        // left. GetBounds makes the content at least as large as the view, so there is a gap on
        // one side at most.
        const float minOffset = bounds.view.xMin() - (bounds.content.xMin() + delta.x);
        const float maxOffset = bounds.view.xMax() - (bounds.content.xMax() + delta.x);
        if (minOffset < -kOffsetEpsilon) {
            offset.x = minOffset;
        } else if (maxOffset > kOffsetEpsilon) {
            offset.x = maxOffset;
        }
    }
    if (vertical_) {
        const float minOffset = bounds.view.yMin() - (bounds.content.yMin() + delta.y);
        const float maxOffset = bounds.view.yMax() - (bounds.content.yMax() + delta.y);
        if (maxOffset > kOffsetEpsilon) {
            offset.y = maxOffset;
        } else if (minOffset < -kOffsetEpsilon) {
            offset.y = minOffset;
        }
    }
    return offset;
}

float ScrollRect::NormalizedPosition(int axis) const {
    Bounds bounds;
    if (!GetBounds(bounds)) {
        return 0.0f;
    }
    const float contentSize = bounds.content.size()[axis];
    const float viewSize = bounds.view.size()[axis];
    const float contentMin = bounds.content.min()[axis];
    const float viewMin = bounds.view.min()[axis];
    if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize)) {
        // There is no range to divide by here, so the answer is one end or the other.
        return viewMin > contentMin ? 1.0f : 0.0f;
    }
    // A view of 100 starting at 0 over a content of 300 starting at -50 gives 50 / 200 = 0.25.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = content_.Get();
    if (content == nullptr) {
        return;
    }
    // Other movement types accept values outside 0 to 1; an elastic content is then drawn back by
    // LateUpdate on the axes that scroll.
    if (movementType_ == MovementType::Clamped) {
        value = Mathf::Clamp01(value);
    }
    // The content's size may depend on children changed since the last layout, so it is brought up
    // to date before measuring.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    Bounds bounds;
    if (!GetBounds(bounds)) {
        return;
    }
    const float hidden = bounds.content.size()[axis] - bounds.view.size()[axis];
    // The inverse of NormalizedPosition: 0.25 of a hidden 200 puts the content's minimum edge 50
    // before the view's.
    const float contentMin = bounds.view.min()[axis] - value * hidden;
    Vector2 position = content->anchoredPosition();
    const float target = position[axis] + contentMin - bounds.content.min()[axis];
    if (Mathf::Abs(position[axis] - target) > 0.01f) {
        position[axis] = target;
        content->SetAnchoredPosition(position);
    }
    // Otherwise leftover inertia would carry the content away from the position just set.
    velocity_[axis] = 0.0f;
}

// Requires a content; both callers check for it first. An axis that does not scroll keeps its
// current position.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = content_.Get();
    const Vector2 current = content->anchoredPosition();
    if (!horizontal_) {
        position.x = current.x;
    }
    if (!vertical_) {
        position.y = current.y;
    }
    if (position != current) {
        content->SetAnchoredPosition(position);
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    velocity_ = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    const RectTransform* view = viewRect();
    Vector2 local;
    if (!isActiveAndEnabled() || !content_ || view == nullptr ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position, local)) {
        return;
    }
    // OnDrag measures from this pair and not from the previous event, so corrections at the edges
    // do not add up over a drag.
    pointerStartLocalCursor_ = local;
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    const RectTransform* view = viewRect();
    Vector2 local;
    Bounds bounds;
    if (!dragging_ || !isActiveAndEnabled() || !content_ || view == nullptr ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position, local) ||
        !GetBounds(bounds)) {
        return;
    }
    Vector2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
    // The bounds show the content where it is now, so the move is passed relative to its current
    // position.
    const Vector2 offset = CalculateOffset(bounds, position - content_->anchoredPosition());
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0f) {
                // The full offset put the content exactly at its edge; this lets it out again by
                // the damped part of the pull.
                position[axis] -= RubberDelta(offset[axis], bounds.view.size()[axis]);
            }
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    // The velocity is kept, so LateUpdate can let the content glide on.
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.Get();
    if (content == nullptr) {
        return;
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    Bounds bounds;
    if (!GetBounds(bounds)) {
        return;
    }
    const float deltaTime = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(bounds, Vector2::zero());
    // Unscaled time keeps scrolling alive when the game's time scale is 0. A frame without elapsed
    // time is left out.
    if (!dragging_ && deltaTime > 0.0f && (offset != Vector2::zero() || velocity_ != Vector2::zero())) {
        const Vector2 current = content->anchoredPosition();
        Vector2 position = current;
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType_ == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = velocity_[axis];
                // SmoothDamp updates `speed`, which is carried to the next frame so that the
                // return to the edge stays smooth.
                position[axis] = Mathf::SmoothDamp(current[axis], current[axis] + offset[axis], speed,
                                                   elasticity_, Mathf::Infinity, deltaTime);
                velocity_[axis] = Mathf::Abs(speed) < 1.0f ? 0.0f : speed;
            } else if (inertia_) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.25, a speed of 100 falls to 50 in half a second.
                velocity_[axis] *= std::pow(decelerationRate_, deltaTime);
                if (Mathf::Abs(velocity_[axis]) < 1.0f) {
                    velocity_[axis] = 0.0f;
                }
                position[axis] += velocity_[axis] * deltaTime;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        if (movementType_ == MovementType::Clamped) {
            // A glide that would pass the edge ends on it.
            position += CalculateOffset(bounds, position - current);
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && hasPrevious_ && deltaTime > 0.0f) {
        // previousPosition_ is where the content stood at the end of the last LateUpdate, so
        // hasPrevious_ must be set before it can be used.
        const Vector2 dragVelocity = (content->anchoredPosition() - previousPosition_) / deltaTime;
        // Blending evens out jerky frames: at 0.02 seconds the velocity moves 20% of the way to
        // the latest drag speed.
        velocity_ = Vector2::Lerp(velocity_, dragVelocity, deltaTime * 10.0f);
    }
    // Measured again because the content may have moved above.
    GetBounds(bounds);
    if (!hasPrevious_ || bounds.view != previousBounds_.view || bounds.content != previousBounds_.content ||
        content->anchoredPosition() != previousPosition_) {
        onValueChanged.Invoke(normalizedPosition());
        // What a handler moved counts as seen, so it raises no second event.
        GetBounds(previousBounds_);
        previousPosition_ = content->anchoredPosition();
        hasPrevious_ = true;
    }
}

// A drag cut off here does not resume, and no glide continues, when the component is enabled
// again.
void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2::zero();
}

}  // namespace Engine
