#include "shell/ui/UIMessageBox.h"

#include "engine/scene/Objects.h"
#include "shell/ui/CameraDepth.h"
#include "shell/ui/UIConfig.h"

void UIMessageBox::Awake() {
    OnCreate();
}

void UIMessageBox::OnCreate() {
    // Whatever state the template was saved in, a new box starts deactivated.
    visible = true;
    SetVisible(false);
    const UIConfig& config = UIConfig::Current();
    ApplyCameraDepth(*this, ownCamera,
                     IsPopup ? config.MessagesPopUpCameraDepth() : config.MessagesCameraDepth());
}

void UIMessageBox::SetVisible(bool value) {
    if (value == visible) {
        return;
    }
    visible = value;
    gameObject().SetActive(value);
}

void UIMessageBox::AddOnCloseDelegate(Engine::Action<> action) {
    onCloseDelegate.push_back(std::move(action));
}

void UIMessageBox::SetOnCloseDelegate(Engine::Action<> action) {
    onCloseDelegate.clear();
    onCloseDelegate.push_back(std::move(action));
}

void UIMessageBox::Close() {
    // A callback may chain further callbacks; they run from the next close, not this one.
    const std::vector<Engine::Action<>> chain = onCloseDelegate;
    for (const Engine::Action<>& action : chain) {
        action();
    }
    ForcedCloseWithoutCallbacks();
}

void UIMessageBox::ForcedCloseWithoutCallbacks() {
    Engine::Destroy(gameObject());
}
