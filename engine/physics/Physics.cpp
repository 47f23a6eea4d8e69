/*
 * Keeps the table of layer names and finds the nearest collider a ray enters. Names map to numbers
 * and numbers to bits of a mask, and the ray query skips each listed collider whose layer bit is
 * not in the mask. The name table is shared by the whole process and is not locked.
 */
#include "engine/physics/Physics.h"

#include "engine/scene/GameObject.h"

namespace Engine {

// Built on first use, so it is ready even for callers that run during static initialisation. Slots
// not set here stay empty.
std::array<std::string, 32>& LayerMask::Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> builtIn;
        builtIn[0] = "Default";
        builtIn[1] = "TransparentFX";
        builtIn[2] = "Ignore Raycast";
        builtIn[4] = "Water";
        builtIn[5] = "UI";
        return builtIn;
    }();
    return names;
}

int32_t LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them,
    // layer 3.
    if (name.empty()) {
        return -1;
    }
    const auto& names = Names();
    // When two layers share a name, the lowest number wins.
    for (int32_t layer = 0; layer < static_cast<int32_t>(names.size()); ++layer) {
        if (names[static_cast<size_t>(layer)] == name) {
            return layer;
        }
    }
    return -1;
}

std::string LayerMask::LayerToName(int32_t layer) {
    if (layer < 0 || layer >= 32) {
        return {};
    }
    return Names()[static_cast<size_t>(layer)];
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // Built unsigned so that layer 31 can set the top bit. "Default" and "Water" give 1 | 16 = 17.
    uint32_t mask = 0;
    for (std::string_view name : names) {
        const int32_t layer = NameToLayer(name);
        if (layer >= 0) {
            mask |= 1u << static_cast<uint32_t>(layer);
        }
    }
    return static_cast<int32_t>(mask);
}

void LayerMask::SetLayerName(int32_t layer, std::string name) {
    if (layer < 8 || layer >= 32) {
        return;
    }
    Names()[static_cast<size_t>(layer)] = std::move(name);
}

void LayerMask::Reset() {
    for (size_t layer = 8; layer < 32; ++layer) {
        Names()[layer].clear();
    }
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int32_t layerMask) {
    // Cleared first, so a miss leaves no data from an earlier query.
    hit = RaycastHit{};
    // A zero direction gives no ray; the negated comparison also turns away a NaN distance, while
    // infinity passes.
    if (direction.sqrMagnitude() <= 0.0f || !(maxDistance >= 0.0f)) {
        return false;
    }
    const Ray ray(origin, direction);
    const uint32_t mask = static_cast<uint32_t>(layerMask);
    bool found = false;
    RaycastHit candidate;
    for (const Collider* collider : Collider::Active()) {
        const uint32_t bit = 1u << static_cast<uint32_t>(collider->gameObject().layer());
        if ((mask & bit) == 0) {
            continue;
        }
        // Each hit shortens the reach for the colliders after it. Hit accepts a distance equal to
        // the limit, so the strict comparison is what leaves a tie with the earlier one: after a
        // hit at 5, another at 5 is dropped.
        if (collider->Raycast(ray, candidate, found ? hit.distance : maxDistance) &&
            (!found || candidate.distance < hit.distance)) {
            hit = candidate;
            found = true;
        }
    }
    return found;
}

}  // namespace Engine
