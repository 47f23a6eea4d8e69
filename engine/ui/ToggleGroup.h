#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

class Toggle;

// Keeps at most one of its toggles on (and, unless allowSwitchOff, exactly one once it starts). Toggles join
// it while they are enabled.
class ToggleGroup : public Behaviour {
public:
    ToggleGroup() = default;

    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }

    // Switches every other toggle of the group off.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    // The toggles that are on, in the order they joined.
    std::vector<Ref<Toggle>> ActiveToggles() const;
    Ref<Toggle> GetFirstActiveToggle() const;
    // Switches every toggle off, whatever allowSwitchOff says.
    void SetAllTogglesOff(bool sendCallback = true);
    // Without allowSwitchOff, switches the first toggle on when none is; keeps only the first of several on.
    void EnsureValidState();

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(const Toggle& toggle);

protected:
    void Start() override { EnsureValidState(); }
    void OnEnable() override { EnsureValidState(); }

private:
    friend void RegisterUiTypes();

    std::vector<Ref<Toggle>> LiveToggles() const;

    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace Engine
