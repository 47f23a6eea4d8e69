/*
 * Clones a widget under the same parent and runs a short timed sequence on the clone. Show picks
 * the sprite, records the icon's starting size and position and enters the waiting state. Each
 * Update then advances one timer, which UpdateView reads first as waiting time and then as
 * progress of the flight. At the end the clone runs the finish callback and destroys itself. A
 * widget on which Show was never called stays in State::None, so its frames change nothing
 * visible.
 */
#include "progression/metagame/MetagameShapeUnlocked.h"

#include "engine/math/Mathf.h"
#include "engine/resources/Instantiate.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Objects.h"
#include "engine/scene/RectTransform.h"
#include "shell/content/ContentManager.h"
#include "shell/env/Env.h"
#include "shell/inventory/Inventory.h"

Engine::Ref<MetagameShapeUnlocked> MetagameShapeUnlocked::CreateMetagameShapeUnlockedPopup(
    const Engine::Ref<MetagameShapeUnlocked>& widget, Engine::Action<> finish) {
    if (!widget) {
        return {};
    }
    Engine::Transform& original = widget->transform();
    const auto copy = Engine::Instantiate(widget, original.parent());
    if (!copy) {
        return {};
    }
    const auto* from = dynamic_cast<const Engine::RectTransform*>(&original);
    if (auto* to = dynamic_cast<Engine::RectTransform*>(&copy->transform()); to != nullptr && from != nullptr) {
        to->SetSizeDelta(from->sizeDelta());
    }
    copy->transform().SetLocalScale(original.localScale());
    const Engine::Vector3 position = copy->transform().localPosition();
    copy->transform().SetLocalPosition({position.x, position.y, 0.0f});
    copy->Show(std::move(finish));
    return copy;
}

void MetagameShapeUnlocked::Show(Engine::Action<> finish) {
    onFinish = std::move(finish);
    if (Icon) {
        const std::shared_ptr<Env>& env = Env::Instance();
        const auto shape = env ? env->Inventory()->GetLastAvailableShape() : std::nullopt;
        // Without a last shape or its icons the image keeps the sprite it already has, and the
        // sequence still runs.
        if (shape) {
            if (const auto icons = env->Content()->LoadContentItemIconRef(ContentAsset::AssetType::Shape, *shape)) {
                Icon->SetSprite(icons->Icon);
            }
        }
        const Engine::RectTransform* rect = Icon->rectTransform();
        const float width = rect != nullptr ? rect->sizeDelta().x : 0.0f;
        const Engine::Vector2 spriteSize = Icon->sprite() ? Icon->sprite()->rect().size() : Engine::Vector2();
        // Keeps the width and derives the height from the sprite's proportions: width 200 with a
        // 100 by 50 sprite gives 200 * 50 / 100 = 100. Without a sprite, or with one of zero
        // width, the size is a square.
        initialSize = {width, spriteSize.x > 0.0f ? width * spriteSize.y / spriteSize.x : width};
        initialPosition = Icon->transform().localPosition();
    }
    currentState = State::Awaitig;
    timer = 0.0f;
}

void MetagameShapeUnlocked::Update() {
    timer += Engine::Time::deltaTime();
    UpdateView();
}

void MetagameShapeUnlocked::UpdateView() {
    if (currentState == State::Awaitig) {
        if (timer >= AwaitingTime) {
            currentState = State::Moving;
            // The timer restarts because the flight measures its own time from zero; this call
            // returns, so movement begins with the next one.
            timer = 0.0f;
        }
        return;
    }
    if (currentState != State::Moving) {
        return;
    }
    // A MovingTime of zero or less jumps straight to the end instead of dividing by it. With the
    // default 0.5, a timer of 0.25 gives t = 0.5, and the default TargetRescale then puts the icon
    // at 0.75 of its initial size.
    const float t = Engine::Mathf::Clamp01(MovingTime > 0.0f ? timer / MovingTime : 1.0f);
    if (Icon) {
        const Engine::Vector3 target = TargetIconPosition ? TargetIconPosition->localPosition() : initialPosition;
        Icon->transform().SetLocalPosition(Engine::Vector3::Lerp(initialPosition, target, t));
        if (Engine::RectTransform* rect = Icon->rectTransform()) {
            rect->SetSizeDelta(Engine::Vector2::Lerp(initialSize, initialSize * TargetRescale, t));
        }
    }
    if (GrayBack) {
        GrayBack->SetColor(Engine::Color::Lerp(StartBackColor, EndBackColor, t));
    }
    // Tested after drawing, so the end pose, with t clamped to 1, has been applied before the
    // clone goes.
    if (timer > MovingTime) {
        currentState = State::None;
        timer = 0.0f;
        // The state and onFinish are reset before the callback runs, so a nested UpdateView call
        // cannot finish a second time.
        Engine::Action<> finish = std::move(onFinish);
        onFinish = {};
        if (finish) {
            finish();
        }
        Engine::Destroy(Engine::RefTo(&gameObject()));
    }
}
