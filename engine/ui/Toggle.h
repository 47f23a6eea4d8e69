#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class ToggleGroup;

// A switch that a click flips. Its graphic (the check mark) is shown while it is on. In a group, switching
// one on switches the others off, and the last one on cannot be switched off unless the group allows it.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    enum class ToggleTransition { None = 0, Fade = 1 };

    Toggle() = default;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changed.
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    const Ref<ToggleGroup>& group() const { return group_; }
    void SetGroup(Ref<ToggleGroup> value);
    const Ref<Graphic>& graphic() const { return graphic_; }
    void SetGraphic(Ref<Graphic> value);
    ToggleTransition toggleTransition() const { return toggleTransition_; }
    void SetToggleTransition(ToggleTransition value) { toggleTransition_ = value; }

    Event<bool> onValueChanged;

    // Flips the value when the toggle is active and interactable.
    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterUiTypes();
    friend class ToggleGroup;

    void Set(bool value, bool sendCallback);
    // Shows the check mark by the value.
    void PlayEffect();
    // Joins `group` (leaving the one it was in) while the toggle is enabled.
    void JoinGroup(const Ref<ToggleGroup>& group);

    bool isOn_ = true;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
    ToggleTransition toggleTransition_ = ToggleTransition::Fade;
    Ref<ToggleGroup> joined_;
};

}  // namespace Engine
