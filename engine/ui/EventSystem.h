#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

class GameObject;

// Turns the primary pointer (engine/runtime/Input.h, touch 0) into UI events. Each frame it casts the pointer
// against the graphics that are raycast targets, topmost first (Canvas gives the order), and delivers to the
// handlers (EventInterfaces.h) on the object hit or its nearest ancestor that has one:
// - press: enter on the object hit and its ancestors, down, and the potential drag of the drag target;
// - while down and moving: enter and exit as the pointer crosses objects; once it moved pixelDragThreshold
//   pixels from the press, begin drag, then drag every frame it moves (a drag taken by another object than
//   the pressed one ends the press: up is sent and no click follows);
// - release: up on the pressed object, click when the release hits the same click handler as the press did,
//   end drag, and exit from everything entered.
// The current event system runs this in its Update; a test can call Process after Input::BeginFrame.
class EventSystem : public Behaviour {
public:
    EventSystem() = default;

    // The first event system enabled on an active object, or none.
    static Ref<EventSystem> current();

    // Pixels the pointer must move from its press before a drag begins.
    int32_t pixelDragThreshold() const { return pixelDragThreshold_; }
    void SetPixelDragThreshold(int32_t value) { pixelDragThreshold_ = value; }

    // Handles the input of the current frame.
    void Process();

    // Every raycast target under the screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;

    // Whether the primary pointer is down over a UI object (for game code that ignores such touches).
    bool IsPointerOverGameObject() const { return IsPointerOverGameObject(0); }
    bool IsPointerOverGameObject(int32_t pointerId) const;

    // The primary pointer's state while it is down (and in the frame it was released).
    const PointerEventData& pointerEventData() const { return pointer_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend void RegisterUiTypes();

    void Press(GameObject* over);
    void Release(GameObject* over);
    void Drag();
    // Sends exit to what the pointer left and enter to what it came into, below their common ancestor.
    void HandlePointerExitAndEnter(GameObject* target);

    int32_t pixelDragThreshold_ = 10;
    PointerEventData pointer_;
    // What the previous press went to, for counting multiple clicks.
    Ref<GameObject> lastPress_;
    bool pointerDown_ = false;
};

}  // namespace Engine
