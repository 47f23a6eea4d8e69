/*
 * Builds a menu row from a template and forwards its toggle's changes. Create fills in the cheat,
 * the callback, the switch position and the label; Start later adds the listener that hands the
 * cheat and the new value to that callback.
 */
#include "shell/debug/ItemCheat.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"

namespace Vorn {

Engine::Ref<ItemCheat> ItemCheat::Create(Engine::Transform& root, CONSOLE::Cheat cheat,
                                         SwitchCallback callback, bool on) {
    const auto rowTemplate = Engine::Resources::Load<Engine::GameObject>(TemplatePath);
    if (!rowTemplate) {
        Engine::Log::Error(std::string("The cheat row template '") + TemplatePath + "' is missing");
        return {};
    }
    const Engine::Ref<Engine::GameObject> copy =
        Engine::Instantiate(Engine::Ref<Engine::GameObject>(rowTemplate), &root);
    const Engine::Ref<ItemCheat> item = copy ? copy->GetComponent<ItemCheat>() : Engine::Ref<ItemCheat>();
    if (!item) {
        Engine::Log::Error(std::string("The cheat row template '") + TemplatePath + "' has no ItemCheat");
        // A copy without the component is of no use as a row and would stay under root, so it is
        // removed again.
        if (copy) {
            Engine::Destroy(copy);
        }
        return {};
    }
    item->cheat = cheat;
    item->OnSwitchCheat = std::move(callback);
    if (item->toggle) {
        item->toggle->SetIsOn(on);
    }
    // A cheat without a registered name is shown by its number.
    const std::string cheatName = Engine::TypeRegistry::Require<CONSOLE::Cheat>()
                                      .EnumName(static_cast<int64_t>(cheat))
                                      .value_or(std::to_string(static_cast<int32_t>(cheat)));
    if (item->text) {
        item->text->SetText(cheatName);
    }
    copy->SetName("[ItemCheat] " + cheatName);
    return item;
}

void ItemCheat::Start() {
    if (!toggle) {
        return;
    }
    // The cheat is read when the switch changes, not when the listener is added, so the value
    // Create stored is the one reported.
    toggle->onValueChanged.Add([self = Engine::RefTo(this)](bool value) {
        if (self) {
            self->OnSwitchCheat(self->cheat, value);
        }
    });
}

}  // namespace Vorn
