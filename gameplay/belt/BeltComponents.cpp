/*
 * Moves, scales and turns belt objects through their transforms: a step on each update, a fit to
 * the texture's proportions, and a random turn on waking.
 */
#include "gameplay/belt/BeltComponents.h"

#include "engine/core/Random.h"
#include "engine/rendering/Material.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"

void Plate::Update() {
    transform().SetPosition(transform().position() + Engine::Vector3::forward() * Engine::Time::deltaTime());
}

void ShapeProgress::UpdateAspect() {
    if (!mRenderer) {
        return;
    }
    const std::shared_ptr<Engine::Material> material = mRenderer->sharedMaterial();
    const std::shared_ptr<Engine::Texture2D> texture =
        material ? material->GetTexture(Engine::Material::kMainTextureProperty) : nullptr;
    // A zero width would be a division by zero below.
    if (!texture || texture->width() == 0) {
        return;
    }
    Engine::Transform& t = mRenderer->transform();
    // Only x is kept: with x = 2 and a texture 100 wide and 50 high, y becomes 2 * 50 / 100 = 1.
    const float x = t.localScale().x;
    t.SetLocalScale({x, x * static_cast<float>(texture->height()) / static_cast<float>(texture->width()), 0.0f});
}

void ShapeVisualRandomizer::Awake() {
    const float x = Engine::Random::Range(0.0f, 360.0f);
    const float y = Engine::Random::Range(0.0f, 360.0f);
    const float z = Engine::Random::Range(0.0f, 360.0f);
    transform().SetRotation(Engine::Quaternion::Euler(x, y, z));
}
