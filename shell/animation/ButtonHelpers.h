#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/haptics/Haptics.h"
#include "engine/resources/GraphicAssets.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// A button that also reports the pointer going down and up on it, each before its own handling.
class CustomButton : public Engine::Button {
public:
    Engine::Event<> PointerDown;
    Engine::Event<> PointerUp;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
};

// Shows another sprite on the button's image while the button is not interactable.
class ButtonImageController : public Engine::Behaviour {
public:
    void UpdateImage();

    Engine::Ref<Engine::Sprite> nonInteractableImage;
    Engine::Ref<Engine::Sprite> defaultImage;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> image;

protected:
    void Start() override;
    void Update() override;

private:
    bool lastInteractableCheck = false;
};

// A haptic pulse on every click of the first button on its object or below, when the player allows
// vibration.
class ButtonTaptic : public Engine::Behaviour {
public:
    Engine::HapticType hapticType = Engine::HapticType::Selection;

protected:
    void Start() override;
};
