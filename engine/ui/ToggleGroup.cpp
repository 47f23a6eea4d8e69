/*
 * Keeps the list of joined toggles and enforces the group's rule by calling Toggle::Set on them.
 * Set in turn asks AnyTogglesOn and allowSwitchOff, so the two classes decide together whether a
 * toggle may go off. List order is joining order, which settles which toggle wins in
 * EnsureValidState.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace Engine {

// Returns a copy because callbacks raised during a loop may enable or disable toggles and so
// change toggles_.
std::vector<Ref<Toggle>> ToggleGroup::LiveToggles() const {
    std::vector<Ref<Toggle>> live;
    for (const Ref<Toggle>& toggle : toggles_) {
        if (toggle) {
            live.push_back(toggle);
        }
    }
    return live;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    for (const Ref<Toggle>& other : LiveToggles()) {
        if (other.Get() != &toggle) {
            other->Set(false, sendCallback);
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return static_cast<bool>(GetFirstActiveToggle());
}

std::vector<Ref<Toggle>> ToggleGroup::ActiveToggles() const {
    std::vector<Ref<Toggle>> on;
    for (const Ref<Toggle>& toggle : LiveToggles()) {
        if (toggle->isOn()) {
            on.push_back(toggle);
        }
    }
    return on;
}

Ref<Toggle> ToggleGroup::GetFirstActiveToggle() const {
    for (const Ref<Toggle>& toggle : LiveToggles()) {
        if (toggle->isOn()) {
            return toggle;
        }
    }
    return {};
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allowed = allowSwitchOff_;
    // Without this, Set would turn the last toggle back on.
    allowSwitchOff_ = true;
    for (const Ref<Toggle>& toggle : LiveToggles()) {
        toggle->Set(false, sendCallback);
    }
    allowSwitchOff_ = allowed;
}

void ToggleGroup::EnsureValidState() {
    const std::vector<Ref<Toggle>> toggles = LiveToggles();
    if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles.empty()) {
        toggles.front()->SetIsOn(true);
    }
    // Read again, since the step above may have switched one on.
    const std::vector<Ref<Toggle>> on = ActiveToggles();
    for (size_t i = 1; i < on.size(); ++i) {
        on[i]->SetIsOn(false);
    }
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    const Ref<Toggle> entry = RefTo(&toggle);
    if (std::find(toggles_.begin(), toggles_.end(), entry) == toggles_.end()) {
        toggles_.push_back(entry);
    }
}

void ToggleGroup::UnregisterToggle(const Toggle& toggle) {
    // Empty references are dropped in the same pass.
    std::erase_if(toggles_, [&toggle](const Ref<Toggle>& entry) { return !entry || entry.Get() == &toggle; });
}

}  // namespace Engine
