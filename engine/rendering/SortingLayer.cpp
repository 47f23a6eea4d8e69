/*
 * A single table, shared by the whole process, holds the sorting layers and the next free id.
 * Layers are only appended or reset together, so a layer's value equals its index in the list.
 */
#include "engine/rendering/SortingLayer.h"

#include <algorithm>

namespace Engine {

namespace {

// The default layer takes id 0, so added layers count from 1.
struct LayerTable {
    std::vector<SortingLayer> layers{{0, std::string(SortingLayer::kDefault), 0}};
    int32_t nextId = 1;
};

LayerTable& Table() {
    static LayerTable table;
    return table;
}

// The pointer leads into the vector and may dangle after the next Add or Reset, so callers read
// from it at once.
const SortingLayer* FindByName(std::string_view name) {
    const auto& layers = Table().layers;
    const auto found =
        std::find_if(layers.begin(), layers.end(), [name](const auto& l) { return l.name == name; });
    return found != layers.end() ? &*found : nullptr;
}

const SortingLayer* FindById(int32_t id) {
    const auto& layers = Table().layers;
    const auto found = std::find_if(layers.begin(), layers.end(), [id](const auto& l) { return l.id == id; });
    return found != layers.end() ? &*found : nullptr;
}

}  // namespace

std::vector<SortingLayer> SortingLayer::layers() {
    return Table().layers;
}

int32_t SortingLayer::Add(std::string_view name) {
    if (const SortingLayer* existing = FindByName(name)) {
        return existing->id;
    }
    LayerTable& table = Table();
    const int32_t id = table.nextId++;
    // The size before the append is the new layer's place: the first added layer gets value 1,
    // behind the default at 0.
    table.layers.push_back({id, std::string(name), static_cast<int32_t>(table.layers.size())});
    return id;
}

int32_t SortingLayer::NameToID(std::string_view name) {
    const SortingLayer* layer = FindByName(name);
    return layer != nullptr ? layer->id : 0;
}

std::string SortingLayer::IDToName(int32_t id) {
    const SortingLayer* layer = FindById(id);
    return layer != nullptr ? layer->name : std::string();
}

bool SortingLayer::IsValid(int32_t id) {
    return FindById(id) != nullptr;
}

int32_t SortingLayer::GetLayerValueFromID(int32_t id) {
    const SortingLayer* layer = FindById(id);
    return layer != nullptr ? layer->value : 0;
}

// Ids start again at 1, so an id kept from before may then name a different layer.
void SortingLayer::Reset() {
    Table() = LayerTable{};
}

}  // namespace Engine
