/*
 * Adds pointer events, a disabled look and haptics to buttons; the image controller polls the
 * button's state, while the haptics hang on its click event.
 */
#include "shell/animation/ButtonHelpers.h"

#include "shell/settings/OptionsPanel.h"

void CustomButton::OnPointerDown(Engine::PointerEventData& eventData) {
    PointerDown.Invoke();
    Button::OnPointerDown(eventData);
}

void CustomButton::OnPointerUp(Engine::PointerEventData& eventData) {
    PointerUp.Invoke();
    Button::OnPointerUp(eventData);
}

void ButtonImageController::Start() {
    button = GetComponent<Engine::Button>();
    image = GetComponent<Engine::Image>();
    if (button && image) {
        // The sprite must be saved before UpdateImage, which may replace it at once.
        defaultImage = image->sprite();
        UpdateImage();
    }
}

void ButtonImageController::UpdateImage() {
    if (!button) {
        return;
    }
    // Remembered even without an image, so Update calls this only after a change.
    lastInteractableCheck = button->interactable();
    if (image) {
        image->SetSprite(lastInteractableCheck ? defaultImage : nonInteractableImage);
    }
}

void ButtonImageController::Update() {
    if (button && button->interactable() != lastInteractableCheck) {
        UpdateImage();
    }
}

void ButtonTaptic::Start() {
    const Engine::Ref<Engine::Button> button = GetComponentInChildren<Engine::Button>();
    if (!button) {
        return;
    }
    button->onClick.Add([self = Engine::RefTo(this)] {
        // The vibration option is checked on each click, so switching it takes effect without
        // registering again.
        if (self && OptionsPanel::IsVibroEnabled()) {
            Engine::Haptics::Play(self->hapticType);
        }
    });
}
