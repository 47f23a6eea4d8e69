#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/resources/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/content/ContentItem.h"

// The sweet shop's stars-to-the-next-shape widget: the next shape's icon filled by the stars held over
// its price; when the stars reach the price they are spent on the shape, which pulses in, and the
// widget moves on to the following shape.
class ShapeProgressController : public Engine::Behaviour {
public:
    enum class ShapeProgressState : int32_t { None = 0, ReceivingShape = 1 };

    // True when the widget shows a shape.
    bool UpdateContent();
    void PlayReceiveAnimation();

    Engine::Ref<Engine::Image> shapeImage;
    Engine::Ref<Engine::Image> progressImage;
    Engine::Ref<Engine::Image> shapeFadedImage;
    Engine::Ref<Engine::Image> maskImage;
    Engine::Ref<Engine::Text> text;
    float completeValue = 1.0f;
    Engine::AnimationCurve receiveCurve;
    float receiveScale = 1.2f;
    float receiveDuration = 0.5f;
    ShapeProgressState currentState = ShapeProgressState::None;
    std::shared_ptr<ContentItemIconRef> currentItemIconRef;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetFill(float value);
    void SetLabel(int32_t stars, int32_t price);
    static void Show(const Engine::Ref<Engine::Image>& image, bool shown);

    Engine::EventToken starsSubscription;
};
