#pragma once

#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/rendering/Camera.h"
#include "shell/vorn/BehaviourBase.h"

// Base of every modal box. A box is made from a template of the UI config and opened only through a
// Show operation of UIMessages, which keeps it in its stack; it starts hidden and its camera draws it at
// the depth of its layer (regular or popup).
class UIMessageBox : public Vorn::BehaviourBase {
public:
    // The creation hook, run when the box object is created. Overrides run this base first.
    virtual void OnCreate();

    bool Visible() const { return visible; }
    // Activates or deactivates the box object; nothing happens when the value does not change.
    void SetVisible(bool value);

    // Appends an action to the close chain.
    void AddOnCloseDelegate(Engine::Action<> action);
    // Replaces the whole close chain with one action.
    void SetOnCloseDelegate(Engine::Action<> action);

    // Runs the close chain, every action in the order it was added, then destroys the box.
    virtual void Close();
    // Destroys the box object; no close callback runs.
    void ForcedCloseWithoutCallbacks();

    Engine::Ref<Engine::Camera> ownCamera;
    // The box's layer: false for the regular layer, true for the popup layer.
    bool IsPopup = false;

protected:
    void Awake() override;

    bool visible = false;
    // An empty chain is the empty initial action: the chain is never absent.
    std::vector<Engine::Action<>> onCloseDelegate;
};
