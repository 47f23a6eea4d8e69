/*
 * Switches objects on or off according to cheat options. A checker reads the current option in
 * Start and then follows Cheat messages until OnDestroy unsubscribes it. The UI marker
 * additionally hooks the controller's change handler to show or hide its own object, and the
 * button variant forwards clicks to OnButtonClick.
 */
#include "shell/debug/CheatCheckers.h"

#include "engine/core/Exceptions.h"
#include "shell/vorn/ExtensionsBase.h"
#include "shell/vorn/StaticType.h"

namespace Vorn {

std::string CheatCheckerBase::Description() const {
    return "[CheatChecker] => " + name();
}

void CheatCheckerBase::SetDescription(std::string) {
    throw Engine::NotImplementedException();
}

void CheatCheckerBase::Reaction(int32_t message, const Parameters& parameters) {
    if (message != static_cast<int32_t>(Message::Cheat)) {
        return;
    }
    // Both reads use index 0 and differ in the requested type: first which cheat changed, then its
    // new state.
    if (ExtensionsBase::Get<CONSOLE::Cheat>(parameters, 0) == cheat) {
        SetObjectsActive(ExtensionsBase::Get<bool>(parameters, 0));
    }
}

// Gives null both without a controller and when CheatBuid() is false, so callers need a single
// check.
std::shared_ptr<ICheatController> CheatCheckerBase::CheatBuildController() {
    std::shared_ptr<ICheatController> controller = CheatController();
    return controller != nullptr && controller->CheatBuid() ? controller : nullptr;
}

void CheatCheckerBase::Start() {
    const std::shared_ptr<ICheatController> controller = CheatBuildController();
    if (controller == nullptr) {
        return;
    }
    if (const auto sender = std::dynamic_pointer_cast<ISender>(controller)) {
        sender->AddSubscriber(Engine::Ref<ISubscriber>(Engine::RefTo(this)));
        subscribedTo = sender;
    }
    // Messages report later changes only, so the present state is fetched here once.
    SetObjectsActive(controller->HasCheat(cheat));
}

void CheatCheckerBase::OnDestroy() {
    Unsubscribe();
}

void CheatCheckerBase::SetObjectsActive(bool active) {
    for (const Engine::Ref<Engine::GameObject>& object : objects) {
        if (object) {
            object->SetActive(active);
        }
    }
}

void CheatCheckerBase::Unsubscribe() {
    // The sender may already be gone, in which case there is nothing to remove. The reset makes a
    // repeated call do nothing.
    if (const auto sender = subscribedTo.lock()) {
        sender->RemoveSubscriber(Engine::Ref<ISubscriber>(Engine::RefTo(this)));
    }
    subscribedTo.reset();
}

void CheatUIRootMarker::Start() {
    CheatCheckerBase::Start();
    // A second chance for when OnEnable found no controller. The flag keeps the handler from being
    // chained again on each enable.
    if (!subscribed && SubscribeToChanges()) {
        UpdateState();
        subscribed = true;
    }
}

void CheatUIRootMarker::OnEnable() {
    UpdateState();
    if (!subscribed) {
        subscribed = SubscribeToChanges();
    }
}

void CheatUIRootMarker::OnDestroy() {
    // The handler added to OnChangeOptions holds only a reference to this component, which reads as none
    // from now on, so it no longer acts.
    subscribed = false;
    CheatCheckerBase::OnDestroy();
}

void CheatUIRootMarker::UpdateState() {
    if (const std::shared_ptr<ICheatController> controller = CheatBuildController()) {
        // Inverted on purpose of the option's name: the object is hidden while EnableUI is set and
        // shown otherwise.
        gameObject().SetActive(!controller->HasCheat(CONSOLE::Cheat::EnableUI));
    }
}

bool CheatUIRootMarker::SubscribeToChanges() {
    const std::shared_ptr<ICheatController> controller = CheatController();
    if (controller == nullptr) {
        return false;
    }
    // The controller holds a single handler, so the previous one is captured and called first;
    // replacing it outright would silence earlier listeners.
    controller->SetOnChangeOptions([previous = controller->OnChangeOptions(), self = Engine::RefTo(this)] {
        previous();
        if (self) {
            self->UpdateState();
        }
    });
    return true;
}

void CheatButtonBase::Start() {
    CheatCheckerBase::Start();
    // A button that is already assigned wins over the one found on this object.
    if (!button) {
        button = GetComponent<Engine::Button>();
    }
    if (button) {
        button->onClick.Add([self = Engine::RefTo(this)] {
            if (self) {
                self->OnButtonClick();
            }
        });
    }
}

}  // namespace Vorn
