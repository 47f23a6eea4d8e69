/*
 * Keeps a single menu object, made on demand, and passes switch changes on to the rest of the
 * game. Instance loads and copies the template, OnCreate stores the copy in the static reference,
 * and Start then wires the button and builds one row per available cheat. A row reports back
 * through OnSwitchCheat, which updates the list before it tells the listeners, so they already
 * read the new state from HasCheat.
 */
#include "shell/debug/CheatController.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Objects.h"
#include "shell/debug/ItemCheat.h"

namespace Vorn {

Engine::Ref<CheatController> CheatController::instance;

Engine::Ref<CheatController> CheatController::Instance() {
    if (instance) {
        return instance;
    }
    const auto menuTemplate = Engine::Resources::Load<Engine::GameObject>(TemplatePath);
    if (!menuTemplate) {
        Engine::Log::Error(std::string("The cheat menu template '") + TemplatePath + "' is missing");
        return {};
    }
    // The copy's creation hook makes it the instance.
    Engine::Instantiate(Engine::Ref<Engine::GameObject>(menuTemplate));
    // Read from the static reference and not from the copy, so a template without this component
    // yields none.
    return instance;
}

bool CheatController::CheatEnabled(CONSOLE::Cheat cheat) {
    const Engine::Ref<CheatController> menu = Instance();
    return menu && menu->HasCheat(cheat);
}

bool CheatController::HasCheat(CONSOLE::Cheat cheat) const {
    return std::find(activeCheats.begin(), activeCheats.end(), cheat) != activeCheats.end();
}

void CheatController::OnSwitchCheat(CONSOLE::Cheat cheat, bool on) {
    if (on) {
        activeCheats.push_back(cheat);
    } else {
        // Removes every entry of this cheat, so one switch-off is enough even if it was added
        // twice.
        std::erase(activeCheats, cheat);
    }
    onChangeOptions();
    Event(static_cast<int32_t>(Message::Cheat), {cheat, on});
}

void CheatController::OnCreate() {
    if (instance && instance.Get() != this) {
        Engine::Destroy(gameObject());
        return;
    }
    StaticBehaviour::OnCreate();
    instance = Engine::RefTo(this);
}

void CheatController::OnObjectDestroyed() {
    // A duplicate destroyed by OnCreate also passes here; without this test it would clear the
    // reference to the live menu.
    if (instance.Get() != this) {
        return;
    }
    StaticBehaviour::OnObjectDestroyed();
    instance = {};
}

void CheatController::Start() {
    // A second copy is on its way out; it must not build a menu of its own.
    if (instance.Get() != this) {
        return;
    }
    if (buttonActivateOptions) {
        buttonActivateOptions->gameObject().SetActive(cheatBuild);
    }
    if (cheatBuild) {
        if (buttonActivateOptions) {
            buttonActivateOptions->onClick.Add([self = Engine::RefTo(this)] {
                if (self) {
                    self->ToggleOptions();
                }
            });
        }
        if (root) {
            // The rows share this callback; it tests the reference on each call, because a row may
            // report after the menu is gone.
            const ItemCheat::SwitchCallback onSwitch(
                [self = Engine::RefTo(this)](CONSOLE::Cheat cheat, bool on) {
                    if (self) {
                        self->OnSwitchCheat(cheat, on);
                    }
                });
            for (const CONSOLE::Cheat cheat : availableCheats) {
                // A cheat already in activeCheats gets a row that starts switched on.
                ItemCheat::Create(*root, cheat, onSwitch, HasCheat(cheat));
            }
        }
    }
    showOptions = false;
    UpdateVisibility();
}

void CheatController::ToggleOptions() {
    showOptions = !showOptions;
    UpdateVisibility();
}

void CheatController::UpdateVisibility() {
    if (bgObject) {
        bgObject->SetActive(showOptions);
    }
    if (root) {
        root->gameObject().SetActive(showOptions);
    }
}

}  // namespace Vorn
