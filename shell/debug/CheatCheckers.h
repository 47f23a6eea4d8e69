#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "shell/vorn/BehaviourBase.h"
#include "shell/vorn/ICheatController.h"
#include "shell/vorn/StaticInterfaces.h"

namespace Vorn {

// Shows its objects exactly while its cheat is on, in a cheat build; elsewhere it leaves them as they are.
// It follows the cheat controller's Cheat messages.
class CheatCheckerBase : public BehaviourBase, public ISubscriber {
public:
    // "[CheatChecker] => " + the object's name; it cannot be set (NotImplementedException).
    [[nodiscard]] std::string Description() const override;
    void SetDescription(std::string value) override;
    // For the message Cheat about this component's cheat: its objects are active exactly when the switch
    // (the first bool among the parameters) is on.
    void Reaction(int32_t message, const Parameters& parameters) override;

    CONSOLE::Cheat cheat = CONSOLE::Cheat::None;
    std::vector<Engine::Ref<Engine::GameObject>> objects;

protected:
    // In a cheat build: subscribes to the controller and shows the objects by the cheat.
    void Start() override;
    void OnDestroy() override;

    // The registered controller when it reports a cheat build, else none.
    [[nodiscard]] static std::shared_ptr<ICheatController> CheatBuildController();
    void SetObjectsActive(bool active);
    void Unsubscribe();

private:
    std::weak_ptr<ISender> subscribedTo;
};

// Placed on the UI root: in a cheat build the whole UI disappears while EnableUI is on. It hears every
// switch change through the controller's OnChangeOptions, also while its object is hidden.
class CheatUIRootMarker : public CheatCheckerBase {
public:
    bool subscribed = false;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // Only in a cheat build: its object is active exactly when EnableUI is off.
    void UpdateState();
    // Adds UpdateState to the controller's OnChangeOptions, once; false when there is no controller.
    bool SubscribeToChanges();
};

// A button that testers see in a cheat build; subclasses act on a press in OnButtonClick.
class CheatButtonBase : public CheatCheckerBase {
public:
    // The object's own button when none is set.
    Engine::Ref<Engine::Button> button;

protected:
    void Start() override;
    virtual void OnButtonClick() {}
};

}  // namespace Vorn
