#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace Modules::Tessel {

class IAppHost;
class IAppHostBuilder;

// Who comes first: internal framework services before the application on the way up, after it on the
// way down.
enum class AppHostLayer : int32_t { Application = 0, PreApplication = 10, PostInternal = 90, Internal = 100, Default = 0 };

// A part of the host added through the builder: set up when added, configured and run at the host's start.
class IAppHostPlugin : public virtual Engine::Object {
public:
    virtual AppHostLayer Layer() const = 0;
    virtual void Setup(IAppHostBuilder& appHostBuilder) = 0;
    virtual Engine::Task<void> ConfigureAsync(IAppHost& appHost) = 0;
    virtual Engine::Task<void> RunAsync(IAppHost& appHost) = 0;
};

using PluginList = std::vector<std::shared_ptr<IAppHostPlugin>>;

// The plugins of one layer, in the order added.
class IAppHostPluginsHubChunk {
public:
    virtual ~IAppHostPluginsHubChunk() = default;
    virtual AppHostLayer Layer() const = 0;
    virtual int32_t Count() const = 0;
    virtual std::shared_ptr<IAppHostPlugin> Get(std::type_index pluginType) const = 0;
    template <class T>
    std::shared_ptr<T> Get() const {
        return std::dynamic_pointer_cast<T>(Get(typeid(T)));
    }
    virtual const PluginList& Plugins() const = 0;
};

// The host's plugins: at most one per concrete type, grouped into chunks by layer, enumerated from the
// highest layer down. Main thread only; it must not change while the host runs through it.
class AppHostPluginsHub {
public:
    class Chunk final : public IAppHostPluginsHubChunk {
    public:
        explicit Chunk(AppHostLayer layer) : layer_(layer) {}
        AppHostLayer Layer() const override { return layer_; }
        int32_t Count() const override { return static_cast<int32_t>(plugins_.size()); }
        std::shared_ptr<IAppHostPlugin> Get(std::type_index pluginType) const override;
        const PluginList& Plugins() const override { return plugins_; }
        void Add(std::shared_ptr<IAppHostPlugin> plugin) { plugins_.push_back(std::move(plugin)); }
        bool Remove(const IAppHostPlugin& plugin);
        bool Remove(std::type_index pluginType);
        void Clear() { plugins_.clear(); }

    private:
        PluginList plugins_;
        AppHostLayer layer_;
    };

    // None is ignored; a second plugin of the same concrete type is InvalidOperationException.
    void AddPlugin(std::shared_ptr<IAppHostPlugin> plugin);
    std::shared_ptr<Chunk> GetChunk(AppHostLayer layer) const;
    bool ContainsChunk(AppHostLayer layer) const { return GetChunk(layer) != nullptr; }
    // The plugin of exactly that type; KeyNotFoundException when there is none.
    std::shared_ptr<IAppHostPlugin> GetPlugin(std::type_index pluginType) const;
    template <class T>
    std::shared_ptr<T> GetPlugin() const {
        return std::dynamic_pointer_cast<T>(GetPlugin(typeid(T)));
    }
    bool ContainsPlugin(std::type_index pluginType) const { return uniquePlugins.contains(pluginType); }
    template <class T>
    bool ContainsPlugin() const {
        return ContainsPlugin(typeid(T));
    }
    // Whether this very plugin is the one registered under its type.
    bool ContainsPlugin(const IAppHostPlugin& plugin) const;
    // Refused (false, nothing changed) for a plugin that is not the one registered under its type.
    bool RemovePlugin(const std::shared_ptr<IAppHostPlugin>& plugin);
    bool RemovePlugin(std::type_index pluginType);
    template <class T>
    bool RemovePlugin() {
        return RemovePlugin(typeid(T));
    }
    void Clear();
    void Sort();
    // Sorted first: highest layer first.
    const std::vector<std::shared_ptr<Chunk>>& Chunks();

private:
    void DropIfEmpty(const std::shared_ptr<Chunk>& chunk);

    std::vector<std::shared_ptr<Chunk>> chunks;
    std::unordered_map<std::type_index, std::shared_ptr<IAppHostPlugin>> uniquePlugins;
    bool isSorted = true;
};

}  // namespace Modules::Tessel
