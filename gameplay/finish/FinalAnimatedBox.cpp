/*
 * Draws one colour pair at random and writes its halves to the materials found under the box
 * objects and the tape objects. Both lists are tinted from the same entry, so box and tape always
 * match as authored.
 */
#include "gameplay/finish/FinalAnimatedBox.h"

#include "engine/core/Random.h"
#include "engine/rendering/Renderer.h"

namespace {

// A renderer without a material is left as it is.
void Tint(Engine::Renderer& renderer, Engine::Color color) {
    if (const auto material = renderer.material()) {
        material->SetColor(FinalAnimatedBox::kColorProperty, color);
    }
}

}  // namespace

std::optional<FinalAnimatedBox::BoxColor> FinalAnimatedBox::ApplyRandomColors() {
    if (FinalBoxColors.empty()) {
        return std::nullopt;
    }
    const BoxColor entry = Engine::Random::Element(FinalBoxColors);
    ApplyColors(BoxObjects, entry.Box);
    ApplyColors(TapeObjects, entry.Tape);
    return entry;
}

void FinalAnimatedBox::ApplyColors(const std::vector<Engine::Ref<Engine::GameObject>>& objects, Engine::Color color) {
    for (const Engine::Ref<Engine::GameObject>& object : objects) {
        // Empty slots are skipped, so one unset reference does not keep the rest from being
        // tinted.
        if (!object) {
            continue;
        }
        for (const auto& renderer : object->GetComponentsInChildren<Engine::MeshRenderer>()) {
            Tint(*renderer, color);
        }
        for (const auto& renderer : object->GetComponentsInChildren<Engine::SkinnedMeshRenderer>()) {
            Tint(*renderer, color);
        }
    }
}
