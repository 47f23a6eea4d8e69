#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace Engine {

// Layer names by number, as the project settings name them, and masks built from them. Layers 0 to 7 are
// the engine's own ("Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"); a game names its
// layers from 8 on.
class LayerMask {
public:
    // The number of the layer of that name; -1 when no layer has it.
    static int32_t NameToLayer(std::string_view name);
    // The name of the layer; "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int32_t layer);
    // The mask of the named layers; unknown names add nothing.
    static int32_t GetMask(std::initializer_list<std::string_view> names);
    // Names a layer (8 to 31); the engine's own layers keep their names.
    static void SetLayerName(int32_t layer, std::string name);
    // Back to the engine's own names only.
    static void Reset();

private:
    static std::array<std::string, 32>& Names();
};

// Queries over the colliders that take part in physics (see Collider).
class Physics {
public:
    // Every layer but "Ignore Raycast".
    static constexpr int32_t DefaultRaycastLayers = ~(1 << 2);
    static constexpr int32_t AllLayers = ~0;

    // The nearest collider on a layer of the mask that the ray enters within maxDistance; colliders
    // that the ray starts inside are not hit. Of two hits at the same distance the collider enabled
    // first wins.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int32_t layerMask = DefaultRaycastLayers);
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int32_t layerMask = DefaultRaycastLayers) {
        return Raycast(ray.origin(), ray.direction(), hit, maxDistance, layerMask);
    }
};

}  // namespace Engine
