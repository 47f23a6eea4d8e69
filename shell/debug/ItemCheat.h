#pragma once

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "shell/vorn/ICheatController.h"

namespace Vorn {

// One row of the cheat menu: a switch and the cheat's name. A change of the switch reports the cheat and
// its new value to the callback.
class ItemCheat : public Engine::Behaviour {
public:
    using SwitchCallback = Engine::Action<CONSOLE::Cheat, bool>;

    static constexpr const char* TemplatePath = "UI/Items/ItemCheat";

    // A new row from the template under root, its switch set to `on` before anything listens to it.
    // None (logged) when the template cannot be loaded or has no ItemCheat.
    static Engine::Ref<ItemCheat> Create(Engine::Transform& root, CONSOLE::Cheat cheat,
                                         SwitchCallback callback, bool on);

    Engine::Ref<Engine::Toggle> toggle;
    Engine::Ref<Engine::Text> text;
    CONSOLE::Cheat cheat = CONSOLE::Cheat::None;
    SwitchCallback OnSwitchCheat;

protected:
    void Start() override;
};

}  // namespace Vorn
