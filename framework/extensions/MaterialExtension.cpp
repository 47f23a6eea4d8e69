/*
 * Reads and writes a material's lightmap texture through one slot lookup, so that the getter and
 * the setter agree on the property used.
 */
#include "framework/extensions/MaterialExtension.h"

namespace Modules::General {

namespace {

// "_Lightmap" is tested first and wins when the material has both properties; nullptr covers a
// missing or destroyed material as well.
const char* LightmapSlot(const Engine::Material* mat) {
    if (mat == nullptr || mat->IsDestroyed()) {
        return nullptr;
    }
    if (mat->HasProperty(MaterialExtension::LIGHTMAP_KEY)) {
        return MaterialExtension::LIGHTMAP_KEY;
    }
    return mat->HasProperty(MaterialExtension::AO_KEY) ? MaterialExtension::AO_KEY : nullptr;
}

}  // namespace

// Also true when "_Lightmap" exists too, so it does not tell which slot the texture calls use.
bool MaterialExtension::IsAOMaterial(const Engine::Material* mat) {
    return mat != nullptr && !mat->IsDestroyed() && mat->HasProperty(AO_KEY);
}

std::shared_ptr<Engine::Texture2D> MaterialExtension::GetLightmapTexture(const Engine::Material* mat) {
    const char* slot = LightmapSlot(mat);
    return slot != nullptr ? mat->GetTexture(slot) : nullptr;
}

void MaterialExtension::SetLightmapTexture(Engine::Material* mat,
                                           std::shared_ptr<Engine::Texture2D> texture) {
    // Without a slot the material stays unchanged.
    if (const char* slot = LightmapSlot(mat)) {
        mat->SetTexture(slot, std::move(texture));
    }
}

}  // namespace Modules::General
