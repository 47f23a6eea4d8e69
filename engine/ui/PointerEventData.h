#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace Engine {

class GameObject;
class Graphic;

// One hit of a pointer ray cast: the graphic hit and its object, topmost first in a list of hits.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Vector2 screenPosition;
    // The sorting order of the canvas that draws the graphic.
    int32_t sortingOrder = 0;

    bool isValid() const { return static_cast<bool>(gameObject); }
};

// The state of one pointer as the EventSystem tracks it, handed to every handler it calls. Positions are in
// screen pixels.
class PointerEventData {
public:
    // The touch's finger id; the primary pointer is 0.
    int32_t pointerId = 0;
    Vector2 position;
    // Movement since the previous frame.
    Vector2 delta;
    // Where the pointer went down.
    Vector2 pressPosition;

    // The object the pointer is over (the handlers of enter and exit), and every object it entered.
    Ref<GameObject> pointerEnter;
    std::vector<Ref<GameObject>> hovered;
    // The object that took the press (its down handler, or its click handler when it has no down handler),
    // and the object the ray hit at the press.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    // The object whose click handler gets the click if the release hits it too.
    Ref<GameObject> pointerClick;
    // The object that receives the drag events of this press.
    Ref<GameObject> pointerDrag;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    // A click still counts: the pointer went down and no drag took the press over.
    bool eligibleForClick = false;
    bool dragging = false;
    // Whether a drag waits for the pointer to move EventSystem::pixelDragThreshold pixels first.
    bool useDragThreshold = true;
    int32_t clickCount = 0;
    // Unscaled time of the last press.
    float clickTime = 0.0f;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

}  // namespace Engine
