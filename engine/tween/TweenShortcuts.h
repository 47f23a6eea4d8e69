#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Engine {

// How modules add tween shortcuts for their own components (a fade of a canvas group, the colour of a
// graphic): each builds on these, which tween a property of `target` read by getter(target) and written by
// setter(target, value) (member function pointers or callables). The target becomes the tween's target,
// and the property is read and written only while the target lives.
//
//     std::shared_ptr<Tweener> DOFade(CanvasGroup& group, float endValue, float duration) {
//         return TweenShortcuts::Property(group, &CanvasGroup::alpha, &CanvasGroup::SetAlpha,
//                                         endValue, duration);
//     }
class TweenShortcuts {
public:
    // V is float, Vector2, Vector3 or Color.
    template <class T, class V, class Getter, class Setter>
    static std::shared_ptr<Tweener> Property(T& target, Getter getter, Setter setter, V endValue,
                                             float duration) {
        auto [get, set] = Guarded<V>(target, std::move(getter), std::move(setter));
        return Targeted(Tween::To(std::move(get), std::move(set), endValue, duration), target);
    }

    // The alpha channel of a colour property; the other channels are kept as they are at each step.
    template <class T, class Getter, class Setter>
    static std::shared_ptr<Tweener> Alpha(T& target, Getter getColor, Setter setColor, float endValue,
                                          float duration) {
        return Property(
            target, [getColor](T& owner) { return Color(std::invoke(getColor, owner)).a; },
            [getColor, setColor](T& owner, float alpha) {
                Color color = std::invoke(getColor, owner);
                color.a = alpha;
                std::invoke(setColor, owner, color);
            },
            endValue, duration);
    }

    // Euler angles in degrees (Tween::ToRotation).
    template <class T, class Getter, class Setter>
    static std::shared_ptr<Tweener> Rotation(T& target, Getter getter, Setter setter, Vector3 endValue,
                                             float duration, RotateMode mode) {
        auto [get, set] = Guarded<Vector3>(target, std::move(getter), std::move(setter));
        return Targeted(Tween::ToRotation(std::move(get), std::move(set), endValue, duration, mode), target);
    }

private:
    template <class V, class T, class Getter, class Setter>
    static std::pair<Func<V>, Action<V>> Guarded(T& target, Getter getter, Setter setter) {
        const Ref<T> owner = RefTo(&target);
        Func<V> get([owner, getter] {
            T* alive = owner.Get();
            return alive != nullptr ? V(std::invoke(getter, *alive)) : V{};
        });
        Action<V> set([owner, setter](V value) {
            if (T* alive = owner.Get()) {
                std::invoke(setter, *alive, value);
            }
        });
        return {std::move(get), std::move(set)};
    }

    template <class T>
    static std::shared_ptr<Tweener> Targeted(std::shared_ptr<Tweener> tween, T& target) {
        tween->SetTarget(target);
        return tween;
    }
};

// Shortcuts of transforms; each tween targets the transform.
std::shared_ptr<Tweener> DOMove(Transform& transform, Vector3 endValue, float duration);
std::shared_ptr<Tweener> DOMoveX(Transform& transform, float endValue, float duration);
std::shared_ptr<Tweener> DOMoveY(Transform& transform, float endValue, float duration);
std::shared_ptr<Tweener> DOMoveZ(Transform& transform, float endValue, float duration);
std::shared_ptr<Tweener> DOLocalMove(Transform& transform, Vector3 endValue, float duration);
std::shared_ptr<Tweener> DOLocalMoveX(Transform& transform, float endValue, float duration);
std::shared_ptr<Tweener> DOLocalMoveY(Transform& transform, float endValue, float duration);
std::shared_ptr<Tweener> DOLocalMoveZ(Transform& transform, float endValue, float duration);
std::shared_ptr<Tweener> DOScale(Transform& transform, Vector3 endValue, float duration);
std::shared_ptr<Tweener> DOScale(Transform& transform, float endValue, float duration);
// Euler angles in degrees, of the world or the local rotation.
std::shared_ptr<Tweener> DORotate(Transform& transform, Vector3 endValue, float duration,
                                  RotateMode mode = RotateMode::Fast);
std::shared_ptr<Tweener> DOLocalRotate(Transform& transform, Vector3 endValue, float duration,
                                       RotateMode mode = RotateMode::Fast);

// Shortcuts of rect transforms.
std::shared_ptr<Tweener> DOAnchorPos(RectTransform& transform, Vector2 endValue, float duration);
std::shared_ptr<Tweener> DOAnchorPosX(RectTransform& transform, float endValue, float duration);
std::shared_ptr<Tweener> DOAnchorPosY(RectTransform& transform, float endValue, float duration);
std::shared_ptr<Tweener> DOSizeDelta(RectTransform& transform, Vector2 endValue, float duration);

}  // namespace Engine
