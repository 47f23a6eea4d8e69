#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventInterfaces.h"

namespace Engine {

// A view that the pointer drags its content across. The content is a child rectangle of the viewport (the
// view's own rectangle when none is set) that moves by its anchoredPosition. After a drag the content glides
// on with inertia, slowing by decelerationRate per second; beyond the content's ends it is held (Clamped),
// springs back over `elasticity` seconds (Elastic), or goes anywhere (Unrestricted). The normalized position
// is 0 at the content's left (bottom) end and 1 at its right (top) end; content smaller than the viewport
// counts as the viewport's size. Movement is computed in LateUpdate on the unscaled clock, and onValueChanged
// is raised there whenever the content or either rectangle moved.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    ScrollRect() = default;

    const Ref<RectTransform>& content() const { return content_; }
    void SetContent(Ref<RectTransform> value) { content_ = std::move(value); }
    const Ref<RectTransform>& viewport() const { return viewport_; }
    void SetViewport(Ref<RectTransform> value) { viewport_ = std::move(value); }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool value) { horizontal_ = value; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool value) { vertical_ = value; }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType value) { movementType_ = value; }
    float elasticity() const { return elasticity_; }
    void SetElasticity(float value) { elasticity_ = value; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool value) { inertia_ = value; }
    // The fraction of the velocity kept after one second of gliding.
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float value) { decelerationRate_ = value; }

    // Layout units per second.
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 value) { velocity_ = value; }
    void StopMovement() { velocity_ = Vector2::zero(); }

    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    // Moves the content to the position along the axis (0 horizontal, 1 vertical) and stops its movement
    // there. Clamped movement keeps the value in 0..1; the others let it out, and Elastic pulls it back.
    void SetNormalizedPosition(float value, int axis);

    // The viewport, or this object's rectangle.
    RectTransform* viewRect() const;
    // True while the pointer drags the content.
    bool dragging() const { return dragging_; }

    Event<Vector2> onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    friend void RegisterUiTypes();

    struct Bounds {
        Rect view;
        Rect content;
    };

    // The viewport's and the content's rectangles in the viewport's space; false without content or view.
    bool GetBounds(Bounds& bounds) const;
    // How far the content must move for its ends to be inside the view, after moving it by delta.
    Vector2 CalculateOffset(const Bounds& bounds, Vector2 delta) const;
    float NormalizedPosition(int axis) const;
    // Moves the content, on the axes that scroll.
    void SetContentAnchoredPosition(Vector2 position);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocalCursor_;
    Vector2 contentStartPosition_;
    // What the last LateUpdate saw, to tell whether anything moved since.
    bool hasPrevious_ = false;
    Bounds previousBounds_;
    Vector2 previousPosition_;
};

}  // namespace Engine
