/*
 * Runs a conveyor item's caption, movement and animation timing. Awake gathers the caption parts
 * and colliders that ShowText, GetCollidersTopY and Update rely on, while Animate starts the clock
 * that Update advances.
 */
#include "shell/content/Shape.h"

#include <limits>

#include "engine/resources/Instantiate.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "shell/env/Env.h"
#include "shell/rooms/GameplayRoom.h"
#include "shell/rooms/GameplayRoomConfig.h"
#include "shell/rooms/RoomManager.h"

const int32_t Shape::ShowTriggerHash = Engine::Animator::StringToHash("Show");

void Shape::Awake() {
    // The caption comes from the gameplay room's config; outside that room a shape has none.
    const std::shared_ptr<Env>& env = Env::Instance();
    std::shared_ptr<GameplayRoom> room = env && env->Rooms() ? env->Rooms()->GameplayRoom() : nullptr;
    auto config = room ? std::dynamic_pointer_cast<GameplayRoomConfig>(room->Config()) : nullptr;
    Engine::Ref<Engine::GameObject> caption;
    if (config && config->ShapeTopTextTemplate()) {
        caption = Engine::Instantiate(config->ShapeTopTextTemplate(), &transform(), false);
    }
    // Runs after the caption is attached, so the search covers the caption's objects too.
    Colliders = gameObject().GetComponentsInChildren<Engine::Collider>(false);
    if (caption) {
        topTextAnimator = caption->GetComponentInChildren<Engine::Animator>(true);
        topText = caption->GetComponentInChildren<Engine::Text>(true);
    }
}

void Shape::Update() {
    // Stays idle until Animate has stored a positive state length.
    if (_animTime <= 0.0f) {
        return;
    }
    _animTimer += Engine::Time::deltaTime();
    if (_activatedCount == static_cast<int32_t>(Colliders.size())) {
        // With a length of 1.2 and a timer of 1.5 this is 0.3; before the state's end it is
        // negative. A shape without colliders meets the condition at once, as 0 equals 0.
        extraTime = _animTimer - _animTime;
    }
}

void Shape::Move(Engine::Vector3 delta) { transform().SetPosition(transform().position() - delta); }

void Shape::Animate() {
    if (!_animator) {
        return;
    }
    // The object is switched on before its state is queried, as the length is read from the
    // running animator's layer 0.
    _animator->gameObject().SetActive(true);
    _animTime = _animator->GetCurrentAnimatorStateInfo(0).length;
}

bool Shape::GetCollidersTopY(float& maxY) const {
    // Starts from lowest() and not min(), which is the smallest positive float and would hide tops
    // below zero.
    maxY = std::numeric_limits<float>::lowest();
    bool any = false;
    for (const Engine::Ref<Engine::Collider>& collider : Colliders) {
        if (!collider) {
            continue;
        }
        maxY = std::max(maxY, collider->bounds().max().y);
        any = true;
    }
    return any;
}

void Shape::ShowText(const std::string& text) {
    if (topText) {
        topText->SetText(text);
    }
    if (topTextAnimator) {
        topTextAnimator->SetTrigger(ShowTriggerHash);
    }
}
