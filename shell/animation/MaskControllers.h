#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Graphic.h"

// Every frame, hands the material of a UI graphic what a mask-aware shader needs to clip the graphic to a
// rectangle: the matrix from clip space back into the rectangle's space, and the rectangle's bounds there.
// Nothing happens while the graphic's canvas has no world camera.
namespace MaskMaterial {
inline constexpr std::string_view ClipToMaskTransform = "_ClipToMaskTransform";
inline constexpr std::string_view MaskBounds = "_MaskBounds";

void Apply(const Engine::Graphic* graphic, const Engine::RectTransform* maskRectTransform);
}  // namespace MaskMaterial

// Clips a UI graphic to a mask rectangle.
class GraphicMaskController : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Graphic> graphic;
    Engine::Ref<Engine::RectTransform> maskRectTransform;

protected:
    void Update() override;
};

// Clips a skeleton-animation view, drawn as a UI graphic, to a mask rectangle.
class SkeletonViewMaskController : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Graphic> skeletonView;
    Engine::Ref<Engine::RectTransform> maskRectTransform;

protected:
    void Update() override;
};
