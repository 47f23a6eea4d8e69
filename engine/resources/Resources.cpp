/*
 * Finds files below the Resources folder by normalised path, turns them into text assets, typed
 * assets or templates, and keeps the results in one shared State. A load passes through the path
 * check, the cache, the file search and the parser; what it yields goes into `cache` for later
 * loads and into `known` for the way back from asset to path. Problems inside a file travel as
 * exceptions up to LoadNormalised, which logs them and gives none. Unloading compares shared
 * pointer counts with the retention records to find what is still in use.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/TypeNameHelper.h"
#include "engine/resources/AssetPath.h"
#include "engine/resources/FileReferenceReader.h"
#include "engine/resources/SceneFile.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneRuntime.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// In lookup order: an asset file first, then the plain files that load as text.
constexpr std::array<std::string_view, 7> kExtensions = {".json", ".txt",  ".bytes", ".csv",
                                                         ".xml",  ".yaml", ".html"};

// The owner is weak, so a record never prolongs its life. The asset is strong, which is why
// DropUnused has to subtract these records from the asset's use count.
struct Retention {
    std::weak_ptr<const Object> owner;
    std::shared_ptr<Object> asset;
};

// Weak, so that remembering a path neither keeps the asset alive nor adds to the use count
// DropUnused works with.
struct KnownAsset {
    std::weak_ptr<Object> asset;
    std::string path;
};

// The cache's own strong pointer; it is the 1 that DropUnused subtracts from the use count.
struct Cached {
    std::shared_ptr<Object> asset;
    // A template's root is a dormant object of the persistent scene, which holds it too and from
    // which it is destroyed when it is dropped.
    bool isTemplate = false;
};

struct State {
    fs::path root;
    // Keyed by the normalised path without extension, so LoadAll has to build its keys in the same
    // form.
    std::map<std::string, Cached> cache;
    // Assets whose fields are being read: a reference back to one of them gets the same instance
    // (none for a template, which cannot refer to itself).
    std::map<std::string, std::shared_ptr<Object>> loading;
    // Every asset read from a file, by instance id, so a reference to it can be written back.
    std::unordered_map<int32_t, KnownAsset> known;
    // One record per call of Retain, duplicates included. Each holds its own pointer, so the
    // records and the use count stay in step.
    std::vector<Retention> retained;
};

// Built at the first call, so code running during static initialisation finds it ready.
State& TheState() {
    static State state;
    return state;
}

// Derived from the root at each call, so a new root takes effect with the next lookup.
fs::path ResourcesFolder() {
    return TheState().root / "Resources";
}

// A failure to read one file, logged by the loader with the file's name in front.
struct LoadError {
    std::string message;
};

// Marks `path` as being loaded for as long as it lives.
class LoadingScope {
public:
    LoadingScope(std::string path, std::shared_ptr<Object> asset) : path_(std::move(path)) {
        // The key is the member, since the parameter has been moved from by now.
        TheState().loading[path_] = std::move(asset);
    }
    // Runs when an exception leaves the load too. An entry left behind would make the next load of
    // this path look like a reference back to itself.
    ~LoadingScope() { TheState().loading.erase(path_); }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    std::string path_;
};

std::shared_ptr<Object> MakeTextAsset(std::string text, const std::string& path) {
    auto asset = std::make_shared<TextAsset>(std::move(text));
    asset->SetName(AssetPath::LastSegment(path));
    return asset;
}

// A template's root, or none when its file is wrong (SceneFile has logged why).
std::shared_ptr<Object> ReadTemplate(const Engine::Json& document, const fs::path& file,
                                     const std::string& path) {
    // The null instance is what LoadNormalised recognises as a template when something in this
    // file refers back to this path.
    LoadingScope loading(path, nullptr);
    // The last argument asks for a template, for which Build accepts exactly one top-level object.
    // That is why front() below needs no check for an empty list.
    auto roots =
        SceneFile::Build(document, Resources::DisplayPath(file), SceneRuntime::persistentScene(), true);
    if (!roots) {
        return nullptr;
    }
    std::shared_ptr<GameObject> root = roots->front().Lock();
    root->SetName(AssetPath::LastSegment(path));
    return root;
}

// Settles the type first, because a template carries other keys than a plain asset. Only after
// that branch can the check for unknown keys run; before it, the "objects" of a template would be
// refused.
std::shared_ptr<Object> ReadAsset(const Engine::Json& document, const fs::path& file,
                                  const std::string& path) {
    const Engine::Json& typeName = document["type"];
    if (!typeName.is_string()) {
        throw LoadError{"field 'type': expected a registered type name, found " + Detail::JsonKind(typeName)};
    }
    const TypeInfo* type = TypeRegistry::FindByFullName(typeName.get<std::string>());
    if (type != nullptr && type == TypeRegistry::Get<GameObject>()) {
        return ReadTemplate(document, file, path);
    }
    for (const auto& [key, value] : document.items()) {
        if (key != "type" && key != "fields") {
            throw LoadError{"field '" + key +
                            "': unknown field of an asset file (it has \"type\" and \"fields\")"};
        }
    }
    // Components are Object types as well, but they live on a game object and so cannot be an
    // asset of their own.
    if (type == nullptr || !type->IsObjectType() ||
        TypeRegistry::Require<Component>().IsAssignableFrom(*type)) {
        throw LoadError{"field 'type': '" + typeName.get<std::string>() + "' is not a registered asset type"};
    }
    std::shared_ptr<Object> asset = type->CreateInstance();
    if (!asset) {
        throw LoadError{"field 'type': " + TypeNameHelper::GetTypeDisplayName(*type) +
                        " has no public parameterless constructor"};
    }
    asset->SetName(AssetPath::LastSegment(path));
    if (document.contains("fields")) {
        // Announced before its fields are read. If A refers to B and B back to A, the load of B
        // receives this A, still partly filled, instead of starting to read A's file again without
        // end.
        LoadingScope loading(path, asset);
        FileReferenceReader references;
        // Makes the new asset the owner of the references read below, so what it refers to stays
        // loaded while it lives.
        references.SetOwner(asset.get());
        ObjectReferenceReader::Scope scope(&references);
        try {
            Detail::ReadFields(*type, asset.get(), document["fields"]);
        } catch (const SerializationError& e) {
            // An empty path means the "fields" value itself is wrong, not a member inside it.
            throw LoadError{e.path.empty() ? "fields: " + e.problem : "field '" + e.path + "': " + e.problem};
        }
    }
    // Runs after all fields are in. A standard exception from the hook is logged, but the asset is
    // still returned and cached, while a problem in the fields rejects it.
    if (auto* configuration = dynamic_cast<ScriptableObject*>(asset.get())) {
        try {
            configuration->OnAfterLoad();
        } catch (const std::exception& e) {
            Log::Error(Resources::DisplayPath(file) + ": OnAfterLoad failed: " + e.what());
        }
    }
    return asset;
}

// The asset in a file, or none when a problem was logged.
std::shared_ptr<Object> ReadAssetFile(const fs::path& file, const std::string& path) {
    std::optional<std::string> text = AssetPath::ReadFile(file);
    if (!text) {
        throw LoadError{"the file cannot be read"};
    }
    // Only .json files are parsed; the other extensions become text whatever they contain.
    if (file.extension() != ".json") {
        return MakeTextAsset(std::move(*text), path);
    }
    Engine::Json document;
    try {
        // Broken JSON is an error and does not fall back to text, so a typo in an asset file is
        // reported here.
        document = Engine::Json::parse(*text);
    } catch (const Engine::Json::exception& e) {
        // Syntax errors and numbers out of range alike.
        throw LoadError{std::string("malformed JSON: ") + e.what()};
    }
    // Valid JSON of another shape, such as [1, 2] or an object without "type", is handed out as
    // the text that was read, not as a re-serialised document.
    if (!document.is_object() || !document.contains("type")) {
        return MakeTextAsset(std::move(*text), path);
    }
    return ReadAsset(document, file, path);
}

// The extension is appended, never replaced: "Maps/a.b" is tried as "Maps/a.b.json", then
// "Maps/a.b.txt" and so on. With both P.json and P.txt present, P.json wins and P.txt cannot be
// reached by this path.
std::optional<fs::path> FindFile(const std::string& path) {
    for (std::string_view extension : kExtensions) {
        std::optional<fs::path> file = AssetPath::Resolve(ResourcesFolder(), path + std::string(extension));
        std::error_code error;
        // The error code form does not throw; a file whose status cannot be read counts as absent.
        if (file && fs::is_regular_file(*file, error)) {
            return file;
        }
    }
    return std::nullopt;
}

// Letting go of the pointer is enough for a plain asset, but the persistent scene would keep a
// template's root, so that one is destroyed explicitly unless it is gone already.
void Drop(const Cached& entry) {
    if (entry.isTemplate && !entry.asset->IsDestroyed()) {
        DestroyImmediate(entry.asset.get());
    }
}

// The cached or freshly read asset at a normalised path, or none (errors are logged).
std::shared_ptr<Object> LoadNormalised(const std::string& path) {
    State& state = TheState();
    // The cache is asked before the disk, so a cached asset is returned even if its file has since
    // changed or vanished.
    if (auto it = state.cache.find(path); it != state.cache.end()) {
        // A template destroyed with its scene (SceneRuntime::Reset) is read again.
        if (!it->second.asset->IsDestroyed()) {
            return it->second.asset;
        }
        state.cache.erase(it);
    }
    // Comes before the test for a load in progress, because the message there names the file. A
    // path without a file gives none without a log entry.
    std::optional<fs::path> file = FindFile(path);
    if (!file) {
        return nullptr;
    }
    if (auto it = state.loading.find(path); it != state.loading.end()) {
        if (!it->second) {
            Log::Error(Resources::DisplayPath(*file) + ": a template cannot refer to itself");
        }
        return it->second;
    }
    // A failure stores nothing, so the next load of the path reads the file and logs the problem
    // again.
    try {
        std::shared_ptr<Object> asset = ReadAssetFile(*file, path);
        if (asset) {
            // Whether the entry is a template is taken from the object itself, not from the file.
            state.cache[path] = Cached{asset, dynamic_cast<GameObject*>(asset.get()) != nullptr};
            state.known[asset->GetInstanceID()] = KnownAsset{asset, path};
        }
        return asset;
    } catch (const LoadError& e) {
        Log::Error(Resources::DisplayPath(*file) + ": " + e.message);
    } catch (const std::exception& e) {
        Log::Error(Resources::DisplayPath(*file) + ": " + e.what());
    }
    return nullptr;
}

// `operation` only labels the log message. `allowEmpty` lets LoadAll name the whole Resources
// folder with "", which makes no sense for a single asset.
std::optional<std::string> CheckedPath(std::string_view path, const char* operation, bool allowEmpty) {
    std::optional<std::string> normalised = AssetPath::Normalise(path, allowEmpty);
    if (!normalised) {
        Log::Error(std::string(operation) + ": refused the path '" + std::string(path) +
                   "': a resource path is relative and stays inside the Resources folder");
    }
    return normalised;
}

bool IsDead(const std::shared_ptr<const Object>& object) {
    return !object || object->IsDestroyed();
}

// One pass of UnloadUnusedAssets: drops what nothing uses now.
size_t DropUnused() {
    State& state = TheState();
    // Dead records go first: their strong pointers would count as use, and the steps below rely on
    // each remaining owner being alive.
    std::erase_if(state.retained,
                  [](const Retention& r) { return IsDead(r.owner.lock()) || r.asset->IsDestroyed(); });

    // Counts per asset, because several owners, or one owner several times, may retain the same
    // one.
    std::unordered_map<const Object*, long> retainedCount;
    for (const Retention& r : state.retained) {
        ++retainedCount[r.asset.get()];
    }
    std::unordered_set<const Object*> cached;
    for (const auto& entry : state.cache) {
        cached.insert(entry.second.asset.get());
    }
    // Roots: cached assets held outside the cache, its retentions and the persistent scene, and
    // assets retained by a live object that is not itself a cached asset (a component, a copy).
    std::vector<const Object*> pending;
    // What remains after the known holders are subtracted is use from outside. A plain asset in
    // the cache with two retentions and one pointer in game code has 4 - 1 - 2 - 0 = 1 and is a
    // root; an idle template has 2 - 1 - 0 - 1 = 0 and is not.
    for (const auto& [path, entry] : state.cache) {
        const long holders =
            entry.asset.use_count() - 1 - retainedCount[entry.asset.get()] - (entry.isTemplate ? 1 : 0);
        if (holders > 0) {
            pending.push_back(entry.asset.get());
        }
    }
    // The components of a template are not in the `cached` set themselves, so what they retain
    // counts as used here even if the template is dropped in this pass. A later pass finds those
    // owners dead and frees it.
    for (const Retention& r : state.retained) {
        if (cached.count(r.owner.lock().get()) == 0) {
            pending.push_back(r.asset.get());
        }
    }
    // Follows the retentions from the roots. Two cached assets that refer only to each other are
    // never reached, so the pair is dropped.
    std::unordered_set<const Object*> used;
    while (!pending.empty()) {
        const Object* asset = pending.back();
        pending.pop_back();
        // An asset met before is skipped, which ends the walk when references form a circle.
        if (!used.insert(asset).second) {
            continue;
        }
        for (const Retention& r : state.retained) {
            if (r.owner.lock().get() == asset) {
                pending.push_back(r.asset.get());
            }
        }
    }
    // Owners about to be dropped give up their retentions now; otherwise these pointers would keep
    // the assets they name alive.
    std::erase_if(state.retained, [&](const Retention& r) {
        const Object* owner = r.owner.lock().get();
        return cached.count(owner) != 0 && used.count(owner) == 0;
    });
    // Collected first and destroyed afterwards, so no destruction runs while the cache is being
    // walked.
    std::vector<Cached> unused;
    std::erase_if(state.cache, [&](const auto& entry) {
        if (used.count(entry.second.asset.get()) != 0) {
            return false;
        }
        unused.push_back(entry.second);
        return true;
    });
    for (const Cached& entry : unused) {
        Drop(entry);
    }
    const size_t dropped = unused.size();
    // Releases what may be the last pointers, so that the expired() test on the next line already
    // sees those assets gone.
    unused.clear();
    std::erase_if(state.known, [](const auto& entry) { return entry.second.asset.expired(); });
    return dropped;
}

// The operation is taken by value: the coroutine keeps its own pointer across the wait, even if
// the caller discards the one it was given.
Routine CompleteNextFrame(std::shared_ptr<AsyncOperation> operation) {
    co_await NextFrame{};
    operation->Complete();
}

// The path is an owned string because the caller's view may be gone by the next frame. The type is
// a bare pointer and has to stay valid until then.
Routine LoadNextFrame(std::shared_ptr<ResourceRequest> request, std::string path, const TypeInfo* type) {
    co_await NextFrame{};
    // The asset is set before completion, so whoever reacts to the completion can read it. A
    // failed load completes as well, with none.
    request->SetAsset(Resources::Load(path, *type));
    request->Complete();
}

}  // namespace

void Resources::Reset() {
    // A copy, because SetRoot writes to the very member this is read from.
    fs::path root = TheState().root;
    SetRoot(std::move(root));
}

void Resources::SetRoot(std::filesystem::path assetsRoot) {
    State& state = TheState();
    state.root = std::move(assetsRoot);
    // Taken out of the state before anything is destroyed, so code that runs during destruction
    // finds an empty cache rather than one being walked.
    std::map<std::string, Cached> cache = std::exchange(state.cache, {});
    for (const auto& [path, entry] : cache) {
        Drop(entry);
    }
    // From here GetPath gives none for instances of the old root, even those still held elsewhere.
    state.known.clear();
    state.retained.clear();
}

const std::filesystem::path& Resources::root() {
    return TheState().root;
}

std::shared_ptr<Object> Resources::Load(std::string_view path, const TypeInfo& type) {
    std::shared_ptr<Object> asset = Load(path);
    if (type.IsInstanceOfType(asset.get())) {
        return asset;
    }
    // A template also stands for the components on its root, as an engine's prefab does.
    auto* root = dynamic_cast<GameObject*>(asset.get());
    if (root != nullptr && TypeRegistry::Require<Component>().IsAssignableFrom(type)) {
        return root->GetComponent(type).Lock();
    }
    if (asset) {
        // The file is there but holds something else: the caller gets none, and whoever reads the log can
        // tell which file to mend.
        const std::optional<std::string> normalised = AssetPath::Normalise(path);
        // The load has accepted this path, so it is normalised again only to learn which file, and
        // so which extension, was behind it.
        const std::optional<fs::path> file = normalised ? FindFile(*normalised) : std::nullopt;
        const TypeInfo* found = TypeRegistry::Of(asset.get());
        std::string what = "an asset of type " + (found != nullptr ? found->FullName() : std::string("unknown"));
        if (dynamic_cast<const TextAsset*>(asset.get()) != nullptr) {
            what = file && file->extension() == ".json"
                       ? "a JSON file that is not an object with \"type\" and \"fields\", read as text"
                       : "a text file";
        }
        // A cached asset can outlive its file; the message then falls back to the path as the
        // caller wrote it.
        Log::Warning((file ? DisplayPath(*file) : std::string(path)) + ": expected an asset of type " +
                     type.FullName() + ", found " + what);
    }
    return nullptr;
}

std::shared_ptr<Object> Resources::Load(std::string_view path) {
    std::optional<std::string> normalised = CheckedPath(path, "Resources.Load", false);
    return normalised ? LoadNormalised(*normalised) : nullptr;
}

// The caller and the routine share the request. Even a bad path is only noticed in the next frame,
// when the load runs.
std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path, const TypeInfo& type) {
    auto request = std::make_shared<ResourceRequest>();
    SceneRuntime::StartRoutine(LoadNextFrame(request, std::string(path), &type));
    return request;
}

std::vector<std::shared_ptr<Object>> Resources::LoadAll(std::string_view folder, const TypeInfo& type) {
    std::optional<std::string> normalised = CheckedPath(folder, "Resources.LoadAll", true);
    if (!normalised) {
        return {};
    }
    std::optional<fs::path> directory = AssetPath::Resolve(ResourcesFolder(), *normalised);
    std::error_code error;
    if (!directory || !fs::is_directory(*directory, error)) {
        return {};
    }
    // The set sorts and also merges: Maps/A.json and Maps/A.txt both become "Maps/A", which is
    // loaded once, from the .json.
    std::set<std::string> paths;
    // A directory that cannot be read ends the walk without an exception, and the paths found so
    // far are still loaded.
    for (auto it = fs::recursive_directory_iterator(*directory, error); !error && it != fs::end(it);
         it.increment(error)) {
        const fs::path& file = it->path();
        if (!it->is_regular_file(error) || std::find(kExtensions.begin(), kExtensions.end(),
                                                     file.extension().string()) == kExtensions.end()) {
            continue;
        }
        // Relative to Resources and not to `folder`, with forward slashes, so that it matches the
        // cache keys Load uses.
        fs::path relative = file.lexically_relative(ResourcesFolder());
        relative.replace_extension();
        paths.insert(relative.generic_string());
    }
    std::vector<std::shared_ptr<Object>> result;
    for (const std::string& path : paths) {
        // Each path is loaded before its type is known, so assets of other types are cached too. A
        // template is tested as a game object only; its components are not matched here as they
        // are in Load.
        if (std::shared_ptr<Object> asset = LoadNormalised(path);
            asset && type.IsInstanceOfType(asset.get())) {
            result.push_back(std::move(asset));
        }
    }
    return result;
}

bool Resources::Exists(std::string_view path) {
    std::optional<std::string> normalised = CheckedPath(path, "Resources.Exists", false);
    return normalised && FindFile(*normalised).has_value();
}

void Resources::UnloadAsset(const Ref<Object>& asset) {
    const std::shared_ptr<Object> object = asset.Lock();
    if (dynamic_cast<GameObject*>(object.get()) != nullptr ||
        dynamic_cast<Component*>(object.get()) != nullptr) {
        Log::Error(
            "Resources.UnloadAsset: only single assets can be unloaded, not game objects or components");
        return;
    }
    // A none reference matches no entry, since only real assets are cached. The `known` entry
    // stays, so GetPath still answers for an instance that is held elsewhere.
    std::erase_if(TheState().cache, [&object](const auto& entry) { return entry.second.asset == object; });
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
    // An asset freed by a pass may have been the only holder of another one's shared pointer.
    bool droppedAny = true;
    // Repeats until a pass frees nothing. It comes to an end because each further round needs the
    // cache to have shrunk.
    while (droppedAny) {
        droppedAny = DropUnused() > 0;
    }
    auto operation = std::make_shared<AsyncOperation>();
    SceneRuntime::StartRoutine(CompleteNextFrame(operation));
    return operation;
}

std::optional<std::string> Resources::GetPath(const Object* asset) {
    if (asset == nullptr) {
        return std::nullopt;
    }
    State& state = TheState();
    auto it = state.known.find(asset->GetInstanceID());
    // The pointer comparison guards against an entry whose asset has died and against another
    // object asking under the same id.
    if (it == state.known.end() || it->second.asset.lock().get() != asset) {
        return std::nullopt;
    }
    return it->second.path;
}

void Resources::Retain(const Object& owner, std::shared_ptr<Object> asset) {
    // An owner that no shared_ptr manages has no weak pointer to give, so nothing is recorded for
    // it, just as for a none asset.
    std::weak_ptr<const Object> weakOwner = owner.weak_from_this();
    if (!weakOwner.expired() && asset) {
        TheState().retained.push_back(Retention{std::move(weakOwner), std::move(asset)});
    }
}

std::string Resources::DisplayPath(const std::filesystem::path& file) {
    // Works on the text of the paths and never touches the disk, so it can name a file that is not
    // there.
    return file.lexically_relative(TheState().root).generic_string();
}

}  // namespace Engine
