/*
 * Keeps a rectangle's local position in step with its anchors, pivot, size and anchored position.
 * Setters store a value and then run ApplyLayout, which places this transform and recurses into
 * its rect children. A direct write to the local position goes the other way and updates the
 * anchored position.
 */
#include "engine/scene/RectTransform.h"

#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"

namespace Engine {

Rect RectTransform::ParentRect() const {
    const Transform* up = parent();
    if (up == nullptr) {
        return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    }
    if (const auto* rectParent = dynamic_cast<const RectTransform*>(up)) {
        return rectParent->rect();
    }
    return {};
}

// The rect is relative to the pivot. With a parent 800 wide, anchors at 0.25 and 0.75, a size
// delta of 20 and pivot 0.5, the width is 800 * 0.5 + 20 = 420 and x is -210.
Rect RectTransform::rect() const {
    const Vector2 size = Vector2::Scale(ParentRect().size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    const Rect parentRect = ParentRect();
    const Vector2 fraction = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return parentRect.min() + Vector2::Scale(parentRect.size(), fraction);
}

void RectTransform::SetAnchorMin(Vector2 value) {
    anchorMin_ = value;
    ApplyLayout();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    anchorMax_ = value;
    ApplyLayout();
}

void RectTransform::SetPivot(Vector2 value) {
    pivot_ = value;
    ApplyLayout();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    anchoredPosition_ = value;
    // Children depend on this rect's size and pivot, not on its position, so they need no new
    // layout.
    PlaceSelf();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    sizeDelta_ = value;
    ApplyLayout();
}

void RectTransform::SetOffsetMin(Vector2 value) {
    // Must be measured before the fields change. With pivot 0.5, a change of 10 takes 10 off the
    // size and moves the position by 5, which leaves the opposite edge in place.
    const Vector2 change = value - offsetMin();
    sizeDelta_ = sizeDelta_ - change;
    anchoredPosition_ = anchoredPosition_ + Vector2::Scale(change, Vector2::one() - pivot_);
    ApplyLayout();
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 change = value - offsetMax();
    sizeDelta_ = sizeDelta_ + change;
    anchoredPosition_ = anchoredPosition_ + Vector2::Scale(change, pivot_);
    ApplyLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    Vector2 delta = sizeDelta_;
    // Solves rect() for the size delta: for a size of 500 in a parent of 800 with anchors 0.5
    // apart, it is 500 - 400 = 100.
    delta[i] = size - ParentRect().size()[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(delta);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin()), Vector3(r.xMin(), r.yMax()), Vector3(r.xMax(), r.yMax()),
            Vector3(r.xMax(), r.yMin())};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& corner : corners) {
        corner = TransformPoint(corner);
    }
    return corners;
}

void RectTransform::OnAfterDeserialize() {
    // The layout comes last and overwrites the local x and y, so the anchored position decides
    // over a stored local one.
    Transform::OnAfterDeserialize();
    ApplyLayout();
}

void RectTransform::OnLocalPositionWritten() {
    const Vector2 reference = AnchorReference();
    anchoredPosition_ = Vector2(localPosition_.x - reference.x, localPosition_.y - reference.y);
}

void RectTransform::OnParentChanged(bool worldPositionStays) {
    // Either the local position is kept and the anchored one recomputed, or the reverse. Children
    // are laid out both ways, since the new parent can change this rect's size.
    if (worldPositionStays) {
        OnLocalPositionWritten();
        ApplyChildLayouts();
    } else {
        ApplyLayout();
    }
}

// Sets x and y only; the local z stays as it was.
void RectTransform::PlaceSelf() {
    const Vector2 reference = AnchorReference();
    localPosition_.x = reference.x + anchoredPosition_.x;
    localPosition_.y = reference.y + anchoredPosition_.y;
    MarkDirty();
}

void RectTransform::ApplyLayout() {
    PlaceSelf();
    ApplyChildLayouts();
}

void RectTransform::ApplyChildLayouts() {
    if (owner_ == nullptr) {
        return;
    }
    for (const auto& child : owner_->children_) {
        // A child with a plain Transform ends the recursion. Rects below it get a fixed value from
        // ParentRect, so changes here do not affect their layout.
        if (auto* rectChild = dynamic_cast<RectTransform*>(child->transform_)) {
            rectChild->ApplyLayout();
        }
    }
}

}  // namespace Engine
