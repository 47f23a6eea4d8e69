#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Action.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "framework/assets/Asset.h"
#include "framework/assets/StreamingDownload.h"

namespace Modules::General {

// A project asset named by its GUID and loaded at run time without a direct reference: through the
// packaged resources when its project path runs through "Resources/", or as a download of a
// streaming-asset file when it runs through "StreamingAssets/" (a path through both is a resource).
// The paths are computed on first use and kept. Only the GUID is authored data; a link held in a
// settings object is read inline ({"assetGUID": "..."}). Asynchronous loads need the link held by a
// shared_ptr. Main thread only.
class AssetLink : public Asset {
public:
    static constexpr std::string_view RESOURCE_FOLDER = "Resources/";
    static constexpr std::string_view STREAMING_ASSETS_FOLDER = "StreamingAssets/";

    AssetLink() = default;
    explicit AssetLink(const std::shared_ptr<Engine::Object>& asset);
    // A link to a project path, bypassing the GUID.
    explicit AssetLink(std::string path);

    // The asset's GUID, as the editor gives it.
    std::string assetGUID;

    // The project path from GUIDMapper; the empty text when the GUID is unknown.
    const std::string& FullPath() const;
    bool IsAssetExists() const;
    // The file name without folder and extension.
    const std::string& Name() const;
    // The path inside the packaged resources, without extension ("Sfx/Click"); empty for no resource.
    const std::string& ResourcePath() const;
    bool IsResource() const;
    // The file inside the device's streaming-assets folder, extension kept; empty for no streaming asset.
    const std::string& StreamingAssetPath() const;
    bool IsStreamingAsset() const;
    // StreamingAssetPath as a download address.
    const std::string& CachedWWWStreamingAssetPath() const;

    [[nodiscard]] bool IsLoaded() const override;
    // A resource is loaded at once; a streaming asset is downloaded while the calling thread waits.
    void Load() override;
    // Calls back once the load is done; not when the link is already loaded or names nothing.
    void LoadAsync(Engine::Action<> callback) override;
    // False when nothing was unloaded: not loaded, or a template, which is only forgotten.
    bool Unload() override;
    // The editor records an asset's GUID here; at run time it does nothing.
    virtual void SetAsset(const std::shared_ptr<Engine::Object>& asset);

    // Load when needed, then the loaded asset, a new copy of it, or the download; none when absent.
    std::shared_ptr<Engine::Object> GetAsset();
    std::shared_ptr<Engine::Object> GetInstance();
    std::shared_ptr<StreamingDownload> GetWWW();

    // The same through LoadAsync: at once when already loaded, else once the load is done. A link that
    // names nothing answers none at once. An empty callback is skipped.
    void GetAssetAsync(Engine::Action<std::shared_ptr<Engine::Object>> callback);
    void GetInstanceAsync(Engine::Action<std::shared_ptr<Engine::Object>> callback);
    void GetWWWAsync(Engine::Action<std::shared_ptr<StreamingDownload>> callback);

private:
    // The loaded asset unless it has been destroyed meanwhile.
    std::shared_ptr<Engine::Object> LiveAsset() const;
    std::shared_ptr<AssetLink> Self(const char* operation);
    // Runs `answer` now when loaded, else after LoadAsync; at once for a link that names nothing.
    void WhenLoaded(Engine::Action<> answer);

    mutable std::optional<std::string> fullPath;
    mutable std::optional<std::string> resourcePath;
    mutable std::optional<std::string> name;
    mutable std::optional<std::string> streamingAssetPath;
    mutable std::optional<std::string> cachedWWWStreamingAssetPath;
    std::shared_ptr<Engine::Object> loadedAsset;
    std::shared_ptr<StreamingDownload> loadedWWW;
};

}  // namespace Modules::General

// A link inside a settings object is stored inline, with its fields, rather than as a reference to
// another asset.
template <>
struct Engine::FieldCodec<std::shared_ptr<Modules::General::AssetLink>> {
    static void Read(const nlohmann::json& value, std::shared_ptr<Modules::General::AssetLink>& out) {
        if (value.is_null()) {
            out = nullptr;
            return;
        }
        auto link = std::make_shared<Modules::General::AssetLink>();
        FieldCodec<Modules::General::AssetLink>::Read(value, *link);
        out = std::move(link);
    }
    static Engine::Json Write(const std::shared_ptr<Modules::General::AssetLink>& value) {
        return value ? FieldCodec<Modules::General::AssetLink>::Write(*value) : Engine::Json(nullptr);
    }
};
