/*
 * Builds tweens that move, turn, scale and resize transforms. A shortcut picks a getter and setter
 * pair and hands it to TweenShortcuts, which makes the transform the tween's target and lets both
 * run only while it lives. Whole vectors go through Property, angles through Rotation, and single
 * axes through AxisTween, which presents one component of a vector as a float property.
 */
#include "engine/tween/TweenShortcuts.h"

namespace Engine {

namespace {

// One axis of a vector property; the other axes are read back at each step, so other code may move them.
template <class T, class V>
std::shared_ptr<Tweener> AxisTween(T& target, V (T::*getter)() const, void (T::*setter)(V), int axis,
                                   float endValue, float duration) {
    // The lambdas outlive this call, so they hold the member pointers and the axis by value and
    // receive the owner anew each time. The float endValue makes Property tween one number,
    // whatever V is.
    return TweenShortcuts::Property(
        target, [getter, axis](T& owner) { return (owner.*getter)()[axis]; },
        [getter, setter, axis](T& owner, float value) {
            // With a position of (1, 2, 3), axis 1 and value 5, the setter gets (1, 5, 3). Tweens
            // on different axes of one property can therefore run side by side.
            V vector = (owner.*getter)();
            vector[axis] = value;
            (owner.*setter)(vector);
        },
        endValue, duration);
}

}  // namespace

// Writes all three axes at each step, so a change other code makes to any of them while it plays
// is overwritten; the single-axis shortcuts leave the others free.
std::shared_ptr<Tweener> DOMove(Transform& transform, Vector3 endValue, float duration) {
    return TweenShortcuts::Property(transform, &Transform::position, &Transform::SetPosition, endValue,
                                    duration);
}

// The axis is that of the world, so under a rotated parent more than one local coordinate may
// change.
std::shared_ptr<Tweener> DOMoveX(Transform& transform, float endValue, float duration) {
    return AxisTween(transform, &Transform::position, &Transform::SetPosition, 0, endValue, duration);
}

std::shared_ptr<Tweener> DOMoveY(Transform& transform, float endValue, float duration) {
    return AxisTween(transform, &Transform::position, &Transform::SetPosition, 1, endValue, duration);
}

std::shared_ptr<Tweener> DOMoveZ(Transform& transform, float endValue, float duration) {
    return AxisTween(transform, &Transform::position, &Transform::SetPosition, 2, endValue, duration);
}

// Works in the parent's space: a parent that moves meanwhile carries the object along, while
// DOMove keeps to a path in the world.
std::shared_ptr<Tweener> DOLocalMove(Transform& transform, Vector3 endValue, float duration) {
    return TweenShortcuts::Property(transform, &Transform::localPosition, &Transform::SetLocalPosition,
                                    endValue, duration);
}

std::shared_ptr<Tweener> DOLocalMoveX(Transform& transform, float endValue, float duration) {
    return AxisTween(transform, &Transform::localPosition, &Transform::SetLocalPosition, 0, endValue,
                     duration);
}

std::shared_ptr<Tweener> DOLocalMoveY(Transform& transform, float endValue, float duration) {
    return AxisTween(transform, &Transform::localPosition, &Transform::SetLocalPosition, 1, endValue,
                     duration);
}

std::shared_ptr<Tweener> DOLocalMoveZ(Transform& transform, float endValue, float duration) {
    return AxisTween(transform, &Transform::localPosition, &Transform::SetLocalPosition, 2, endValue,
                     duration);
}

std::shared_ptr<Tweener> DOScale(Transform& transform, Vector3 endValue, float duration) {
    return TweenShortcuts::Property(transform, &Transform::localScale, &Transform::SetLocalScale, endValue,
                                    duration);
}

std::shared_ptr<Tweener> DOScale(Transform& transform, float endValue, float duration) {
    // Only the end is uniform. From (1, 3, 1) to 2, the axes run 1 to 2, 3 to 2 and 1 to 2, so the
    // proportions change on the way.
    return DOScale(transform, Vector3(endValue, endValue, endValue), duration);
}

std::shared_ptr<Tweener> DORotate(Transform& transform, Vector3 endValue, float duration, RotateMode mode) {
    // Rotation rather than Property, so that mode counts: from 350 to 10 degrees, Fast turns 20
    // degrees onward, where plain numbers would run back through 340.
    return TweenShortcuts::Rotation(transform, &Transform::eulerAngles, &Transform::SetEulerAngles, endValue,
                                    duration, mode);
}

std::shared_ptr<Tweener> DOLocalRotate(Transform& transform, Vector3 endValue, float duration,
                                       RotateMode mode) {
    return TweenShortcuts::Rotation(transform, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles,
                                    endValue, duration, mode);
}

std::shared_ptr<Tweener> DOAnchorPos(RectTransform& transform, Vector2 endValue, float duration) {
    return TweenShortcuts::Property(transform, &RectTransform::anchoredPosition,
                                    &RectTransform::SetAnchoredPosition, endValue, duration);
}

// V is Vector2 here, so only axes 0 and 1 exist.
std::shared_ptr<Tweener> DOAnchorPosX(RectTransform& transform, float endValue, float duration) {
    return AxisTween(transform, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, 0,
                     endValue, duration);
}

std::shared_ptr<Tweener> DOAnchorPosY(RectTransform& transform, float endValue, float duration) {
    return AxisTween(transform, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, 1,
                     endValue, duration);
}

std::shared_ptr<Tweener> DOSizeDelta(RectTransform& transform, Vector2 endValue, float duration) {
    return TweenShortcuts::Property(transform, &RectTransform::sizeDelta, &RectTransform::SetSizeDelta,
                                    endValue, duration);
}

}  // namespace Engine
