/*
 * Turns a GUID or a project path into a loadable asset and manages its loading and unloading. The
 * full path decides the kind: the resource path and the streaming path are both derived from it,
 * and the loading code tests for a resource first. A resource ends up in loadedAsset and a
 * streaming file in loadedWWW, and starting one kind of load clears the other field. The
 * asynchronous getters go through WhenLoaded and LoadAsync, whose routines hold the link weakly
 * and so do not keep it alive.
 */
#include "framework/assets/AssetLink.h"

#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/Ref.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "framework/assets/AsyncOperationExtension.h"
#include "framework/assets/GUIDMapper.h"
#include "framework/assets/PathUtils.h"
#include "engine/resources/Resources.h"
#include "framework/debug/CustomDebug.h"

namespace Modules::General {
namespace {

// The part of `path` behind the first occurrence of `folder`, or nullopt when it does not run through it.
std::optional<std::string_view> BehindFolder(std::string_view path, std::string_view folder) {
    // With "Assets/Resources/Sfx/Click.wav" and "Resources/", found is 7 and the folder is 10
    // long, so the result starts at 17: "Sfx/Click.wav". The view points into the given path,
    // which must outlive it.
    const size_t found = path.find(folder);
    if (found == std::string_view::npos) {
        return std::nullopt;
    }
    return path.substr(found + folder.size());
}

std::shared_ptr<Engine::Object> MakeInstance(const std::shared_ptr<Engine::Object>& asset) {
    if (!asset) {
        return nullptr;
    }
    // Game objects are copied through the Ref overload of Instantiate, and Lock turns the
    // resulting Ref back into a shared_ptr.
    if (auto original = std::dynamic_pointer_cast<Engine::GameObject>(asset)) {
        return Engine::Instantiate(Engine::Ref<Engine::GameObject>(original)).Lock();
    }
    return Engine::Instantiate(asset);
}

// Clears the caller's own pointer through the reference. The error text is read before Dispose,
// while the download is still intact.
void ReportFailedDownload(std::shared_ptr<StreamingDownload>& download) {
    CustomDebug::LogError("AssetLink Error WWW :: " + download->error());
    download->Dispose();
    download = nullptr;
}

}  // namespace

AssetLink::AssetLink(const std::shared_ptr<Engine::Object>& asset) {
    // During construction a virtual call reaches this class's version, so an override in a derived
    // class does not run here.
    SetAsset(asset);
}

// With fullPath already filled, FullPath never asks GUIDMapper, and assetGUID stays empty.
AssetLink::AssetLink(std::string path) : fullPath(std::move(path)) {}

void AssetLink::SetAsset(const std::shared_ptr<Engine::Object>&) {}

const std::string& AssetLink::FullPath() const {
    // The optional tells "not computed yet" from "computed and empty", so an unknown GUID is
    // looked up once. Changing assetGUID after this point has no effect on the paths.
    if (!fullPath) {
        fullPath = GUIDMapper::GUIDToAssetPath(assetGUID);
    }
    return *fullPath;
}

bool AssetLink::IsAssetExists() const {
    return !FullPath().empty();
}

const std::string& AssetLink::Name() const {
    if (!name) {
        // "Assets/Resources/Sfx/Click.wav" loses its extension and then everything up to the last
        // slash, leaving "Click". A path without a slash is kept whole.
        const std::string withoutExtension = PathUtils::RemovePathExtension(FullPath());
        const size_t slash = withoutExtension.rfind('/');
        name = slash == std::string::npos ? withoutExtension : withoutExtension.substr(slash + 1);
    }
    return *name;
}

const std::string& AssetLink::ResourcePath() const {
    if (!resourcePath) {
        const auto behind = BehindFolder(FullPath(), RESOURCE_FOLDER);
        resourcePath = behind ? PathUtils::RemovePathExtension(*behind) : "";
    }
    return *resourcePath;
}

bool AssetLink::IsResource() const {
    return !ResourcePath().empty();
}

const std::string& AssetLink::StreamingAssetPath() const {
    if (!streamingAssetPath) {
        const auto behind = BehindFolder(FullPath(), STREAMING_ASSETS_FOLDER);
        streamingAssetPath = behind ? PathUtils::AppendPathComponent(PathUtils::GetDataRoot(), *behind) : "";
    }
    return *streamingAssetPath;
}

bool AssetLink::IsStreamingAsset() const {
    return !StreamingAssetPath().empty();
}

const std::string& AssetLink::CachedWWWStreamingAssetPath() const {
    if (!cachedWWWStreamingAssetPath) {
        const std::string& path = StreamingAssetPath();
        // An empty path must stay empty, since a prefix would make it look like an address. The
        // jar step works on the result of the file step.
        cachedWWWStreamingAssetPath =
            path.empty() ? "" : PathUtils::AppendWwwJarPrefix(PathUtils::AppendWwwFilePrefix(path));
    }
    return *cachedWWWStreamingAssetPath;
}

std::shared_ptr<Engine::Object> AssetLink::LiveAsset() const {
    // A destroyed object can still be held by the shared_ptr, so the pointer alone does not prove
    // that the asset is usable.
    return loadedAsset && !loadedAsset->IsDestroyed() ? loadedAsset : nullptr;
}

bool AssetLink::IsLoaded() const {
    return LiveAsset() != nullptr || loadedWWW != nullptr;
}

void AssetLink::Load() {
    if (IsLoaded()) {
        return;
    }
    if (IsResource()) {
        loadedWWW = nullptr;
        // When nothing is found the field stays null, so IsLoaded remains false and the next call
        // tries again.
        loadedAsset = Engine::Resources::Load(ResourcePath());
    } else if (IsStreamingAsset()) {
        loadedAsset = nullptr;
        loadedWWW = StreamingDownload::Start(CachedWWWStreamingAssetPath());
        // The error text is meaningful only once the download has ended, so the wait comes first.
        // A failed download is cleared and can be retried.
        loadedWWW->WaitUntilDone();
        if (!loadedWWW->error().empty()) {
            ReportFailedDownload(loadedWWW);
        }
    }
}

std::shared_ptr<AssetLink> AssetLink::Self(const char* operation) {
    // The lock yields null for a link on the stack or held as a plain member. The operation name
    // goes into the message, as in "AssetLink.LoadAsync".
    auto self = std::dynamic_pointer_cast<AssetLink>(weak_from_this().lock());
    if (!self) {
        throw Engine::InvalidOperationException(
            std::string("AssetLink.") + operation +
            ": an asset link loads asynchronously only while a shared_ptr "
            "holds it.");
    }
    return self;
}

void AssetLink::LoadAsync(Engine::Action<> callback) {
    if (IsLoaded()) {
        return;
    }
    if (IsResource()) {
        // Self may throw, so it is called before any field changes and a failure leaves the link
        // as it was.
        const std::weak_ptr<AssetLink> link = Self("LoadAsync");
        loadedWWW = nullptr;
        auto request = Engine::Resources::LoadAsync(ResourcePath(), Engine::TypeRegistry::Require<Engine::Object>());
        // Capturing the request keeps it alive until its asset is read. If the link is gone by
        // then, the asset is not stored but the callback still runs.
        AsyncOperationExtension::StartRoutine(request, [link, request, callback] {
            if (const auto self = link.lock()) {
                self->loadedAsset = request->asset();
            }
            if (callback) {
                callback();
            }
        });
    } else if (IsStreamingAsset()) {
        const std::weak_ptr<AssetLink> link = Self("LoadAsync");
        loadedAsset = nullptr;
        loadedWWW = StreamingDownload::Start(CachedWWWStreamingAssetPath());
        // The lambda is mutable because ReportFailedDownload clears the captured pointer.
        AsyncOperationExtension::StartRoutine(loadedWWW, [link, download = loadedWWW, callback]() mutable {
            if (!download->error().empty()) {
                const auto self = link.lock();
                // The link may have been unloaded and loaded again meanwhile, in which case its
                // newer download must be kept. The comparison has to precede the report, which
                // sets download to null.
                const bool current = self && self->loadedWWW == download;
                ReportFailedDownload(download);
                if (current) {
                    self->loadedWWW = nullptr;
                }
            }
            if (callback) {
                callback();
            }
        });
    }
}

bool AssetLink::Unload() {
    if (!IsLoaded()) {
        return false;
    }
    bool unloaded = false;
    if (IsResource()) {
        // A template is a whole object with components, which the resources cannot unload one by one.
        if (std::dynamic_pointer_cast<Engine::GameObject>(loadedAsset) == nullptr) {
            if (loadedAsset) {
                Engine::Resources::UnloadAsset(Engine::Ref<Engine::Object>(loadedAsset));
            }
            unloaded = true;
        }
    } else if (IsStreamingAsset()) {
        // A streaming link never fills loadedAsset, so having passed IsLoaded means that loadedWWW
        // is set.
        loadedWWW->Dispose();
        unloaded = true;
    } else {
        return false;
    }
    // Both references are dropped for a template too, so the link counts as not loaded afterwards
    // even though the result is false.
    loadedAsset = nullptr;
    loadedWWW = nullptr;
    return unloaded;
}

std::shared_ptr<Engine::Object> AssetLink::GetAsset() {
    if (!IsLoaded()) {
        Load();
    }
    // For a streaming link this is null even after a successful load, because its content is in
    // the download.
    return LiveAsset();
}

std::shared_ptr<Engine::Object> AssetLink::GetInstance() {
    return MakeInstance(GetAsset());
}

std::shared_ptr<StreamingDownload> AssetLink::GetWWW() {
    if (!IsLoaded()) {
        Load();
    }
    return loadedWWW;
}

void AssetLink::WhenLoaded(Engine::Action<> answer) {
    // LoadAsync does not call back in these cases, so without this test the caller would never get
    // an answer.
    if (IsLoaded() || (!IsResource() && !IsStreamingAsset())) {
        answer();
        return;
    }
    LoadAsync(std::move(answer));
}

void AssetLink::GetAssetAsync(Engine::Action<std::shared_ptr<Engine::Object>> callback) {
    if (!callback) {
        return;
    }
    // An empty callback has already returned, so it cannot cause the exception Self throws for a
    // link without a shared_ptr.
    const std::weak_ptr<AssetLink> link = Self("GetAssetAsync");
    WhenLoaded([link, callback] {
        const auto self = link.lock();
        // The asset is read when the answer runs, not when it was requested. A link that has been
        // released by then answers null.
        callback(self ? self->LiveAsset() : nullptr);
    });
}

void AssetLink::GetInstanceAsync(Engine::Action<std::shared_ptr<Engine::Object>> callback) {
    if (!callback) {
        return;
    }
    const std::weak_ptr<AssetLink> link = Self("GetInstanceAsync");
    WhenLoaded([link, callback] {
        const auto self = link.lock();
        // The copy is made inside the answer, so each request gets its own instance.
        callback(MakeInstance(self ? self->LiveAsset() : nullptr));
    });
}

void AssetLink::GetWWWAsync(Engine::Action<std::shared_ptr<StreamingDownload>> callback) {
    if (!callback) {
        return;
    }
    const std::weak_ptr<AssetLink> link = Self("GetWWWAsync");
    WhenLoaded([link, callback] {
        const auto self = link.lock();
        // After a failed download LoadAsync has already cleared loadedWWW, so the callback
        // receives null.
        callback(self ? self->loadedWWW : nullptr);
    });
}

}  // namespace Modules::General
