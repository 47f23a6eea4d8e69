#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/scene/AsyncOperation.h"

namespace Engine {

// An asynchronous load of a resource: its asset is set when the operation completes.
class ResourceRequest : public AsyncOperation {
public:
    // The loaded asset, none until done and when the load gave none.
    const std::shared_ptr<Object>& asset() const { return asset_; }
    // For the loader, before it completes the request.
    void SetAsset(std::shared_ptr<Object> asset) { asset_ = std::move(asset); }

private:
    std::shared_ptr<Object> asset_;
};

// The packaged resources: files under <root>/Resources loaded by path ("Levels/Level1", no
// extension) and cached until unloaded. Main thread only.
//
// A resource "P" is the first of P.json, P.txt, P.bytes, P.csv, P.xml, P.yaml, P.html that exists.
// A .json file that is a JSON object with a "type" is an asset file:
//     {"type": "Full.TypeName", "fields": {"speed": 2.5, "clip": {"asset": "Audio/Pop"}}}
// The type is looked up only in the TypeRegistry (a registered Object type with a parameterless
// constructor); its registered fields are read from "fields" by name, a field missing from the file
// keeps its code default, and a reference to another asset is {"asset": "Path"} or null. Every
// other resource file (and any .json that is not such an object) loads as a TextAsset.
// A template file is a scene-format file whose "type" is GameObject's (engine/resources/SceneFile.h);
// it loads as the template's root object, dormant in the persistent scene, named after the file.
//
// Paths are data: one that is absolute or holds "..", ".", a backslash or a NUL is refused with a
// logged error, and nothing outside the root is ever opened. A malformed file, an unknown type or
// field, or a value of the wrong kind logs an error naming the file and the field, and the load
// gives none.
class Resources {
public:
    // The assets folder: resources in <root>/Resources, scenes in <root>/Scenes, streaming files
    // in <root>/StreamingAssets. Setting it forgets every cached asset (instances held elsewhere
    // stay valid).
    static void SetRoot(std::filesystem::path assetsRoot);
    static const std::filesystem::path& root();

    // The asset at `path` when it is a T, else none (missing, unreadable or of another type). A
    // second load of the same path gives the same instance until the asset is unloaded.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(Load(path, TypeRegistry::Require<T>()));
    }
    static std::shared_ptr<Object> Load(std::string_view path, const TypeInfo& type);
    static std::shared_ptr<Object> Load(std::string_view path);

    // Load, run in the next frame's routine step; the request completes there.
    template <class T>
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path) {
        return LoadAsync(path, TypeRegistry::Require<T>());
    }
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path, const TypeInfo& type);

    // Every resource under `folder` (sub-folders included; "" for all) that is a T, sorted by path.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> result;
        for (auto& asset : LoadAll(folder, TypeRegistry::Require<T>())) {
            if (auto typed = std::dynamic_pointer_cast<T>(asset)) {
                result.push_back(std::move(typed));
            }
        }
        return result;
    }
    static std::vector<std::shared_ptr<Object>> LoadAll(std::string_view folder, const TypeInfo& type);

    // Whether a resource file exists at `path` (it is not read).
    static bool Exists(std::string_view path);

    // Forgets every cached asset, as SetRoot does (the templates leave the persistent scene), and keeps the
    // root. Part of Engine::ResetState, before the scenes go.
    static void Reset();

    // Forgets the cached asset: the next load reads its file again. Holders keep their instance.
    // Templates (game objects) and components are refused with an error.
    static void UnloadAsset(const Ref<Object>& asset);

    // Forgets every cached asset that nothing uses any more: used means held by a shared_ptr
    // outside the cache, or referenced from a field read from a file (or copied) of an object that is
    // still alive (a component of a scene, or an asset in use). Unused templates are destroyed. The
    // work is done at once; the operation completes in the next frame's routine step.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();

    // The resource path of an asset read from a file, while that asset lives.
    static std::optional<std::string> GetPath(const Object* asset);

    // Keeps `asset` loaded for as long as `owner` lives and is not destroyed. The file readers call
    // this for each asset reference they read, since a Ref field does not hold its asset.
    static void Retain(const Object& owner, std::shared_ptr<Object> asset);

    // How a resource file is named in messages: its path under the root ("Resources/A/B.json").
    static std::string DisplayPath(const std::filesystem::path& file);
};

}  // namespace Engine
