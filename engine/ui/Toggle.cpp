/*
 * Routes clicks and both setters through Set, which stores the value, lets the joined group
 * override it, fades the graphic and raises the event last. group_ is the group assigned to the
 * toggle, while joined_ is the one it is registered with. OnDisable empties just joined_, so
 * OnEnable can join the same group again.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace Engine {

namespace {

constexpr float kFadeDuration = 0.1f;

}  // namespace

void Toggle::SetGroup(Ref<ToggleGroup> value) {
    group_ = std::move(value);
    if (IsActive()) {
        JoinGroup(group_);
    }
}

void Toggle::SetGraphic(Ref<Graphic> value) {
    graphic_ = std::move(value);
    PlayEffect();
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (IsActive() && IsInteractable()) {
        SetIsOn(!isOn_);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    JoinGroup(group_);
    PlayEffect();
}

void Toggle::OnDisable() {
    JoinGroup({});
    Selectable::OnDisable();
}

void Toggle::Set(bool value, bool sendCallback) {
    if (isOn_ == value) {
        return;
    }
    // Stored before the group is told, so a sibling being switched off already finds this toggle
    // on and may go off.
    isOn_ = value;
    if (joined_ && joined_->isActiveAndEnabled() && IsActive() &&
        (isOn_ || (!joined_->AnyTogglesOn() && !joined_->allowSwitchOff()))) {
        // The last toggle on in a group that must keep one stays on.
        isOn_ = true;
        joined_->NotifyToggleOn(*this, sendCallback);
    }
    PlayEffect();
    // A refused switch-off leaves isOn_ true while value is false, so no event is raised.
    if (sendCallback && isOn_ == value) {
        onValueChanged.Invoke(isOn_);
    }
}

void Toggle::PlayEffect() {
    if (graphic_) {
        graphic_->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f,
                                 toggleTransition_ == ToggleTransition::None ? 0.0f : kFadeDuration, true);
    }
}

void Toggle::JoinGroup(const Ref<ToggleGroup>& group) {
    if (joined_) {
        joined_->UnregisterToggle(*this);
    }
    joined_ = group;
    if (joined_) {
        joined_->RegisterToggle(*this);
        if (isOn_) {
            joined_->NotifyToggleOn(*this);
        }
    }
}

}  // namespace Engine
