/*
 * Follows one touch from press to release and turns it into handler calls. Process updates the
 * shared pointer_ state, casts a ray for the topmost graphic, and passes the object hit to Press,
 * Release or Drag, which find the receivers through ExecuteEvents. HandlePointerExitAndEnter keeps
 * the chain of hovered objects in step with that hit. Later steps rely on what Press recorded, so
 * a touch is ignored until its Began phase has been seen.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/runtime/Input.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRegistry.h"

namespace Engine {

namespace {

// Presses of the same object closer together than this count as one multiple click.
constexpr float kMultiClickTime = 0.3f;

// Enabled systems in the order they were enabled, which is what decides the current one.
std::vector<Ref<EventSystem>>& EventSystems() {
    static std::vector<Ref<EventSystem>> systems;
    return systems;
}

// The nearest object that holds both, where an object counts as holding itself: for a parent and
// its child it is the parent. Null when either is null or they share no ancestor.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (Transform* up = a != nullptr ? &a->transform() : nullptr; up != nullptr; up = up->parent()) {
        for (Transform* other = b != nullptr ? &b->transform() : nullptr; other != nullptr;
             other = other->parent()) {
            if (up == other) {
                return &up->gameObject();
            }
        }
    }
    return nullptr;
}

}  // namespace

Ref<EventSystem> EventSystem::current() {
    for (const Ref<EventSystem>& system : EventSystems()) {
        // An entry whose system is gone is skipped, and the next one in the list takes over.
        if (system) {
            return system;
        }
    }
    return {};
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) const {
    std::vector<RaycastResult> results;
    const auto drawn = Canvas::GraphicsInDrawingOrder();
    // The canvases list the first drawn first, so walking backwards puts the topmost hit at the
    // front, where Process takes it.
    for (auto graphic = drawn.rbegin(); graphic != drawn.rend(); ++graphic) {
        if (!(*graphic)->raycastTarget() || !(*graphic)->Raycast(screenPosition)) {
            continue;
        }
        RaycastResult result;
        result.gameObject = RefTo(&(*graphic)->gameObject());
        result.graphic = Ref<Graphic>(*graphic);
        result.screenPosition = screenPosition;
        // The canvas can be used unchecked because the drawing order holds just graphics under an
        // enabled canvas.
        result.sortingOrder = (*graphic)->canvas()->sortingCanvas().sortingOrder();
        results.push_back(std::move(result));
    }
    return results;
}

bool EventSystem::IsPointerOverGameObject(int32_t pointerId) const {
    // Cast afresh, so the answer does not depend on whether this frame's Process already ran.
    if (pointerId != 0 || Input::touchCount() == 0) {
        return false;
    }
    const Vector3 position = Input::mousePosition();
    return !RaycastAll(Vector2(position.x, position.y)).empty();
}

void EventSystem::Process() {
    if (Input::touchCount() == 0) {
        return;
    }
    const Touch touch = Input::GetTouch(0);
    const bool pressed = touch.phase == TouchPhase::Began;
    const bool released = touch.phase == TouchPhase::Ended;
    if (!pressed && !pointerDown_) {
        // A touch that began before this event system listened is not its own.
        return;
    }
    pointer_.pointerId = touch.fingerId;
    // The delta needs the old position, so it is worked out before the position is replaced. At a
    // press the old position belongs to an earlier touch, hence zero.
    pointer_.delta = pressed ? Vector2::zero() : touch.position - pointer_.position;
    pointer_.position = touch.position;
    const std::vector<RaycastResult> hits = RaycastAll(pointer_.position);
    pointer_.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    GameObject* over = pointer_.pointerCurrentRaycast.gameObject.Get();
    if (pressed) {
        Press(over);
    }
    if (released) {
        Release(over);
    } else {
        HandlePointerExitAndEnter(over);
        Drag();
    }
}

void EventSystem::Press(GameObject* over) {
    pointerDown_ = true;
    pointer_.eligibleForClick = true;
    pointer_.dragging = false;
    pointer_.useDragThreshold = true;
    pointer_.pressPosition = pointer_.position;
    pointer_.pointerPressRaycast = pointer_.pointerCurrentRaycast;
    // Enter goes out before down, so a handler is hovered by the time it is pressed.
    HandlePointerExitAndEnter(over);

    Ref<GameObject> pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, pointer_, &IPointerDownHandler::OnPointerDown);
    const Ref<GameObject> click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // An object that handles clicks but not down still becomes the pressed one, which gives up and
    // the click count a target.
    if (!pressed) {
        pressed = click;
    }
    const float now = Time::unscaledTime();
    // The time runs from press to press. Presses of one object at 0, 0.2 and 0.4 seconds count 1,
    // 2 and 3, while a gap of 0.3 or more starts again at 1. The check on pressed keeps two
    // presses on nothing from matching as equal empty references.
    const bool again = pressed && pressed == lastPress_ && now - pointer_.clickTime < kMultiClickTime;
    pointer_.clickCount = again ? pointer_.clickCount + 1 : 1;
    pointer_.clickTime = now;

    pointer_.pointerPress = pressed;
    pointer_.rawPointerPress = over != nullptr ? RefTo(over) : Ref<GameObject>();
    pointer_.pointerClick = click;
    // The drag target is chosen by IDragHandler alone; begin, end and potential drag go to that
    // same object and reach it only if it handles them too.
    pointer_.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (pointer_.pointerDrag) {
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            pointer_.pointerDrag, pointer_, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
}

void EventSystem::Release(GameObject* over) {
    // The order is up, click, end drag. pointerPress is empty when a drag took the press over, and
    // then no second up is sent.
    ExecuteEvents::Execute<IPointerUpHandler>(pointer_.pointerPress, pointer_,
                                              &IPointerUpHandler::OnPointerUp);
    const Ref<GameObject> click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // The click handlers are compared, not the objects hit: pressing a button's label and
    // releasing on its icon still clicks the button.
    if (pointer_.eligibleForClick && pointer_.pointerClick && pointer_.pointerClick == click) {
        ExecuteEvents::Execute<IPointerClickHandler>(pointer_.pointerClick, pointer_,
                                                     &IPointerClickHandler::OnPointerClick);
    }
    if (pointer_.pointerDrag && pointer_.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(pointer_.pointerDrag, pointer_, &IEndDragHandler::OnEndDrag);
    }
    pointer_.eligibleForClick = false;
    pointer_.dragging = false;
    // Saved before the reset below, for the next press to compare with. After a drag that took
    // over the press it is empty, so that next press counts as 1.
    lastPress_ = pointer_.pointerPress;
    pointer_.pointerPress.Reset();
    pointer_.rawPointerPress.Reset();
    pointer_.pointerClick.Reset();
    pointer_.pointerDrag.Reset();
    HandlePointerExitAndEnter(nullptr);
    pointerDown_ = false;
}

void EventSystem::Drag() {
    if (!pointer_.pointerDrag || !pointer_.IsPointerMoving()) {
        return;
    }
    if (!pointer_.dragging) {
        const float threshold = static_cast<float>(pixelDragThreshold_);
        // Squared lengths avoid a square root. With a threshold of 10, a move of (6, 7) gives 85
        // against 100 and waits, while (6, 8) gives 100 and begins the drag.
        if (pointer_.useDragThreshold &&
            (pointer_.pressPosition - pointer_.position).sqrMagnitude() < threshold * threshold) {
            return;
        }
        ExecuteEvents::Execute<IBeginDragHandler>(pointer_.pointerDrag, pointer_,
                                                  &IBeginDragHandler::OnBeginDrag);
        // Set after the begin event, so its handlers still see dragging as false; from here on the
        // threshold is not checked again.
        pointer_.dragging = true;
    }
    // When one object takes both press and drag, it keeps the press and can still be clicked at
    // release. Otherwise the reset below makes this branch run once per drag.
    if (pointer_.pointerPress && pointer_.pointerPress != pointer_.pointerDrag) {
        // The drag takes the press over: the pressed object is let go and no click follows.
        ExecuteEvents::Execute<IPointerUpHandler>(pointer_.pointerPress, pointer_,
                                                  &IPointerUpHandler::OnPointerUp);
        pointer_.eligibleForClick = false;
        pointer_.pointerPress.Reset();
        pointer_.rawPointerPress.Reset();
    }
    ExecuteEvents::Execute<IDragHandler>(pointer_.pointerDrag, pointer_, &IDragHandler::OnDrag);
}

void EventSystem::HandlePointerExitAndEnter(GameObject* target) {
    GameObject* entered = pointer_.pointerEnter.Get();
    if (target == nullptr || entered == nullptr) {
        // The list is taken out before the handlers run, so the loop works on a copy that changes
        // to pointer_.hovered cannot disturb.
        const std::vector<Ref<GameObject>> hovered = std::exchange(pointer_.hovered, {});
        for (const Ref<GameObject>& object : hovered) {
            ExecuteEvents::Execute<IPointerExitHandler>(object, pointer_,
                                                        &IPointerExitHandler::OnPointerExit);
        }
        if (target == nullptr) {
            pointer_.pointerEnter.Reset();
            return;
        }
        entered = nullptr;
    }
    if (entered == target) {
        return;
    }
    // Moving from Panel/A/Icon to Panel/B, the common object is Panel: Icon and A get exit, B gets
    // enter, and Panel gets neither. Without a common object both walks go up to their root.
    GameObject* common = CommonRoot(entered, target);
    for (Transform* up = entered != nullptr ? &entered->transform() : nullptr; up != nullptr;
         up = up->parent()) {
        if (common != nullptr && &common->transform() == up) {
            break;
        }
        GameObject& object = up->gameObject();
        ExecuteEvents::Execute<IPointerExitHandler>(&object, pointer_, &IPointerExitHandler::OnPointerExit);
        std::erase_if(pointer_.hovered,
                      [&object](const Ref<GameObject>& entry) { return entry.Get() == &object; });
    }
    // Recorded before the enter events, which then go from the target upwards.
    pointer_.pointerEnter = RefTo(target);
    for (Transform* up = &target->transform(); up != nullptr && &up->gameObject() != common;
         up = up->parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(&up->gameObject(), pointer_,
                                                     &IPointerEnterHandler::OnPointerEnter);
        pointer_.hovered.push_back(RefTo(&up->gameObject()));
    }
}

void EventSystem::OnEnable() {
    EventSystems().push_back(RefTo(this));
}

void EventSystem::OnDisable() {
    // Leaving the list first means this system is no longer current while the exit handlers below
    // run. Entries of destroyed systems are dropped as well.
    std::erase_if(EventSystems(), [this](const Ref<EventSystem>& entry) {
        const auto alive = entry.Lock();
        return !alive || alive.get() == this;
    });
    // This needs the hovered list, so it comes before pointer_ is cleared. The touch in progress
    // gets no up or end drag.
    HandlePointerExitAndEnter(nullptr);
    pointer_ = PointerEventData{};
    lastPress_.Reset();
    pointerDown_ = false;
}

void EventSystem::Update() {
    // With several systems enabled, just one may process the touch, or its events would be
    // delivered once by each.
    if (current().Get() == this) {
        Process();
    }
}

}  // namespace Engine
