/*
 * Passes pointer clicks and presses from code through one check before onClick.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::Press() {
    if (IsActive() && IsInteractable()) {
        onClick.Invoke();
    }
}

}  // namespace Engine
