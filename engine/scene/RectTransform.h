#pragma once

#include <array>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Transform.h"

namespace Engine {

// The transform of a UI object: a rectangle placed relative to its parent's rectangle. The anchors are
// fractions of the parent's rectangle; the pivot is the fraction of this rectangle that sits at
// anchoredPosition from the anchor reference point (the anchors' span interpolated by the pivot). The
// rectangle's size is the anchors' span plus sizeDelta.
//
// The parent's rectangle is the parent RectTransform's rect(); a top-level RectTransform lays itself out
// in the screen, Rect(0, 0, Screen::width(), Screen::height()), and one under a plain Transform in an
// empty rectangle at the parent's origin. anchoredPosition is what the object keeps when its parent's
// rectangle changes; localPosition's x and y follow from it (a screen resize reaches top-level objects at
// the start of the next frame).
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform() = default;

    // Relative to the pivot, in local space.
    Rect rect() const;

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 value);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 value);
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 value);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 value);

    // The lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const {
        return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
    }
    void SetOffsetMax(Vector2 value);

    // Makes the rectangle `size` long along the axis with the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The corners of rect() in local or world space: lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // anchoredPosition and the other layout fields were filled in directly by a file reader.
    void OnAfterDeserialize() override;

protected:
    void OnLocalPositionWritten() override;
    void OnParentChanged(bool worldPositionStays) override;

private:
    friend class Detail::SceneInternals;
    friend void RegisterSceneTypes();

    Rect ParentRect() const;
    // The anchors' span interpolated by the pivot, in the parent's space.
    Vector2 AnchorReference() const;
    // Places localPosition from anchoredPosition.
    void PlaceSelf();
    // PlaceSelf, then the same for the child rectangles, whose parent rectangle may have changed.
    void ApplyLayout();
    void ApplyChildLayouts();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 pivot_{0.5f, 0.5f};
};

}  // namespace Engine
