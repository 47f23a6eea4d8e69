/*
 * Reduces the pointer flags, the interactable flag and the canvas groups to one selection state,
 * and fades the target graphic to that state's tint. Setters and pointer handlers change a field
 * and then call RefreshState, which passes the state to DoStateTransition only when it differs
 * from shownState_. Clearing shownState_ therefore forces the tint to be applied again.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiRegistry.h"

namespace Engine {

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    RefreshState();
}

void Selectable::SetTransition(Transition value) {
    transition_ = value;
    shownState_.reset();
    RefreshState();
}

void Selectable::SetColors(const ColorBlock& value) {
    colors_ = value;
    // The state itself has not changed, so without this reset RefreshState would skip the
    // transition and the old tint would stay.
    shownState_.reset();
    RefreshState();
}

void Selectable::SetTargetGraphic(Ref<Graphic> value) {
    targetGraphic_ = std::move(value);
    shownState_.reset();
    RefreshState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::InteractableOf(gameObject());
}

// The order of the tests is the priority: disabled hides pressed, and pressed hides highlighted. A
// press dragged off the widget stays Pressed until OnPointerUp, since leaving clears only
// isPointerInside_.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (isPointerDown_) {
        return SelectionState::Pressed;
    }
    return isPointerInside_ ? SelectionState::Highlighted : SelectionState::Normal;
}

std::vector<Ref<Selectable>> Selectable::allSelectables() {
    std::vector<Ref<Selectable>> live;
    for (const Ref<Selectable>& selectable : Detail::UiRegistry::selectables()) {
        if (selectable) {
            live.push_back(selectable);
        }
    }
    return live;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    isPointerDown_ = true;
    RefreshState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    isPointerDown_ = false;
    RefreshState();
}

void Selectable::OnPointerEnter(PointerEventData& eventData) {
    isPointerInside_ = true;
    RefreshState();
}

void Selectable::OnPointerExit(PointerEventData& eventData) {
    isPointerInside_ = false;
    RefreshState();
}

void Selectable::Awake() {
    // A graphic assigned before Awake is kept; the lookup only fills in the default.
    if (!targetGraphic_.WasSet()) {
        targetGraphic_ = GetComponent<Graphic>();
    }
}

void Selectable::OnEnable() {
    Detail::UiRegistry::Add(Detail::UiRegistry::selectables(), *this);
    shownState_.reset();
    RefreshState();
}

// The pointer flags are dropped so that a widget disabled in mid-press does not come back as
// Pressed. The graphic is reset directly because RefreshState does nothing on an inactive widget.
void Selectable::OnDisable() {
    Detail::UiRegistry::Remove(Detail::UiRegistry::selectables(), *this);
    isPointerInside_ = false;
    isPointerDown_ = false;
    shownState_.reset();
    // A disabled widget is drawn untinted.
    if (transition_ == Transition::ColorTint && targetGraphic_) {
        targetGraphic_->CrossFadeColor(Color::white(), 0.0f, true, true);
    }
}

void Selectable::RefreshState() {
    if (!IsActive()) {
        return;
    }
    const SelectionState state = currentSelectionState();
    // An empty shownState_ differs from every state, so the first refresh after a reset goes
    // through.
    if (shownState_ != state) {
        shownState_ = state;
        DoStateTransition(state);
    }
}

void Selectable::DoStateTransition(SelectionState state) {
    if (transition_ != Transition::ColorTint || !targetGraphic_) {
        return;
    }
    Color tint = colors_.normalColor;
    switch (state) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            tint = colors_.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = colors_.pressedColor;
            break;
        case SelectionState::Disabled:
            tint = colors_.disabledColor;
            break;
    }
    targetGraphic_->CrossFadeColor(tint * colors_.colorMultiplier, colors_.fadeDuration, true, true);
}

}  // namespace Engine
