#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

// A selectable that raises onClick when it is clicked: the pointer went down and came up on it, without a
// drag taking the press over, while it was active and interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;

    Event<> onClick;

    // A click from code or the host: raises onClick when the button is active and interactable.
    void Press();

    void OnPointerClick(PointerEventData& eventData) override { Press(); }
};

}  // namespace Engine
