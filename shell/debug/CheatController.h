#pragma once

#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "shell/vorn/ICheatController.h"
#include "shell/vorn/StaticBehaviour.h"

namespace Vorn {

// The testers' cheat menu: one per process, created from the template "SystemInstantiator/CheatController"
// on first use of Instance. In a cheat build it shows a button that opens a list of switches; the rest of
// the game asks it which switches are on. Every switch starts off in every run.
class CheatController : public StaticBehaviour, public ICheatController {
public:
    // The live menu; when there is none, a copy of the template is created (and becomes the instance).
    // None when the template cannot be loaded.
    [[nodiscard]] static Engine::Ref<CheatController> Instance();
    // HasCheat of the live menu (created on demand).
    [[nodiscard]] static bool CheatEnabled(CONSOLE::Cheat cheat);

    [[nodiscard]] Vorn::StaticType StaticType() const override { return Vorn::StaticType::CheatController; }

    [[nodiscard]] bool CheatBuid() const override { return cheatBuild; }
    [[nodiscard]] bool HasCheat(CONSOLE::Cheat cheat) const override;
    [[nodiscard]] Engine::Action<> OnChangeOptions() const override { return onChangeOptions; }
    void SetOnChangeOptions(Engine::Action<> value) override { onChangeOptions = std::move(value); }

    // A switch changed: records it, raises OnChangeOptions, then sends the message Cheat with
    // (cheat, on) to the subscribers.
    void OnSwitchCheat(CONSOLE::Cheat cheat, bool on);

    Engine::Ref<Engine::Button> buttonActivateOptions;
    Engine::Ref<Engine::GameObject> bgObject;
    Engine::Ref<Engine::Transform> root;
    std::vector<CONSOLE::Cheat> availableCheats{CONSOLE::Cheat::EnableAds, CONSOLE::Cheat::EnableUI};
    std::vector<CONSOLE::Cheat> activeCheats;
    bool cheatBuild = false;
    Engine::Action<> onChangeOptions;
    bool showOptions = false;

    // The path of the menu's template in the packaged resources.
    static constexpr const char* TemplatePath = "SystemInstantiator/CheatController";

protected:
    // A second copy destroys itself; the first registers and becomes the instance.
    void OnCreate() override;
    // Only the live menu unregisters and clears the instance.
    void OnObjectDestroyed() override;
    void Start() override;

private:
    void ToggleOptions();
    void UpdateVisibility();

    static Engine::Ref<CheatController> instance;
};

}  // namespace Vorn
