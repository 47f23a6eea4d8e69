#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/resources/AnimationCurve.h"
#include "engine/resources/ScriptableObject.h"
#include "shell/ui/UIMessageBox.h"
#include "shell/ui/UIOverlayBackground.h"

// The UI settings asset: the overlay's colours, speed and background template, the camera depths of the
// overlay and of the two box layers, and one template per box class. The depths keep the order
// overlay > popup boxes > regular boxes.
class UIConfig : public Engine::ScriptableObject {
public:
    // The config of the game's UI manager (Env's), or the code defaults while there is none.
    static const UIConfig& Current();
    // Makes the config the current one (none: the code defaults); the UI manager sets the config it loads
    // and holds, and clears it when it ends. Part of ResetShellState.
    static void SetCurrent(const UIConfig* config);
    // Whether that config is the current one.
    static bool IsCurrent(const UIConfig* config);

    Engine::Color StartupOverlayColor() const { return startupOverlayColor; }
    Engine::Color OverlayColor() const { return overlayColor; }
    float OverlayCameraDepth() const { return overlayCameraDepth; }
    float MessagesCameraDepth() const { return messagesCameraDepth; }
    float MessagesPopUpCameraDepth() const { return messagesPopUpCameraDepth; }
    float OverlayChangingSpeed() const { return overlayChangingSpeed; }
    const Engine::Ref<UIOverlayBackground>& OverlayBackground() const { return overlayBackground; }
    const std::vector<Engine::Ref<UIMessageBox>>& MessageBoxes() const { return messageBoxes; }
    // The box template of the class of that registered full name among messageBoxPaths, loaded on first
    // use; none when no entry names the class or its file does not hold a box of that class.
    Engine::Ref<UIMessageBox> LoadMessageBoxByPath(const std::string& typeFullName) const;
    const Engine::AnimationCurve& GetChestAnimatedScale() const { return ChestAnimatedScale; }

    Engine::Color startupOverlayColor = Engine::Color::black();
    Engine::Color overlayColor = Engine::Color::black();
    float overlayCameraDepth = 1000.0f;
    float messagesCameraDepth = 100.0f;
    float messagesPopUpCameraDepth = 150.0f;
    // Colour units per second of scaled time.
    float overlayChangingSpeed = 1.0f;
    Engine::Ref<UIOverlayBackground> overlayBackground;
    std::vector<Engine::Ref<UIMessageBox>> messageBoxes;
    // A box template named by its resource path, for the boxes of the game's higher libraries: their
    // classes are unknown where only the shell is registered, so their files are read only when a box
    // of that class is asked for.
    struct MessageBoxPath {
        // The box class's registered full name.
        std::string type;
        std::string path;
    };
    std::vector<MessageBoxPath> messageBoxPaths;
    Engine::AnimationCurve ChestAnimatedScale;
};
