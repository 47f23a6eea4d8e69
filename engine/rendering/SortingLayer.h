#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The project's sorting layers: named layers drawn in the order they were added, "Default" (id 0) first.
struct SortingLayer {
    int32_t id = 0;
    std::string name;
    // The layer's place in the drawing order.
    int32_t value = 0;

    static constexpr std::string_view kDefault = "Default";

    // Every layer, in drawing order.
    static std::vector<SortingLayer> layers();
    // Adds a layer at the end of the order and gives its id; the id of an existing layer of that name.
    static int32_t Add(std::string_view name);
    // The id of the layer of that name; 0 (the default layer) when there is none.
    static int32_t NameToID(std::string_view name);
    // The name of the layer of that id; empty when there is none.
    static std::string IDToName(int32_t id);
    static bool IsValid(int32_t id);
    // The place of the layer in the drawing order; 0 for an unknown id.
    static int32_t GetLayerValueFromID(int32_t id);
    // Back to the default layer alone.
    static void Reset();
};

}  // namespace Engine
