/*
 * Keeps each plugin in two places: a map by concrete type for lookup and uniqueness, and a chunk
 * for its layer for ordered enumeration. Adding and removing must update both. Chunks are created
 * on demand, dropped when their last plugin is removed, and sorted only when Chunks or Sort is
 * called while isSorted is false.
 */
#include "host/apphost/AppHostPluginsHub.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/core/TypeNameHelper.h"

namespace Modules::Tessel {

namespace {

std::type_index TypeOf(const IAppHostPlugin& plugin) {
    // On a reference to a polymorphic class typeid gives the object's concrete type, so a plugin
    // is never filed under the interface.
    return typeid(plugin);
}

}  // namespace

std::shared_ptr<IAppHostPlugin> AppHostPluginsHub::Chunk::Get(std::type_index pluginType) const {
    const auto found = std::find_if(plugins_.begin(), plugins_.end(),
                                    [&](const auto& plugin) { return TypeOf(*plugin) == pluginType; });
    return found != plugins_.end() ? *found : nullptr;
}

bool AppHostPluginsHub::Chunk::Remove(const IAppHostPlugin& plugin) {
    const auto found = std::find_if(plugins_.begin(), plugins_.end(), [&](const auto& p) { return p.get() == &plugin; });
    if (found == plugins_.end()) {
        return false;
    }
    plugins_.erase(found);
    return true;
}

bool AppHostPluginsHub::Chunk::Remove(std::type_index pluginType) {
    const auto found = std::find_if(plugins_.begin(), plugins_.end(),
                                    [&](const auto& plugin) { return TypeOf(*plugin) == pluginType; });
    if (found == plugins_.end()) {
        return false;
    }
    plugins_.erase(found);
    return true;
}

void AppHostPluginsHub::AddPlugin(std::shared_ptr<IAppHostPlugin> plugin) {
    if (plugin == nullptr) {
        return;
    }
    const std::type_index type = TypeOf(*plugin);
    // Checked before any chunk is made, so a refused duplicate leaves no empty chunk behind.
    if (uniquePlugins.contains(type)) {
        throw Engine::InvalidOperationException("Failed to add plugin of type '" +
                                                Engine::TypeNameHelper::GetTypeDisplayName(type) +
                                                "' because it already exists.");
    }
    std::shared_ptr<Chunk> chunk = GetChunk(plugin->Layer());
    if (chunk == nullptr) {
        chunk = std::make_shared<Chunk>(plugin->Layer());
        chunks.push_back(chunk);
        // The new chunk goes to the end whatever its layer, so the order must be restored before
        // the next enumeration. Adding to an existing chunk leaves the order of chunks as it was.
        isSorted = false;
    }
    uniquePlugins.emplace(type, plugin);
    chunk->Add(std::move(plugin));
}

std::shared_ptr<AppHostPluginsHub::Chunk> AppHostPluginsHub::GetChunk(AppHostLayer layer) const {
    const auto found = std::find_if(chunks.begin(), chunks.end(), [&](const auto& c) { return c->Layer() == layer; });
    return found != chunks.end() ? *found : nullptr;
}

std::shared_ptr<IAppHostPlugin> AppHostPluginsHub::GetPlugin(std::type_index pluginType) const {
    const auto found = uniquePlugins.find(pluginType);
    if (found == uniquePlugins.end()) {
        throw Engine::KeyNotFoundException("The given key '" + Engine::TypeNameHelper::GetTypeDisplayName(pluginType) +
                                           "' was not present in the dictionary.");
    }
    return found->second;
}

bool AppHostPluginsHub::ContainsPlugin(const IAppHostPlugin& plugin) const {
    const auto found = uniquePlugins.find(TypeOf(plugin));
    return found != uniquePlugins.end() && found->second.get() == &plugin;
}

void AppHostPluginsHub::DropIfEmpty(const std::shared_ptr<Chunk>& chunk) {
    if (chunk->Count() == 0) {
        // The chunk must come from this list, as both callers ensure through GetChunk; erase needs
        // a valid position.
        chunks.erase(std::find(chunks.begin(), chunks.end(), chunk));
        isSorted = false;
    }
}

bool AppHostPluginsHub::RemovePlugin(const std::shared_ptr<IAppHostPlugin>& plugin) {
    // Only the registered instance can be removed: another instance of the same type would otherwise
    // drop the registration and leave the registered plugin stranded in its chunk.
    if (plugin == nullptr || !ContainsPlugin(*plugin)) {
        return false;
    }
    uniquePlugins.erase(TypeOf(*plugin));
    // The chunk is found through Layer(), so a plugin must report the same layer here as when it
    // was added.
    const std::shared_ptr<Chunk> chunk = GetChunk(plugin->Layer());
    if (chunk == nullptr || !chunk->Remove(*plugin)) {
        return false;
    }
    DropIfEmpty(chunk);
    return true;
}

bool AppHostPluginsHub::RemovePlugin(std::type_index pluginType) {
    const auto found = uniquePlugins.find(pluginType);
    if (found == uniquePlugins.end()) {
        return false;
    }
    // Taken as an owning copy before the erase, which invalidates the iterator and drops the map's
    // reference, while the layer is still needed below.
    const std::shared_ptr<IAppHostPlugin> plugin = found->second;
    uniquePlugins.erase(found);
    const std::shared_ptr<Chunk> chunk = GetChunk(plugin->Layer());
    if (chunk == nullptr || !chunk->Remove(pluginType)) {
        return false;
    }
    DropIfEmpty(chunk);
    return true;
}

void AppHostPluginsHub::Clear() {
    uniquePlugins.clear();
    chunks.clear();
    isSorted = true;
}

void AppHostPluginsHub::Sort() {
    if (isSorted) {
        return;
    }
    // Descending order: layers added as 0, 100, 10 are enumerated as 100, 10, 0. Only whole chunks
    // move; plugins inside a chunk keep the order in which they were added.
    std::stable_sort(chunks.begin(), chunks.end(),
                     [](const auto& a, const auto& b) { return a->Layer() > b->Layer(); });
    isSorted = true;
}

const std::vector<std::shared_ptr<AppHostPluginsHub::Chunk>>& AppHostPluginsHub::Chunks() {
    // The caller gets a reference to the live list, so adding or removing plugins while looping
    // over it can invalidate the loop's iterators.
    Sort();
    return chunks;
}

}  // namespace Modules::Tessel
