#pragma once

#include <memory>

#include "engine/rendering/Material.h"
#include "engine/resources/GraphicAssets.h"

namespace Modules::General {

// The lightmap slot of a material: "_Lightmap" when the material has it, else the ambient-occlusion slot
// "_AO". A material that is none has neither.
class MaterialExtension {
public:
    static constexpr const char* LIGHTMAP_KEY = "_Lightmap";
    static constexpr const char* AO_KEY = "_AO";

    static bool IsAOMaterial(const Engine::Material* mat);
    static std::shared_ptr<Engine::Texture2D> GetLightmapTexture(const Engine::Material* mat);
    static void SetLightmapTexture(Engine::Material* mat, std::shared_ptr<Engine::Texture2D> texture);
};

}  // namespace Modules::General
